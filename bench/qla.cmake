# Binary128 linear algebra: QGEMM, QLAGSY and QSIF timings.
qzt_bench(qla_bench SOURCES qla_bench.cpp LIBS qla qzt_lapack64)
