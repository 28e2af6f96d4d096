// Singular values of the SVD generators: see gensv.h.
#include "gensv.h"

#include "seeds.h"
#include "genlam.h"

namespace gen_svd {

template <class R>
void gensv(i64 n, i64 *iseed, i64 idist, R eps, R scale, R *sigma, i64 &info,
           std::uint64_t limit) {
  i64 seed_info;
  gen_common::SEEDOK(iseed, seed_info);
  // The tests follow the argument order, so the first bad argument decides the status: a negative
  // n gives -1 even when the seed is bad too.
  if (n < 0) info = -1;
  else if (seed_info != 0) info = -2;
  else if (idist != 1 && idist != 3) info = -3;
  else if (gen_common::eps_refused(idist, eps)) info = -4;
  else if (gen_common::scale_refused(scale, true)) info = -5;
  else info = 0;
  if (info != 0) return;
  // The values stay unscaled while they are drawn, so eps applies before scale: with eps 0.1 and
  // scale 2, a draw of 0.08 is rejected although it would scale to 0.16.
  for (i64 i = 0; i < n; ++i)
    if (!gen_common::draw_above(idist, iseed, eps, true, sigma[i], limit)) {
      // Positions count from 1, which keeps a failure at the first value distinct from success.
      info = i + 1;
      return;
    }
  gen_common::scale_values(n, scale, sigma, info);
}

template <class R>
void txtsv(std::string_view fn, i64 n, R *sigma, i64 &info) {
  // The true makes the reader refuse a value that is not above 0, matching the rule for drawn
  // values.
  gen_common::txtread(fn, n, sigma, true, info);
}

// mksing.cpp calls these templates directly and sees only their declarations, so both precisions
// are instantiated here.
template void gensv<float>(i64, i64 *, i64, float, float, float *, i64 &, std::uint64_t);
template void gensv<double>(i64, i64 *, i64, double, double, double *, i64 &, std::uint64_t);
template void txtsv<float>(std::string_view, i64, float *, i64 &);
template void txtsv<double>(std::string_view, i64, double *, i64 &);

void SGENSV(const i64 &N, i64 *ISEED, const i64 &IDIST, const float &EPS, const float &SCALE,
            float *SIGMA, i64 &INFO) {
  gensv<float>(N, ISEED, IDIST, EPS, SCALE, SIGMA, INFO, gen_common::kDrawLimit);
}
void DGENSV(const i64 &N, i64 *ISEED, const i64 &IDIST, const double &EPS, const double &SCALE,
            double *SIGMA, i64 &INFO) {
  gensv<double>(N, ISEED, IDIST, EPS, SCALE, SIGMA, INFO, gen_common::kDrawLimit);
}
void STXTSV(std::string_view FN, const i64 &N, float *SIGMA, i64 &INFO) {
  txtsv<float>(FN, N, SIGMA, INFO);
}
void DTXTSV(std::string_view FN, const i64 &N, double *SIGMA, i64 &INFO) {
  txtsv<double>(FN, N, SIGMA, INFO);
}

}  // namespace gen_svd
