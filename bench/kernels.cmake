# 2x2 kernels beside LAPACK's 2x2 symmetric/Hermitian eigen kernels.
qzt_bench(kernels_bench SOURCES kernels_bench.cpp
          LIBS qzt qzt_rt qzt_lapack32 quadmath m)
