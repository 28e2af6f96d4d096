# The accuracy tests of the 2x2 hyperbolic-rotation kernels: one body
# (k2test/) and the four programs sk2test, dk2test, ck2test, zk2test
# (programs/); the object library is linked into each program and the
# test of the drawing procedure.
add_library(k2test OBJECT k2test/k2test.cpp)
target_include_directories(k2test PUBLIC k2test)
target_link_libraries(k2test PUBLIC qzt qzt_numeric crmath qzt_rt quadmath)

foreach(_p sk2test dk2test ck2test zk2test)
  qzt_program(${_p} SOURCES programs/${_p}.cpp LIBS k2test)
endforeach()

qzt_gtest(k2test_test SOURCES tests/k2test_test.cpp LIBS k2test qzt_mpfr)
add_dependencies(k2test_test sk2test dk2test ck2test zk2test)

# Release and Debug builds write the same bytes (label builds: make check).
qzt_gtest(k2test_builds_test SOURCES tests/k2test_builds_test.cpp LABELS builds)
