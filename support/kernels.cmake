# 2x2 kernels: Jacobi rotation and eigen kernels, hyperbolic kernels and the
# general 2x2 SVD kernels (which use the scaled determinant and complex
# multiply of the arithmetic family), one object library of `qzt`.
add_library(qzt_kernels OBJECT
  src/qzt_lju2.cpp
  src/qzt_ljev2.cpp
  src/qzt_ljv2.cpp
  src/qzt_ljsv2.cpp)
target_include_directories(qzt_kernels PUBLIC include)
target_link_libraries(qzt_kernels PUBLIC crmath PRIVATE qzt_numeric)
list(APPEND QZT_SUPPORT_OBJS qzt_kernels)

qzt_gtest(kernels_test
  SOURCES tests/kernels_jacobi_test.cpp tests/kernels_sv2_test.cpp
  LIBS qzt_kernels qzt_arith crmath qzt_mpfr quadmath)
# The binary128 entries against their body on the platform's operators.
target_include_directories(kernels_test PRIVATE src)

# Release and Debug builds give the same bits (label builds: make check).
qzt_program(kernels_dump SOURCES tests/kernels_dump.cpp
            LIBS qzt_kernels qzt_arith crmath qzt_rt quadmath)
qzt_gtest(kernels_builds_test SOURCES tests/kernels_builds_test.cpp LABELS builds)
