# Correctly rounded functions and the binary128 fma beside glibc and libquadmath.
qzt_bench(crmath_bench SOURCES crmath_bench.cpp
          LIBS crmath qzt_rt quadmath m)
