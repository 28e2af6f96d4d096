# Pivot-pair table of the step-parallel sweeps: JSWEEP builds it from a
# pivot strategy of the support library, JSTEP hands out one step.  The
# library `osj` (osj.cmake) and the two-sided eigensolvers take these objects.
add_library(osj_jsweep OBJECT
  src/pivots/jsweep.cpp
  src/pivots/jstep.cpp)
target_include_directories(osj_jsweep PUBLIC src/pivots)
target_link_libraries(osj_jsweep PUBLIC qzt qzt_rt)

qzt_gtest(jsweep_test
  SOURCES tests/jsweep_table_test.cpp $<TARGET_OBJECTS:osj_jsweep>
  LIBS qzt qzt_rt)
target_include_directories(jsweep_test PRIVATE src/pivots)
