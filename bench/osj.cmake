# One-sided Jacobi SVD: the sequential and step-parallel drivers of dosdrv
# against LAPACK's DGESVJ (64-bit-index build) on one graded matrix, and the
# binary128 driver of xosdrv.
qzt_bench(osj_bench SOURCES osj_bench.cpp LIBS osj qzt_lapack64 quadmath)
