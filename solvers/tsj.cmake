# Two-sided Jacobi eigensolvers for Hermitian and J-Hermitian matrices: the
# rotations, the one-transformation step and its 2x2 wrappers, scaling and
# traces, diagonal ordering, the three sweep drivers with their dump step,
# and the higher-precision multiply of the residual check.  The library
# `qzt_tsj` holds every routine but the program mains, so that the tools can
# link ?MMMSQ and read the sweep dumps without the programs.
set(_eig ${CMAKE_CURRENT_SOURCE_DIR}/src/eig)
add_library(qzt_tsj STATIC
  src/eig/rot/rot.cpp
  src/eig/step/ljau2.cpp src/eig/step/ljav2.cpp src/eig/step/lja.cpp src/eig/step/trana.cpp
  src/eig/scale/scala.cpp src/eig/scale/trace.cpp src/eig/scale/trcoa.cpp
  src/eig/scale/nrmoa.cpp
  src/eig/order/dsort.cpp src/eig/order/swpxd.cpp src/eig/order/swpc.cpp
  src/eig/drv/jevdr.cpp src/eig/drv/jevdc.cpp src/eig/drv/jevdm.cpp src/eig/drv/dump.cpp
  src/eig/resid/mmmsq.cpp src/eig/resid/resid.cpp
  src/eig/prog/tsdrv.cpp)
target_include_directories(qzt_tsj PUBLIC ${_eig} ${_eig}/rot ${_eig}/step ${_eig}/scale
  ${_eig}/order ${_eig}/drv ${_eig}/resid ${_eig}/prog)
target_link_libraries(qzt_tsj PUBLIC osj qzt_dataset qzt crmath qzt_rt quadmath)
# GCC 12's vectoriser turns complex products followed by sums into fused
# multiply-add-subtract instructions even under -ffp-contract=off, which
# changes results (and makes Release differ from Debug).  These routines are
# compiled without it; their hot loops are vectorised by hand.
target_compile_options(qzt_tsj PRIVATE -fno-tree-vectorize)

foreach(_p stsdrv dtsdrv ctsdrv ztsdrv xtsdrv wtsdrv)
  qzt_program(${_p} SOURCES src/programs/${_p}.cpp LIBS qzt_tsj)
endforeach()

# Tests: every solvers/tests/tsj_*.cpp that runs in-process goes into one
# program; the program tests run the six solvers.
qzt_gtest(tsj_test
  SOURCES tests/tsj_rot_test.cpp tests/tsj_step_test.cpp tests/tsj_scale_test.cpp tests/tsj_drv_test.cpp
          tests/tsj_resid_test.cpp
  LIBS qzt_tsj qzt crmath qzt_rt qzt_mpfr quadmath)
target_include_directories(tsj_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
qzt_gtest(tsj_cli_test
  SOURCES tests/tsj_cli_test.cpp $<TARGET_OBJECTS:qzt_xerbla64>
  LIBS qzt_lapack64 qzt_rt qzt_mpfr quadmath)
target_include_directories(tsj_cli_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
  ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/numeric/include ${CMAKE_SOURCE_DIR}/crmath)
add_dependencies(tsj_cli_test stsdrv dtsdrv ctsdrv ztsdrv xtsdrv wtsdrv)
# Mixed-signature accuracy on positive definite test matrices (DLATMS, ZLATMS).
qzt_gtest(tsj_accuracy_test
  SOURCES tests/tsj_accuracy_test.cpp $<TARGET_OBJECTS:qzt_xerbla64>
  LIBS qzt_lapack64 qzt_rt quadmath)
target_include_directories(tsj_accuracy_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests
  ${CMAKE_SOURCE_DIR}/numeric/include ${CMAKE_SOURCE_DIR}/testdata/common)
add_dependencies(tsj_accuracy_test stsdrv dtsdrv ctsdrv ztsdrv xtsdrv wtsdrv)
# Release and Debug builds write the same bytes (label builds: make check).
qzt_gtest(tsj_builds_test SOURCES tests/tsj_builds_test.cpp LIBS quadmath LABELS builds)
target_include_directories(tsj_builds_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
