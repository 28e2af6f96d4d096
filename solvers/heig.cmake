# Hermitian Jacobi programs zeigrot and ceigrot (src/heig): the classical
# Jacobi driver ?JAEVD, the 2x2 wrappers ?JAEV2 over the support library's
# eigen kernels, the program body, and their tests.  LAPACK's ?LAEV2 (JOB
# bit 2) come from the ordinary LAPACK; they take no integer argument.
add_library(heig STATIC
  src/heig/jaev2.cpp
  src/heig/jaevd.cpp
  src/heig/eigrot.cpp
  $<TARGET_OBJECTS:qzt_xerbla32>)
target_include_directories(heig PUBLIC src/heig)
# GCC 12's basic-block vectorizer turns the rotation's complex products
# into vfmaddsub (fused) despite -ffp-contract=off, so that Release and
# Debug builds differ: no such vectorization in the code that instantiates
# the driver body.
set(HEIG_NO_FUSED_COMPLEX -fno-tree-slp-vectorize)
set_source_files_properties(src/heig/jaevd.cpp PROPERTIES COMPILE_OPTIONS "${HEIG_NO_FUSED_COMPLEX}")
target_link_libraries(heig PUBLIC qzt_numeric qzt_dataset qzt crmath qzt_rt qzt_lapack32 quadmath)

foreach(_p zeigrot ceigrot)
  qzt_program(${_p} SOURCES src/programs/${_p}.cpp LIBS heig)
endforeach()

# The driver and the wrappers in process, against a plain pivot scan,
# binary128 evaluations and LAPACK's ?LAEV2.
qzt_gtest(heig_driver_test SOURCES tests/heig_driver_test.cpp LIBS heig quadmath)
target_compile_options(heig_driver_test PRIVATE ${HEIG_NO_FUSED_COMPLEX})

# The programs as a user runs them, against LAPACK's ZHEEV and CHEEV
# (64-bit-index build) and binary128 evaluations.
qzt_gtest(heig_cli_test SOURCES tests/heig_cli_test.cpp LIBS qzt_lapack64 quadmath)
target_include_directories(heig_cli_test PRIVATE ${CMAKE_SOURCE_DIR}/testdata/common)
add_dependencies(heig_cli_test zeigrot ceigrot)

# The programs on ZLATMS and CLATMS matrices (clusters of equal eigenvalues)
# against binary128 references; the whole sweep (about 9 minutes in Release,
# too long for the sanitizer build, which runs the lean table) with the label
# large (make long runs it).
qzt_gtest(heig_latms_test SOURCES tests/heig_latms_test.cpp LIBS qzt_lapack64 quadmath)
qzt_gtest(heig_latms_long_test SOURCES tests/heig_latms_test.cpp LIBS qzt_lapack64 quadmath
  LABELS large)
target_compile_definitions(heig_latms_long_test PRIVATE HEIG_LONG)
foreach(_t heig_latms_test heig_latms_long_test)
  target_include_directories(${_t} PRIVATE ${CMAKE_SOURCE_DIR}/testdata/common)
  add_dependencies(${_t} zeigrot ceigrot)
endforeach()

# Release and Debug builds write the same bytes (label builds: make check).
qzt_gtest(heig_builds_test SOURCES tests/heig_builds_test.cpp LABELS builds)
