# Pivot-pair table of the step-parallel sweeps: JSWEEP builds it from a
# pivot strategy of the support library, JSTEP hands out one step.  The
# library `osj` (osj.cmake) and the two-sided eigensolvers take these objects.
add_library(osj_jsweep OBJECT src/jsweep.cpp src/jstep.cpp)
target_include_directories(osj_jsweep PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/support/src)
target_link_libraries(osj_jsweep PUBLIC qzt_rt)

qzt_gtest(jsweep_test
  SOURCES tests/jsweep_table_test.cpp
          $<TARGET_OBJECTS:osj_jsweep> $<TARGET_OBJECTS:qzt_strat>
  LIBS qzt_rt)
target_include_directories(jsweep_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
  ${CMAKE_SOURCE_DIR}/support/src)
