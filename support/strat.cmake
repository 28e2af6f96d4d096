# Jacobi pivot strategies: the strategy object and its constant base tables.
add_library(qzt_strat OBJECT
  src/qzt_jstrat.c
  src/qzt_jstrat_tables.c)
target_include_directories(qzt_strat PUBLIC include)
list(APPEND QZT_SUPPORT_OBJS qzt_strat)

# Developer tool that writes src/qzt_jstrat_tables.c (not run by the build):
#   jstrat_gen > support/src/qzt_jstrat_tables.c
qzt_program(jstrat_gen SOURCES tools/jstrat_gen.cpp LIBS qzt_rt)

qzt_gtest(strat_test
  SOURCES tests/strat_jstrat_test.cpp $<TARGET_OBJECTS:qzt_strat>
  LIBS)
target_include_directories(strat_test PRIVATE include)
# The embedded tables are what the generator writes.
add_dependencies(strat_test jstrat_gen)
target_compile_definitions(strat_test PRIVATE
  QZT_JSTRAT_TABLES_SRC="${CMAKE_CURRENT_SOURCE_DIR}/src/qzt_jstrat_tables.c")
