# Two-sided Jacobi eigensolvers: dtsdrv's drivers and residual phase at order
# 1000 against LAPACK's DSYEV from OpenBLAS's serial 64-bit-index build, and
# the binary128 driver of xtsdrv.
find_library(QZT_OPENBLAS64_SERIAL openblas64
  PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/openblas64-serial NO_DEFAULT_PATH)
if(QZT_OPENBLAS64_SERIAL)
  set(_tsj_lapack ${QZT_OPENBLAS64_SERIAL} gfortran)
else()
  message(STATUS "tsj_bench: OpenBLAS serial 64-bit build not found, using liblapack64")
  set(_tsj_lapack qzt_lapack64)
endif()
qzt_bench(tsj_bench SOURCES tsj_bench.cpp LIBS qzt_tsj ${_tsj_lapack})
