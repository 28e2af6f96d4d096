# One-sided Jacobi SVD: the drivers of sosdrv, dosdrv, cosdrv and zosdrv with
# every OPTS against their LAPACK twins xGESVJ (OpenBLAS, serial, 64-bit
# indices) on graded matrices, and the binary128 driver of xosdrv.
qzt_bench(osj_bench SOURCES osj_bench.cpp LIBS osj qzt_bench_lapack quadmath)
