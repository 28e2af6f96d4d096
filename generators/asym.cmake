# The skew-symmetric generators and the text spectrum generators.  Every
# source is listed here.

# Skew-symmetric generators: their own spectra and constructions.
add_library(tmkasym STATIC
  tmkasym/readcl.cpp tmkasym/lambda.cpp tmkasym/gendat.cpp tmkasym/mkasym.cpp)
target_include_directories(tmkasym PUBLIC .)
target_link_libraries(tmkasym PUBLIC qzt_testdata qla)
foreach(_p dmkasym zmkasym)
  qzt_program(${_p} SOURCES tmkasym/programs/${_p}.cpp LIBS tmkasym)
endforeach()

# Text spectrum generators: powers of two on standard output.
add_library(tmkascii STATIC tmkascii/readcl.cpp tmkascii/mkascii.cpp)
target_include_directories(tmkascii PUBLIC .)
target_link_libraries(tmkascii PUBLIC qzt_testdata quadmath)
foreach(_p dmkascii smkascii)
  qzt_program(${_p} SOURCES tmkascii/programs/${_p}.cpp LIBS tmkascii)
endforeach()

# Tests: the programs (and skew/'s mkfixed, whose lists dmkasym reads) run in
# scratch folders; LAPACK and MPFR are the references.  Our own XERBLA is
# linked in directly: qla's argument errors must not reach LAPACK's, which
# stops the program.
qzt_gtest(td_asym_test SOURCES tests/asym_test.cpp tests/txtgen_test.cpp
  LIBS tmkasym qzt_xerbla64 qzt_testdata qzt_lapack64 qzt_mpfr)
target_include_directories(td_asym_test PRIVATE tests)
add_dependencies(td_asym_test dmkasym zmkasym dmkascii smkascii mkfixed)
