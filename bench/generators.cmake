# Test-data generators and checkers: the binary128 constructions of dmkeig,
# zmkeig, dmksing, zmksing, dmkhyp, zmkhyp, dmkpair, zmkpair, dmkasym,
# zmkasym and the residual products of dchksing, dunichk, dchkpair and
# dchkhyp at order n, each against its double-precision LAPACK namesakes.
qzt_bench(generators_bench SOURCES generators_bench.cpp
          LIBS gen_eig gen_svd gen_hyp gen_pair gen_asym chk_orth chk_svd chk_pair qzt_lapack64)
