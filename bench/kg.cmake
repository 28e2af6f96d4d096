# Kogbetliantz hyperbolic SVD: the program zkgrun at orders 100 and 200 (and
# the O(N^4) selection at 40) against LAPACK's ZGESVD from OpenBLAS's serial
# 64-bit-index build.
find_library(QZT_OPENBLAS64_SERIAL openblas64
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/openblas64-serial NO_DEFAULT_PATH)
if(QZT_OPENBLAS64_SERIAL)
  set(_kg_lapack ${QZT_OPENBLAS64_SERIAL} gfortran)
else()
  message(STATUS "kg_bench: OpenBLAS serial 64-bit build not found, using liblapack64")
  set(_kg_lapack qzt_lapack64)
endif()
qzt_bench(kg_bench SOURCES kg_bench.cpp LIBS ${_kg_lapack})
add_dependencies(kg_bench zkgrun)
