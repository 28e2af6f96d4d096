// Random spectra and spectrum text files: see genlam.h.
#include "genlam.h"

#include <string>

#include "lapack64.h"
#include "rt.h"
#include "seeds.h"

namespace gen_common {

// Produces spectra either by drawing random values and rejecting small ones, or by reading them
// from a text file, and counts the positive ones. Both paths check their arguments first, then
// report the 1-based position of the first value that fails. The precision is a template
// parameter: specialisations choose the LAPACK generator, and thin named wrappers at the end fix
// the type for callers.
template <>
double larnd<double>(i64 idist, i64 *iseed) {
  return dlarnd_(&idist, iseed);
}
template <>
float larnd<float>(i64 idist, i64 *iseed) {
  return slarnd_(&idist, iseed);
}

template <class R>
bool draw_above(i64 idist, i64 *iseed, R eps, bool magnitude, R &x, std::uint64_t limit) {
  for (std::uint64_t k = 0; k < limit; ++k) {
    const R d = larnd<R>(idist, iseed);
    x = magnitude ? std::abs(d) : d;
    // The test uses the signed draw's magnitude whatever is stored in x: with eps 0.25, a draw of
    // -0.3 survives as -0.3, or as 0.3 when magnitude is set. A draw equal to eps is rejected.
    if (std::abs(d) > eps) return true;
  }
  return false;
}

template <class R>
bool eps_refused(i64 idist, R eps) {
  // Only the normal distribution is unbounded, so code 3 accepts an eps of 1 or more.
  return eps < 0 || !is_finite(eps) || ((idist == 1 || idist == 2) && eps >= 1);
}

template <class R>
bool scale_refused(R scale, bool positive) {
  return (positive ? scale <= 0 : scale == 0) || !is_finite(scale);
}

template <class R>
void genlam(i64 n, i64 *iseed, i64 idist, R eps, R scale, R *lambda, i64 &npos, i64 &info,
            std::uint64_t limit) {
  i64 seed_info;
  SEEDOK(iseed, seed_info);
  // The first matching refusal wins, so a negative n hides a bad seed. On a refusal npos and
  // lambda stay untouched.
  if (n < 0) info = -1;
  else if (seed_info != 0) info = -2;
  else if (idist < 1 || idist > 3) info = -3;
  else if (eps_refused(idist, eps)) info = -4;
  else if (scale_refused(scale, false)) info = -5;
  else info = 0;
  if (info != 0) return;
  npos = 0;
  for (i64 i = 0; i < n; ++i) {
    if (!draw_above(idist, iseed, eps, false, lambda[i], limit)) {
      // The values before this one stay unscaled in lambda, and npos counts the positive ones
      // among them.
      info = i + 1;
      return;
    }
    // The sign is taken before scaling: a draw of 0.5 with scale -2 counts as positive although -1
    // is stored.
    if (lambda[i] > 0) ++npos;
  }
  // info is 0 here and stays 0 unless a product is not finite.
  scale_values(n, scale, lambda, info);
}

template <class R>
void scale_values(i64 n, R scale, R *v, i64 &info) {
  // With scale 1 the values are not even checked for finiteness.
  if (scale == 1 || n <= 0) return;
  for (i64 i = 0; i < n; ++i) v[i] = v[i] * scale;
  // The scan follows the full multiplication, so on a failure the whole array is already scaled.
  // On success info is not written; the caller must have set it.
  for (i64 i = 0; i < n; ++i)
    if (!is_finite(v[i])) {
      info = i + 1;
      return;
    }
}

std::unique_ptr<rt::TextReader> txtopen(std::string_view fn, i64 n, i64 &info) {
  const std::string name(rt::trim_right(fn));
  // Existence is tested first, so a missing file gives -1 even when n is negative too.
  if (!rt::file_exists(name)) info = -1;
  else if (n < 0) info = -2;
  else info = 0;
  if (info != 0) return nullptr;
  return std::make_unique<rt::TextReader>(name);
}

template <class R>
void txtread(std::string_view fn, i64 n, R *v, bool positive, i64 &info) {
  const auto f = txtopen(fn, n, info);
  // txtopen has already set info to the refusal. With n = 0 the file is still opened, but nothing
  // is read.
  if (!f) return;
  for (i64 i = 0; i < n; ++i) {
    if constexpr (std::is_same_v<R, float>)
      v[i] = f->f32();
    else
      v[i] = f->f64();
    // "not above 0" is an ordered comparison: a NaN raises the invalid flag.
    if ((positive && !(v[i] > 0)) || !is_finite(v[i])) {
      // The offending value stays in v[i], and the elements after it are not written.
      info = i + 1;
      return;
    }
  }
}

template <class R>
void txtlam(std::string_view fn, i64 n, R *lambda, i64 &npos, i64 &info) {
  txtread(fn, n, lambda, false, info);
  if (info < 0) return;
  npos = 0;
  // After a failure only the values before the bad one count: info 3 counts among the first 2.
  for (i64 i = 0; i < (info > 0 ? info - 1 : n); ++i)
    if (lambda[i] > 0) ++npos;
}

template bool draw_above<float>(i64, i64 *, float, bool, float &, std::uint64_t);
template bool draw_above<double>(i64, i64 *, double, bool, double &, std::uint64_t);
template bool eps_refused<float>(i64, float);
template bool eps_refused<double>(i64, double);
template bool scale_refused<float>(float, bool);
template bool scale_refused<double>(double, bool);
template void genlam<float>(i64, i64 *, i64, float, float, float *, i64 &, i64 &, std::uint64_t);
template void genlam<double>(i64, i64 *, i64, double, double, double *, i64 &, i64 &,
                             std::uint64_t);
template void txtlam<float>(std::string_view, i64, float *, i64 &, i64 &);
template void txtread<float>(std::string_view, i64, float *, bool, i64 &);
template void txtread<double>(std::string_view, i64, double *, bool, i64 &);
template void scale_values<float>(i64, float, float *, i64 &);
template void scale_values<double>(i64, double, double *, i64 &);
template void txtlam<double>(std::string_view, i64, double *, i64 &, i64 &);

// The named entry points pass no draw limit, so the default kDrawLimit applies.
void DGENLAM(const i64 &N, i64 *ISEED, const i64 &IDIST, const double &EPS, const double &SCALE,
             double *LAMBDA, i64 &NPOS, i64 &INFO) {
  genlam<double>(N, ISEED, IDIST, EPS, SCALE, LAMBDA, NPOS, INFO);
}
void SGENLAM(const i64 &N, i64 *ISEED, const i64 &IDIST, const float &EPS, const float &SCALE,
             float *LAMBDA, i64 &NPOS, i64 &INFO) {
  genlam<float>(N, ISEED, IDIST, EPS, SCALE, LAMBDA, NPOS, INFO);
}
void DTXTLAM(std::string_view FN, const i64 &N, double *LAMBDA, i64 &NPOS, i64 &INFO) {
  txtlam<double>(FN, N, LAMBDA, NPOS, INFO);
}
void STXTLAM(std::string_view FN, const i64 &N, float *LAMBDA, i64 &NPOS, i64 &INFO) {
  txtlam<float>(FN, N, LAMBDA, NPOS, INFO);
}

}  // namespace gen_common
