# Hyperbolic-SVD and GSVD test families: the positioned binary layer, the
# hyperbolic-SVD and GSVD pair generators, the GSVD probe and the GSVD and
# hyperbolic-SVD residual checkers.  Every source is listed here.

# The positioned binary layer (binary data sets by byte offset over the
# support library's positioned file functions).
add_library(qzt_pbio STATIC common/pbio.cpp)
target_include_directories(qzt_pbio PUBLIC common)
target_link_libraries(qzt_pbio PUBLIC qzt qla qzt_rt qzt_numeric)

# Hyperbolic-SVD generators (their argument reader is the eigenproblem
# generators').
add_library(tmkhyp STATIC tmkhyp/gendat.cpp tmkhyp/mkhyp.cpp)
target_include_directories(tmkhyp PUBLIC .)
target_link_libraries(tmkhyp PUBLIC tmkeig qzt_testdata qla crmath)
foreach(_p dmkhyp zmkhyp)
  qzt_program(${_p} SOURCES tmkhyp/programs/${_p}.cpp LIBS tmkhyp)
endforeach()

# GSVD pair generators.
add_library(tmkpair STATIC tmkpair/readcl.cpp tmkpair/gendat.cpp tmkpair/mkpair.cpp)
target_include_directories(tmkpair PUBLIC .)
target_link_libraries(tmkpair PUBLIC qzt_testdata qla crmath)
foreach(_p dmkpair zmkpair)
  qzt_program(${_p} SOURCES tmkpair/programs/${_p}.cpp LIBS tmkpair)
endforeach()

# GSVD probe.
add_library(tlapg STATIC tlapg/lapgprobe.cpp)
target_include_directories(tlapg PUBLIC .)
target_link_libraries(tlapg PUBLIC qzt_pbio qzt_testdata)
qzt_program(lapgprobe SOURCES tlapg/programs/lapgprobe.cpp LIBS tlapg)

# GSVD and hyperbolic-SVD residual checkers: one body.
add_library(tchkpair STATIC tchkpair/readcl.cpp tchkpair/pxgemm.cpp tchkpair/chkpair.cpp)
target_include_directories(tchkpair PUBLIC .)
target_link_libraries(tchkpair PUBLIC qzt_pbio qzt_testdata qla crmath)
foreach(_p dchkpair zchkpair)
  qzt_program(${_p} SOURCES tchkpair/programs/${_p}.cpp LIBS tchkpair)
endforeach()
foreach(_p dchkhyp zchkhyp)
  qzt_program(${_p} SOURCES tchkhyp/programs/${_p}.cpp LIBS tchkpair)
endforeach()

# Tests: the programs are run by the tests in scratch folders; the roads
# also run the one-sided solvers and the value-list checker.
qzt_gtest(td_hypgen_test SOURCES tests/hypgen_test.cpp LIBS tmkhyp qzt_testdata qzt_lapack64)
target_include_directories(td_hypgen_test PRIVATE tests)
add_dependencies(td_hypgen_test dmkhyp zmkhyp dmkpair zmkpair)
qzt_gtest(td_hypchk_test SOURCES tests/hypchk_test.cpp
          LIBS tlapg tchkpair qzt_testdata qzt_lapack64 qzt_mpfr)
target_include_directories(td_hypchk_test PRIVATE tests)
add_dependencies(td_hypchk_test dmkhyp zmkhyp dmkpair lapgprobe dchkpair zchkpair dchkhyp
  zchkhyp dosdrv zosdrv gsvdev)
add_dependencies(td_builds_test dmkhyp zmkhyp dmkpair zmkpair lapgprobe dchkpair zchkhyp)
