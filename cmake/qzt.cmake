# Helpers shared by every folder.

# LAPACK and BLAS: the 64-bit-index builds for the generators, checkers and
# the one-sided solver benchmark, the ordinary ones for the skew drivers.
# No executable links both.
add_library(qzt_lapack64 INTERFACE)
target_link_libraries(qzt_lapack64 INTERFACE tmglib64 lapack64 blas64 gfortran)
add_library(qzt_lapack32 INTERFACE)
target_link_libraries(qzt_lapack32 INTERFACE tmglib lapack blas gfortran)

add_library(qzt_mpfr INTERFACE)
target_link_libraries(qzt_mpfr INTERFACE mpfr gmp)

# qzt_program(NAME SOURCES src... [LIBS lib...])
# A program of the suite: its processor check runs before anything else.
function(qzt_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES} $<TARGET_OBJECTS:qzt_cpucheck>)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_property(GLOBAL APPEND PROPERTY QZT_PROGRAMS ${name})
endfunction()

# The vectoriser of GCC 12 can turn complex products and sums into the
# fused vfmaddsub/vfmsubadd instructions even under -ffp-contract=off, which
# changes results between optimisation levels.  No program may contain them;
# this test looks at the machine code of every program of the suite.
function(qzt_check_programs)
  get_property(_progs GLOBAL PROPERTY QZT_PROGRAMS)
  set(_files)
  foreach(_p IN LISTS _progs)
    list(APPEND _files $<TARGET_FILE:${_p}>)
  endforeach()
  add_test(NAME ProgramsHaveNoFusedComplexArithmetic
           COMMAND ${CMAKE_COMMAND} "-DFILES=${_files}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/no_fused_complex.cmake)
endfunction()

# qzt_program_list(TARGET): hands the test TARGET the file names of every
# program of the suite, comma-separated, as the string QZT_PROGRAM_NAMES,
# and builds them before it.  Called at the end of the top level.
function(qzt_program_list target)
  get_property(_progs GLOBAL PROPERTY QZT_PROGRAMS)
  set(_names "")
  foreach(_p IN LISTS _progs)
    if(_names)
      string(APPEND _names ",")
    endif()
    string(APPEND _names "$<TARGET_FILE_NAME:${_p}>")
  endforeach()
  target_compile_definitions(${target} PRIVATE "QZT_PROGRAM_NAMES=\"${_names}\"")
  add_dependencies(${target} ${_progs})
endfunction()

# qzt_gtest(NAME SOURCES src... [LIBS lib...] [LABELS label...])
# A test program; it links the test support (qzt_testing).  The instances of
# a parameterised test take the names their suite gives them (see
# qzt/testing/names.h), without the printed parameter that CMake would add.
function(qzt_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} qzt_testing GTest::gtest_main GTest::gtest)
  if(T_LABELS)
    # One label: a list would break the property pairs below and drop the
    # test's environment.
    list(LENGTH T_LABELS _n)
    if(_n GREATER 1)
      message(FATAL_ERROR "${name}: one label only (${T_LABELS})")
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
      PROPERTIES LABELS "${T_LABELS}" ENVIRONMENT "QZT_BIN=${CMAKE_BINARY_DIR}/bin")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "QZT_BIN=${CMAKE_BINARY_DIR}/bin")
  endif()
endfunction()

# qzt_bench(NAME SOURCES src... [LIBS lib...]): a benchmark program, never a test.
function(qzt_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES} $<TARGET_OBJECTS:qzt_cpucheck>)
  target_link_libraries(${name} PRIVATE ${B_LIBS})
endfunction()

# qzt_fragments(fragment.cmake ...): includes the listed build fragments of
# the calling folder in order.  A listed fragment that is missing stops
# include(); a fragment present in the folder but not listed would be
# skipped without a word, so it is a configure error too.
macro(qzt_fragments)
  set(_qzt_listed ${ARGN})
  file(GLOB _qzt_present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  foreach(_qzt_f IN LISTS _qzt_present)
    if(NOT _qzt_f IN_LIST _qzt_listed)
      file(RELATIVE_PATH _qzt_dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
      message(FATAL_ERROR "${_qzt_dir}/${_qzt_f} is not listed in ${_qzt_dir}/CMakeLists.txt")
    endif()
  endforeach()
  foreach(_qzt_f IN LISTS _qzt_listed)
    include(${CMAKE_CURRENT_SOURCE_DIR}/${_qzt_f})
  endforeach()
endmacro()
