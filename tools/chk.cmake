# Checking tools (src/): the SVD residual tables (dsvcmp, ssvcmp,
# zsvcmp, csvcmp), the singular-value error table (dxcmpsv), the
# J-orthogonality checkers (dorchk, sorchk, zorchk, corchk: their products
# by XMMMSQ / WMMMSQ of the two-sided eigensolvers' library) and the column
# scalers (dxcolscl, zwcolscl).  Library `qzt_chk`; mains in programs/.
add_library(qzt_chk STATIC
  src/svcmp.cpp
  src/cmpsv.cpp
  src/orchk.cpp
  src/colscl.cpp)
target_include_directories(qzt_chk PUBLIC src ${CMAKE_SOURCE_DIR}/onesided/include)
target_link_libraries(qzt_chk PUBLIC qzt_tsj qzt_dataset qzt_numeric crmath qzt_rt quadmath)

set(QZT_CHK_PROGRAMS dsvcmp ssvcmp zsvcmp csvcmp dxcmpsv dorchk sorchk zorchk corchk
                     dxcolscl zwcolscl)
foreach(_p IN LISTS QZT_CHK_PROGRAMS)
  qzt_program(${_p} SOURCES programs/${_p}.cpp LIBS qzt_chk)
endforeach()

# The programs' command lines and tables against MPFR and hand-computed
# values, on fixtures written by the tests.
qzt_gtest(chk_test
  SOURCES tests/chk_cli_test.cpp tests/chk_svcmp_test.cpp tests/chk_cmpsv_test.cpp tests/chk_orchk_test.cpp
          tests/chk_colscl_test.cpp tests/chk_e2e_test.cpp
  LIBS qzt_rt qzt_mpfr quadmath)
add_dependencies(chk_test ${QZT_CHK_PROGRAMS} dosdrv)

# Release and Debug builds write the same bytes (label builds: make check).
qzt_gtest(chk_builds_test SOURCES tests/chk_builds_test.cpp LIBS qzt_rt quadmath LABELS builds)
