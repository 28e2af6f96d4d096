# binary128 add, multiply, divide and exact-product addition of q128.h beside
# the platform's operators and cr_fmaq, and a GEMM inner loop.
qzt_bench(q128_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/q128_bench.cpp
          LIBS crmath qzt_rt quadmath m)
