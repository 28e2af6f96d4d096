# Hermitian Jacobi program: zeigrot (JOB 1) at orders 200 and 500 against
# LAPACK's ZHEEV from OpenBLAS's serial 64-bit-index build.
qzt_bench(heig_bench SOURCES heig_bench.cpp LIBS qzt_bench_lapack qzt_numeric)
target_include_directories(heig_bench PRIVATE ${CMAKE_SOURCE_DIR}/generators/common)
add_dependencies(heig_bench zeigrot)
