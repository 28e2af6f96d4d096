# Test data sets, the eigenproblem and SVD generators, the one-sided LAPACK
# probe, and the orthogonality, value-list, singular-value and SVD residual
# checkers.  Every source is listed here.

# Shared by the generator and checker families: binary data sets, seeds and
# spectra, the generator frame, error statistics and the quadruple sort.
add_library(qzt_testdata STATIC
  common/args.cpp
  common/bio.cpp
  common/errstats.cpp
  common/seeds.cpp
  common/genlam.cpp
  common/genframe.cpp
  $<TARGET_OBJECTS:qzt_xerbla64>)
target_include_directories(qzt_testdata PUBLIC common)
target_link_libraries(qzt_testdata PUBLIC qzt_dataset qla qzt qzt_rt qzt_numeric qzt_lapack64 quadmath)

# Eigenproblem generators.
add_library(tmkeig STATIC
  tmkeig/readcl.cpp tmkeig/gendat.cpp tmkeig/mkeig.cpp)
target_include_directories(tmkeig PUBLIC .)
target_link_libraries(tmkeig PUBLIC qzt_testdata qla)
foreach(_p smkeig dmkeig cmkeig zmkeig)
  qzt_program(${_p} SOURCES tmkeig/programs/${_p}.cpp LIBS tmkeig)
endforeach()

# SVD generators.
add_library(tmksing STATIC
  tmksing/readcl.cpp tmksing/gensv.cpp tmksing/gendat.cpp
  tmksing/mksing.cpp)
target_include_directories(tmksing PUBLIC .)
target_link_libraries(tmksing PUBLIC qzt_testdata qla)
foreach(_p smksing dmksing cmksing zmksing)
  qzt_program(${_p} SOURCES tmksing/programs/${_p}.cpp LIBS tmksing)
endforeach()

# Orthogonality checkers.
add_library(tunichk STATIC
  tunichk/readcl.cpp tunichk/pxgemm.cpp tunichk/unichk.cpp)
target_include_directories(tunichk PUBLIC .)
target_link_libraries(tunichk PUBLIC qzt_testdata qla crmath)
foreach(_p sunichk dunichk cunichk zunichk)
  qzt_program(${_p} SOURCES tunichk/programs/${_p}.cpp LIBS tunichk)
endforeach()

# Value-list checkers and their argument reader, shared with the
# singular-value error checkers.
add_library(tvaldev STATIC tvaldev/readcl.cpp tvaldev/valdev.cpp)
target_include_directories(tvaldev PUBLIC .)
target_link_libraries(tvaldev PUBLIC qzt_testdata)
foreach(_p gsvdev dspcdev)
  qzt_program(${_p} SOURCES tvaldev/programs/${_p}.cpp LIBS tvaldev)
endforeach()

# Singular-value error checkers.
add_library(tsigdev STATIC tsigdev/sigdev.cpp)
target_include_directories(tsigdev PUBLIC .)
target_link_libraries(tsigdev PUBLIC tvaldev)
foreach(_p dsigdev ssigdev)
  qzt_program(${_p} SOURCES tsigdev/programs/${_p}.cpp LIBS tsigdev)
endforeach()

# SVD residual checkers.
add_library(tchksing STATIC
  tchksing/readcl.cpp tchksing/pxgemm.cpp tchksing/chksing.cpp)
target_include_directories(tchksing PUBLIC .)
target_link_libraries(tchksing PUBLIC qzt_testdata qla crmath)
foreach(_p schksing dchksing cchksing zchksing)
  qzt_program(${_p} SOURCES tchksing/programs/${_p}.cpp LIBS tchksing)
endforeach()

# One-sided Jacobi SVD probe.
add_library(tlapj STATIC tlapj/lapjprobe.cpp)
target_include_directories(tlapj PUBLIC .)
target_link_libraries(tlapj PUBLIC qzt_testdata)
qzt_program(lapjprobe SOURCES tlapj/programs/lapjprobe.cpp LIBS tlapj)

# Tests: the programs are run by the tests in scratch folders.
qzt_gtest(td_gen_test SOURCES tests/gen_test.cpp
  LIBS tmkeig tmksing qzt_xerbla64 qzt_testdata qzt_lapack64)
target_include_directories(td_gen_test PRIVATE tests)
add_dependencies(td_gen_test smkeig dmkeig cmkeig zmkeig smksing dmksing cmksing zmksing)
qzt_gtest(td_chk_test SOURCES tests/chk_test.cpp LIBS tlapj qzt_testdata qzt_lapack64 qzt_mpfr)
target_include_directories(td_chk_test PRIVATE tests)
add_dependencies(td_chk_test sunichk dunichk cunichk zunichk gsvdev dspcdev dsigdev ssigdev
  schksing dchksing cchksing zchksing lapjprobe dmksing)
# Release and Debug builds write the same bytes (label builds: make check).
qzt_gtest(td_builds_test SOURCES tests/builds_test.cpp LIBS qzt_testdata LABELS builds)
target_include_directories(td_builds_test PRIVATE tests)
