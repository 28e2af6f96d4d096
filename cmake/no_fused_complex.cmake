# cmake -DFILES="a;b;..." -P no_fused_complex.cmake: fails when the machine
# code of one of the files contains vfmaddsub or vfmsubadd, naming the
# function that holds it.
find_program(OBJDUMP objdump REQUIRED)
set(_bad "")
foreach(_f IN LISTS FILES)
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn -C ${_f}
                  OUTPUT_VARIABLE _code RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${_f}")
  endif()
  if(_code MATCHES "vfmaddsub|vfmsubadd")
    string(REGEX MATCHALL "\n[0-9a-f]+ <[^\n]*>:\n([^\n]*\n)*[^\n]*vf(maddsub|msubadd)" _hits "${_code}")
    get_filename_component(_n ${_f} NAME)
    list(APPEND _bad ${_n})
  endif()
endforeach()
if(_bad)
  message(FATAL_ERROR "fused complex arithmetic in: ${_bad}")
endif()
