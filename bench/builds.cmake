# An older build beside this one: the SVD road (generators, solvers and the
# four checkers) and the two-sided solvers ztsdrv and xtsdrv, program by
# program, on the same inputs.  Usage: builds_bench OLD_BIN [n [nt]].
qzt_bench(builds_bench SOURCES builds_bench.cpp)
add_dependencies(builds_bench dmksing lapjprobe dosdrv dchksing dsvcmp dorchk dunichk zmkeig ztsdrv
                 xrandsm xtsdrv)
