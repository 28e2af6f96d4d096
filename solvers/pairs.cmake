# Column and column-pair routines of the one-sided solvers: scaled dot
# product, Gram entries, rotations and 2x2 wrappers, scaling, norms, sort,
# trace, and the two pair transformations.  `osj` takes these objects.
add_library(osj_pairs OBJECT
  src/sdp.cpp src/gram.cpp src/ljt2.cpp src/rtt.cpp src/scalg.cpp
  src/nrmf.cpp src/inisx.cpp src/prcyc.cpp src/nsort.cpp src/track.cpp
  src/trnsf.cpp src/truti.cpp)
target_include_directories(osj_pairs PUBLIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/support/src)
target_link_libraries(osj_pairs PUBLIC qzt crmath qzt_rt)

# Tests: every solvers/tests/pairs_*.cpp goes into one test program.
file(GLOB _pairs_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/pairs_*.cpp)
if(_pairs_tests)
  qzt_gtest(pairs_test
    SOURCES ${_pairs_tests} $<TARGET_OBJECTS:osj_pairs>
    LIBS qzt crmath qzt_rt qzt_mpfr)
  target_include_directories(pairs_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
    ${CMAKE_SOURCE_DIR}/support/src)
endif()
