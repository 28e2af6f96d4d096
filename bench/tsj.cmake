# Two-sided Jacobi eigensolvers: dtsdrv's drivers and residual phase at order
# 1000 against LAPACK's DSYEV (qzt_bench_lapack: OpenBLAS's serial
# 64-bit-index build), and the binary128 driver of xtsdrv.
qzt_bench(tsj_bench SOURCES tsj_bench.cpp LIBS qzt_tsj qzt_bench_lapack)
