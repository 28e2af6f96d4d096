# One-sided Jacobi SVD / hyperbolic SVD solvers: the two sweep drivers, the
# step transformation, the program body and the six programs; their data
# sets go through qzt_dataset.  The library `osj` gathers these objects with
# the column-pair routines (osj_pairs) and the pivot-pair table (osj_jsweep).
add_library(osj_drivers OBJECT
  src/jsvdf.cpp src/jsvdp.cpp src/trnsp.cpp src/osdrv.cpp)
target_include_directories(osj_drivers PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/support/src)
target_link_libraries(osj_drivers PUBLIC qzt_dataset qzt crmath qzt_rt)

set(_osj_objs $<TARGET_OBJECTS:osj_drivers> $<TARGET_OBJECTS:osj_pairs>)
if(TARGET osj_jsweep)   # jsweep.cmake is read before this fragment
  list(APPEND _osj_objs $<TARGET_OBJECTS:osj_jsweep>)
endif()
add_library(osj STATIC ${_osj_objs})
target_include_directories(osj PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/support/src)
target_link_libraries(osj PUBLIC qzt_dataset qzt crmath qzt_rt quadmath)

foreach(_p sosdrv dosdrv cosdrv zosdrv xosdrv wosdrv)
  qzt_program(${_p} SOURCES src/programs/${_p}.cpp LIBS osj)
endforeach()

if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/osj_cli_test.cpp)
  qzt_gtest(osj_test
    SOURCES tests/osj_cli_test.cpp tests/osj_accuracy_test.cpp tests/osj_unit_test.cpp
    LIBS osj qzt crmath qzt_rt quadmath)
  target_include_directories(osj_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  # The programs the tests run.
  add_dependencies(osj_test sosdrv dosdrv cosdrv zosdrv xosdrv wosdrv)
  # Slow: the binary128 program on 300 x 300 (label long, not in CI).
  qzt_gtest(osj_long_test SOURCES tests/osj_accuracy_test.cpp LIBS quadmath LABELS long)
  target_compile_definitions(osj_long_test PRIVATE OSJT_LONG)
  target_include_directories(osj_long_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  add_dependencies(osj_long_test dosdrv xosdrv)
  # Release and Debug builds write the same bytes (label builds: make check).
  qzt_gtest(osj_builds_test SOURCES tests/osj_builds_test.cpp LIBS quadmath LABELS builds)
  target_include_directories(osj_builds_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
endif()
