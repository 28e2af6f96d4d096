# The two sweep drivers and the program body (src/drivers), the library
# `osj` of every solver object, and the six programs (src/programs).  Data
# sets go through qzt_dataset.
add_library(osj_drivers OBJECT
  src/drivers/jsvdf.cpp
  src/drivers/jsvdp.cpp
  src/drivers/osj_drv.cpp
  src/drivers/wave.cpp
  src/drivers/steps.cpp
  src/drivers/osdrv.cpp)
target_include_directories(osj_drivers PUBLIC ${QZT_ONESIDED_INCLUDES})
target_link_libraries(osj_drivers PUBLIC qzt_dataset qzt crmath qzt_rt)

add_library(osj STATIC
  $<TARGET_OBJECTS:osj_drivers>
  $<TARGET_OBJECTS:osj_pairs>
  $<TARGET_OBJECTS:osj_jsweep>)
target_include_directories(osj PUBLIC ${QZT_ONESIDED_INCLUDES})
target_link_libraries(osj PUBLIC qzt_dataset qzt crmath qzt_rt quadmath)

foreach(_p sosdrv dosdrv cosdrv zosdrv xosdrv wosdrv)
  qzt_program(${_p} SOURCES programs/${_p}.cpp LIBS osj)
endforeach()

qzt_gtest(osj_test
  SOURCES tests/osj_cli_test.cpp tests/osj_accuracy_test.cpp tests/osj_unit_test.cpp
  LIBS osj qzt crmath qzt_rt quadmath)
# The programs the tests run.
add_dependencies(osj_test sosdrv dosdrv cosdrv zosdrv xosdrv wosdrv)

# Nearly rank-deficient matrices of LAPACK's test-matrix library through
# every OPTS.
qzt_gtest(osj_rankdef_test SOURCES tests/osj_rankdef_test.cpp LIBS quadmath qzt_lapack64)
target_include_directories(osj_rankdef_test PRIVATE ${CMAKE_SOURCE_DIR}/generators/common)
add_dependencies(osj_rankdef_test sosdrv dosdrv cosdrv zosdrv xosdrv wosdrv)

# The step-parallel sweep driver and its step transformation.
qzt_gtest(jsvdp_test SOURCES tests/jsvdp_step_test.cpp LIBS osj qzt crmath qzt_rt quadmath)

# Slow: the binary128 program on 300 x 300 (label long, not in CI).
qzt_gtest(osj_long_test SOURCES tests/osj_accuracy_test.cpp LIBS quadmath LABELS long)
target_compile_definitions(osj_long_test PRIVATE OSJT_LONG)
add_dependencies(osj_long_test dosdrv xosdrv)

# Release and Debug builds write the same bytes (label builds: make check).
qzt_gtest(osj_builds_test SOURCES tests/osj_builds_test.cpp LIBS quadmath LABELS builds)

# Every output byte of a table of runs, against digests recorded from the
# one-pair-at-a-time build: the ordinary table, and the large shapes (label
# large: a long test that the sanitizer run leaves out, since the ordinary
# table runs the same code there).
qzt_gtest(osj_identity_test SOURCES tests/osj_identity_test.cpp $<TARGET_OBJECTS:osj_jsweep>
          LIBS qzt qzt_rt quadmath)
target_include_directories(osj_identity_test PRIVATE src/pivots)
add_dependencies(osj_identity_test sosdrv dosdrv cosdrv zosdrv xosdrv wosdrv)
qzt_gtest(osj_identity_long_test SOURCES tests/osj_identity_test.cpp $<TARGET_OBJECTS:osj_jsweep>
          LIBS qzt qzt_rt quadmath LABELS large)
target_include_directories(osj_identity_long_test PRIVATE src/pivots)
target_compile_definitions(osj_identity_long_test PRIVATE OSJT_LONG)
add_dependencies(osj_identity_long_test sosdrv dosdrv cosdrv zosdrv xosdrv wosdrv)
