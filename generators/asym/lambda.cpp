// The spectra of the skew-symmetric generators: see lambda.h.
#include "lambda.h"

#include <cmath>

#include "rt.h"
#include "seeds.h"
#include "genlam.h"

namespace gen_asym {

namespace {

// The checks of DGENLAM (pairs: K even) and ZGENLAM, in their order.
i64 genlam_check(i64 n, i64 k, bool pairs, const i64 *iseed, i64 idist, double eps,
                 double scale) {
  i64 seed_info;
  gen_common::SEEDOK(iseed, seed_info);
  if (n < 0) return -1;
  if (k < 0 || k > n || (pairs && k % 2 != 0)) return -2;
  if (seed_info != 0) return -3;
  if (idist < 1 || idist > 3) return -4;
  if (gen_common::eps_refused(idist, eps)) return -5;
  if (gen_common::scale_refused(scale, false)) return -6;
  return 0;
}

}  // namespace

void DGENLAM(const i64 &N, const i64 &K, i64 *ISEED, const i64 &IDIST, const double &EPS,
             const double &SCALE, double *LAMBDA, i64 &INFO) {
  INFO = genlam_check(N, K, true, ISEED, IDIST, EPS, SCALE);
  if (INFO != 0) return;
  for (i64 j = 0; j + 1 < K; j += 2) {
    if (!gen_common::draw_above(IDIST, ISEED, EPS, false, LAMBDA[j], gen_common::kDrawLimit)) {
      INFO = j + 1;
      return;
    }
    LAMBDA[j + 1] = -LAMBDA[j];
  }
  // Rounding is symmetric in sign: the pairs stay exact negatives.
  gen_common::scale_values(K, SCALE, LAMBDA, INFO);
  if (INFO != 0) return;
  for (i64 i = K; i < N; ++i) LAMBDA[i] = 0;
}

void ZGENLAM(const i64 &N, const i64 &K, i64 *ISEED, const i64 &IDIST, const double &EPS,
             const double &SCALE, double *LAMBDA, i64 &INFO) {
  INFO = genlam_check(N, K, false, ISEED, IDIST, EPS, SCALE);
  if (INFO != 0) return;
  // K values drawn and scaled as every random spectrum is.
  i64 npos = 0;
  gen_common::genlam<double>(K, ISEED, IDIST, EPS, SCALE, LAMBDA, npos, INFO);
  if (INFO != 0) return;
  for (i64 i = K; i < N; ++i) LAMBDA[i] = 0;
}

void DTXTLAM(std::string_view FN, const i64 &N, i64 &NK, double *LAMBDA, i64 &INFO) {
  NK = 0;
  const auto f = gen_common::txtopen(FN, N, INFO);
  if (!f) return;
  for (i64 i = 1; i <= N;) {
    const double x = f->f64();
    LAMBDA[i - 1] = x;
    if (!gen_common::is_finite(x)) {
      INFO = i;
      return;
    }
    if (std::fabs(x) > 0) {
      // The construction pairs the positions (1, 2), (3, 4), ...: a pair
      // that starts at an even position, or at N, would not be one block.
      if (i >= N || i % 2 == 0) {
        INFO = i;
        return;
      }
      LAMBDA[i] = -x;
      i += 2;
      NK += 2;
    } else {
      ++i;
    }
  }
}

void ZTXTLAM(std::string_view FN, const i64 &N, i64 &NK, double *LAMBDA, i64 &INFO) {
  NK = 0;
  gen_common::txtread<double>(FN, N, LAMBDA, false, INFO);
  if (INFO < 0) return;
  const i64 placed = INFO > 0 ? INFO - 1 : N;
  for (i64 i = 0; i < placed; ++i)
    if (std::fabs(LAMBDA[i]) > 0) ++NK;
}

}  // namespace gen_asym
