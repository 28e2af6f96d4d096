# Solver tools (src/): the Gram builders with seeded random start
# (srandsm, drandsm, xrandsm, crandhm, zrandhm, wrandhm) and from a named
# data set (dxprod, zwprod) over one Gram core, and the sweep-dump
# post-processors (spostx, dpostx, xpostx, zpostx, wpostx).  Library
# `qzt_tools`; mains in programs/.
add_library(qzt_tools STATIC
  src/fillu.cpp
  src/randsm.cpp
  src/xprod.cpp
  src/postx.cpp)
target_include_directories(qzt_tools PUBLIC src)
target_link_libraries(qzt_tools PUBLIC qzt_dataset qzt_numeric crmath qzt_rt quadmath)

set(QZT_TOOLS_PROGRAMS srandsm drandsm xrandsm crandhm zrandhm wrandhm dxprod zwprod
                       spostx dpostx xpostx zpostx wpostx)
foreach(_p IN LISTS QZT_TOOLS_PROGRAMS)
  qzt_program(${_p} SOURCES programs/${_p}.cpp LIBS qzt_tools)
endforeach()

# The Gram core against MPFR, the programs' command lines and outputs, the
# post-processors on dumps written by the tests.
qzt_gtest(tools_test
  SOURCES tests/tools_gram_test.cpp tests/tools_cli_test.cpp tests/tools_postx_test.cpp
          tests/tools_e2e_test.cpp
  LIBS qzt_tools qzt_mpfr)
add_dependencies(tools_test ${QZT_TOOLS_PROGRAMS})

# Release and Debug builds write the same bytes (label builds: make check).
qzt_gtest(tools_builds_test SOURCES tests/tools_builds_test.cpp LABELS builds)

# The top-level README's first experiment, run as written: the commands of
# that section in a scratch folder with the built programs on the PATH (the
# top level makes every program before it).
qzt_gtest(readme_test SOURCES tests/readme_test.cpp)
target_compile_definitions(readme_test PRIVATE "QZT_README=\"${CMAKE_SOURCE_DIR}/README.md\"")
