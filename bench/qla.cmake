# Binary128 linear algebra: QGEMM, the random test matrices and the
# J-symmetric factorisations; qla_bench runs qla_bench_platform (the same
# routines on the platform's __float128 operators) for the figures beside
# (its name does not end in _bench: make bench does not run it on its own).
qzt_bench(qla_bench SOURCES qla_bench.cpp LIBS qla qzt_lapack64)
qzt_bench(qla_bench_platform SOURCES qla_bench.cpp LIBS qla_platform qzt_lapack64)
add_dependencies(qla_bench qla_bench_platform)
