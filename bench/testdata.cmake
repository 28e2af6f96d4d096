# Test-data generators and checkers: the binary128 constructions of dmkeig,
# zmkeig, dmksing, zmksing, dmkasym, zmkasym and the residual products of
# dchksing and dunichk at order n, each against its double-precision LAPACK
# namesake.
qzt_bench(testdata_bench SOURCES testdata_bench.cpp
          LIBS tmkeig tmksing tmkasym tunichk tchksing qzt_lapack64)
