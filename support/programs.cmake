# Test programs of the support library's modules and build properties, and
# the configuration tool `qzt` (programs/).  Each program is one main
# source; prog_args.h holds their common command-line helpers.

# Programs of the library's modules.
foreach(_p qzt_ljv2_test qzt_ljev2_test qzt_det_test qzt_zfma_test qzt_nrm_test qzt_zmm2_test
           qzt_strat_test qzt_pair_test qzt_aux_test qzt_bio_test qzt_tar_test qzt_bmp_test
           qzt_ran_test qzt_lock_test qzt_timer_test qzt_align_test qzt_limits_test)
  qzt_program(${_p} SOURCES programs/${_p}.cpp LIBS qzt)
endforeach()
# QZT_STOP prints the name of the source it stands in: the stops of these
# two programs stand in qzt_sv2.cpp (the body of qzt_sv2_test) and
# qzt_err.cpp.
qzt_program(qzt_sv2_test SOURCES programs/qzt_sv2_test.cpp programs/qzt_sv2.cpp LIBS qzt)
qzt_program(qzt_err_test SOURCES programs/qzt_err.cpp LIBS qzt)
# Link test of the correctly rounded functions, and the build properties.
qzt_program(qzt_cr_test SOURCES programs/qzt_cr_test.cpp LIBS crmath)
foreach(_p qzt_size_test qzt_unix_test qzt_vec_test)
  qzt_program(${_p} SOURCES programs/${_p}.cpp)
endforeach()
target_include_directories(qzt_vec_test PRIVATE include)

set(QZT_SUPPORT_PROGRAMS
  qzt_cr_test qzt_ljv2_test qzt_ljev2_test qzt_det_test qzt_zfma_test qzt_nrm_test
  qzt_zmm2_test qzt_sv2_test qzt_strat_test qzt_pair_test qzt_aux_test qzt_bio_test
  qzt_tar_test qzt_bmp_test qzt_ran_test qzt_lock_test qzt_timer_test qzt_align_test
  qzt_limits_test qzt_err_test qzt_size_test qzt_unix_test qzt_vec_test)

# The configuration tool: the compilers, flags and folders of this build,
# handed over at configure time as C strings in qzt_build.h.  Its target is
# qzt_config (the library holds the name qzt); the program is bin/qzt.
string(TOUPPER "${CMAKE_BUILD_TYPE}" _cfg)
get_directory_property(_opts DIRECTORY ${CMAKE_SOURCE_DIR} COMPILE_OPTIONS)
list(JOIN _opts " " _opts)
set(_qzt_cflags "${CMAKE_C_FLAGS} ${CMAKE_C_FLAGS_${_cfg}} ${_opts} ${CMAKE_C11_EXTENSION_COMPILE_OPTION}")
set(_qzt_cxxflags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_cfg}} ${_opts} ${CMAKE_CXX20_EXTENSION_COMPILE_OPTION}")
get_directory_property(_lopts DIRECTORY ${CMAKE_SOURCE_DIR} LINK_OPTIONS)
list(JOIN _lopts " " _lopts)
set(_qzt_ldflags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${_cfg}} ${_lopts}")
set(_qzt_build "")
# name value: one #define of a C string literal.
macro(_qzt_define name value)
  string(REGEX REPLACE "  +" " " _v "${value}")
  string(STRIP "${_v}" _v)
  string(REPLACE "\\" "\\\\" _v "${_v}")
  string(REPLACE "\"" "\\\"" _v "${_v}")
  string(APPEND _qzt_build "#define ${name} \"${_v}\"\n")
endmacro()
_qzt_define(QZT_BUILD_CC "${CMAKE_C_COMPILER}")
_qzt_define(QZT_BUILD_CXX "${CMAKE_CXX_COMPILER}")
# The matrix programs that call the library are C++ programs.
_qzt_define(QZT_BUILD_FC "${CMAKE_CXX_COMPILER}")
_qzt_define(QZT_BUILD_CFLAGS "${_qzt_cflags}")
_qzt_define(QZT_BUILD_CXXFLAGS "${_qzt_cxxflags}")
_qzt_define(QZT_BUILD_FCFLAGS "${_qzt_cxxflags}")
_qzt_define(QZT_BUILD_LDFLAGS "${_qzt_ldflags}")
_qzt_define(QZT_BUILD_OS "${CMAKE_SYSTEM_NAME}")
_qzt_define(QZT_BUILD_ARCH "${CMAKE_SYSTEM_PROCESSOR}")
_qzt_define(QZT_BUILD_COMPILER "${CMAKE_C_COMPILER_ID}")
# The library's own header folder (not those of the layers beneath it) and
# the library file, known once the target `qzt` exists: generator
# expressions, evaluated when the build is written.
set(_qzt_incs "$<FILTER:$<TARGET_PROPERTY:qzt,INTERFACE_INCLUDE_DIRECTORIES>,INCLUDE,^${CMAKE_CURRENT_SOURCE_DIR}/>")
string(APPEND _qzt_build
  "#define QZT_BUILD_INCLUDES \"-I$<JOIN:${_qzt_incs}, -I>\"\n"
  "#define QZT_BUILD_LIBS \"-L$<TARGET_LINKER_FILE_DIR:qzt> -lqzt\"\n")
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/qzt_build/qzt_build.h CONTENT "${_qzt_build}")

qzt_program(qzt_config SOURCES programs/qzt.cpp)
set_target_properties(qzt_config PROPERTIES OUTPUT_NAME qzt)
target_include_directories(qzt_config PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/qzt_build)
# math_errhandling must keep its errno bit.
target_compile_options(qzt_config PRIVATE -fmath-errno)

# The programs run by their tests as a user runs them.  qzt_sv2_fake is
# qzt_sv2_test over a scripted random source, so that the tests reach its
# stops.
qzt_program(qzt_sv2_fake SOURCES programs/qzt_sv2_test.cpp programs/qzt_sv2.cpp tests/fake_ran.cpp
            LIBS qzt)
# Every one of them checks at its end that its standard output was written.
add_library(qzt_prog_stdout OBJECT programs/stdout_check.cpp)
foreach(_p IN LISTS QZT_SUPPORT_PROGRAMS ITEMS qzt_config qzt_sv2_fake)
  target_link_libraries(${_p} PRIVATE qzt_prog_stdout)
endforeach()

qzt_gtest(support_programs_test
  SOURCES tests/prog_num_test.cpp tests/prog_sv2_test.cpp tests/prog_util_test.cpp
          tests/prog_bare_test.cpp tests/prog_qzt_test.cpp
  LIBS qzt_mpfr)
add_dependencies(support_programs_test ${QZT_SUPPORT_PROGRAMS} qzt_config qzt_sv2_fake qzt)

# Release and Debug builds print the same bytes (label builds: make check).
qzt_gtest(support_programs_builds_test SOURCES tests/prog_builds_test.cpp LABELS builds)
