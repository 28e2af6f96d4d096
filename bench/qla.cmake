# Binary128 linear algebra: QGEMM, the random test matrices and the
# J-symmetric factorisations; qla_bench runs qla_platform_bench (the same
# routines on the platform's __float128 operators) for the figures beside.
qzt_bench(qla_bench SOURCES qla_bench.cpp LIBS qla qzt_lapack64)
qzt_bench(qla_platform_bench SOURCES qla_bench.cpp LIBS qla_platform qzt_lapack64)
add_dependencies(qla_bench qla_platform_bench)
