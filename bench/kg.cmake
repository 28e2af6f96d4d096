# Kogbetliantz hyperbolic SVD: the program zkgrun at orders 100 and 200 (and
# the O(N^4) selection at 40) against LAPACK's ZGESVD from OpenBLAS's serial
# 64-bit-index build.
qzt_bench(kg_bench SOURCES kg_bench.cpp LIBS qzt_bench_lapack)
add_dependencies(kg_bench zkgrun)
