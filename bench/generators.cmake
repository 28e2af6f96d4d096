# Test-data generators and checkers: the binary128 constructions of dmkeig,
# zmkeig, dmksing, zmksing, dmkhyp, zmkhyp, dmkpair, zmkpair, dmkasym,
# zmkasym and the residual products of dchksing, dunichk, dchkpair and
# dchkhyp at order n, each against its double-precision LAPACK namesakes.
qzt_bench(testdata_bench SOURCES testdata_bench.cpp
          LIBS tmkeig tmksing tmkhyp tmkpair tmkasym tunichk tchksing tchkpair qzt_lapack64)
