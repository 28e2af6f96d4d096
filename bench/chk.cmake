# Checking tools: dsvcmp and dorchk on random outputs of order 1000 as
# programs, each against DGEMM (binary64, OpenBLAS serial) doing the same
# products.
qzt_bench(chk_bench SOURCES chk_bench.cpp LIBS qzt_bench_lapack qzt_numeric)
target_include_directories(chk_bench PRIVATE ${CMAKE_SOURCE_DIR}/generators/common)
add_dependencies(chk_bench dsvcmp dorchk)
