// seeds.h: the built-in seeds of the generators' random stream.
//
//   SEEDIX(IX, ISEED, INFO)  IX in: seed index; ISEED out: 4 integers;
//                            INFO out: 0, or -1 when IX is neither 1 nor 2
//                            (ISEED then unchanged)
//   SEEDOK(ISEED, INFO)      INFO out: 0 for a valid seed of LAPACK's
//                            test-matrix generator (entries in 0..4095, the
//                            fourth odd), else -k for the first bad entry k
//   order_seed_check(N, ISEED)  the first checks of the square constructions
//                            (DGENDAT and its twins): -1 for N < 0, else -2
//                            when ISEED fails SEEDOK, else 0
#ifndef GEN_SEEDS_H
#define GEN_SEEDS_H

#include "gentypes.h"

namespace gen_common {

void SEEDIX(const i64 &IX, i64 *ISEED, i64 &INFO);
void SEEDOK(const i64 *ISEED, i64 &INFO);
i64 order_seed_check(i64 N, const i64 *ISEED);

}  // namespace gen_common

#endif  // GEN_SEEDS_H
