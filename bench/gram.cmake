# Gram builders: drandsm 1000, zrandhm 500 and xrandsm 500 as programs, the
# per-step cost of the exact-product addition against cr_fmaq, and as a
# reference BLAS's DSYRK and ZHERK (binary64 accumulation).
qzt_bench(gram_bench SOURCES gram_bench.cpp LIBS crmath qzt_bench_lapack)
add_dependencies(gram_bench drandsm zrandhm xrandsm)
