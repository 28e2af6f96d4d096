# 2x2 kernels: Jacobi rotation and eigen kernels, hyperbolic kernels and the
# general 2x2 SVD kernels (which use the scaled determinant and complex
# multiply of the arithmetic family), one object library of `qzt`.
add_library(qzt_kernels OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/src/qzt_lju2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/qzt_ljev2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/qzt_ljv2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/qzt_ljsv2.cpp)
target_include_directories(qzt_kernels PUBLIC ${CMAKE_CURRENT_LIST_DIR}/src)
target_link_libraries(qzt_kernels PUBLIC qzt_numeric crmath)
list(APPEND QZT_SUPPORT_OBJS qzt_kernels)

qzt_gtest(kernels_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/kernels_jacobi_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/kernels_sv2_test.cpp
  LIBS qzt_kernels qzt_arith crmath qzt_mpfr quadmath)

# Release and Debug builds give the same bits (label builds: make check).
qzt_program(kernels_dump SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/kernels_dump.cpp
            LIBS qzt_kernels qzt_arith crmath qzt_rt quadmath)
qzt_gtest(kernels_builds_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/kernels_builds_test.cpp
          LABELS builds)
