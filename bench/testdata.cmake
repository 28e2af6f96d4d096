# Test-data generators and checkers: the binary128 constructions of dmkeig,
# zmkeig, dmksing, zmksing and the residual products of dchksing and dunichk
# at order n, each against its double-precision LAPACK namesake.
qzt_bench(testdata_bench SOURCES testdata_bench.cpp
          LIBS tmkeig tmksing tunichk tchksing qzt_lapack64)
