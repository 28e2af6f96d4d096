# Tests of the step-parallel sweep driver and its step transformation
# (library `osj`, osj.cmake).
file(GLOB _stepdrv_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/jsvdp_*.cpp)
if(_stepdrv_tests AND TARGET osj)
  qzt_gtest(jsvdp_test SOURCES ${_stepdrv_tests} LIBS osj qzt crmath qzt_rt quadmath)
  target_include_directories(jsvdp_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
endif()
