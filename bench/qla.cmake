# Binary128 linear algebra: QGEMM, QLAGSY and QSIF timings.
qzt_bench(qla_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/qla_bench.cpp LIBS qla qzt_lapack64)
