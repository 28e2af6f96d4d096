// ktransf: the real triangular 2x2 kernels KHSVD2, KHSVD2T, KHSVD2U, KHSVD2L.
// The block has nonnegative entries; each kernel returns a trigonometric
// left rotation and a trigonometric (equal signs) or hyperbolic (different
// signs) right rotation in tangent form, and the singular values already
// multiplied by 2^-ES.
#include <cmath>

#include "zkg.h"

namespace zkg {

namespace {

// The largest binary64 below 2^512: BIG*BIG + 1 is finite.
constexpr double kBig = 0x1.fffffffffffffp+511;
constexpr double kTanh = 0.75;  // replacement of a too large hyperbolic tangent

inline double pos(double v) { return v > 0 ? v : 0.0; }

// a * B * 2^-ES without a spurious underflow: when 2^-ES would take B below
// the normal range, B goes only down to the lowest normal binade and the rest
// of the power of two is put on a, so the product is rounded once.
inline double split_scale(double a, double B, i32 ES) {
  int e;
  (void)std::frexp(B, &e);
  if (e + 1021 - ES >= 0) return std::ldexp(B, -ES) * a;
  return std::ldexp(B, -1021 - e) * std::ldexp(a, e + 1021 - ES);
}

// The shared first phase: x, y of the normalised block and the tangent tau
// of the left angle.  lower selects the normalisation of KHSVD2L, hyp the
// hyperbolic denominator, neg the negative angle of KHSVD2U.
inline void left_angle(const double *R2, bool lower, bool hyp, bool neg, double &x, double &y,
                       double &tau) {
  if (lower) {
    x = pos(R2[1] / R2[3]);
    y = pos(R2[0] / R2[3]);
  } else {
    x = pos(R2[2] / R2[0]);
    y = pos(R2[3] / R2[0]);
  }
  const double lo = x < y ? x : y;
  const double hi = x > y ? x : y;
  const double num = hi * std::ldexp(lo, 1);
  const double den = hyp ? (y - x) * (y + x) + 1 : (x - y) * (x + y) + 1;
  double t = pos(num / den);
  if (neg)
    t = t < kBig ? -t : -kBig;
  else
    t = t < kBig ? t : kBig;
  tau = t / (std::sqrt(t * t + 1) + 1);
}

inline void put_rot(double *T, double d, double lower_off, double upper_off) {
  T[0] = d;
  T[1] = lower_off;
  T[2] = upper_off;
  T[3] = d;
}

// The hyperbolic tail shared by KHSVD2U (upper) and KHSVD2L (lower).
void hyperbolic(const double *R2, double *SIGMA, double *UR, double *ZR, i32 ES, double TOL,
                i32 &INFO, bool lower) {
  // The diagonal block [[0, 0], [0, d]] (a zero column of the smaller norm
  // beside one of the other sign) needs no rotation; normalising by its zero
  // diagonal entry would give the NaN of 0 * infinity.
  if (!lower && R2[0] == 0 && R2[2] == 0) {
    SIGMA[0] = std::ldexp(R2[0], -ES);
    SIGMA[1] = std::ldexp(R2[3], -ES);
    put_rot(UR, 1.0, 0.0, 0.0);
    put_rot(ZR, 1.0, 0.0, 0.0);
    return;
  }
  double x, y, tau;
  left_angle(R2, lower, true, !lower, x, y, tau);
  const double w = lower ? (-x) + (tau * y) : x + (tau * y);
  if (std::fabs(w) >= 1) {
    INFO = lower ? -11 : -10;
    return;
  }
  const double lim = lower ? w : -w;  // the hyperbolic tangent
  double theta = lim;
  const bool limited = std::fabs(w) >= TOL;
  if (limited) {
    theta = std::copysign(kTanh, lim);
    INFO += kLimited;
  }
  const double sv = std::sqrt(tau * tau + 1);
  const double ch = std::sqrt((-theta) * theta + 1);
  if (std::fabs(w) < TOL) {
    const double B = sv / ch;
    if (lower) {
      SIGMA[0] = split_scale(R2[0], B, ES);
      SIGMA[1] = std::ldexp(R2[3] / B, -ES);
    } else {
      SIGMA[0] = std::ldexp(R2[0] / B, -ES);
      SIGMA[1] = split_scale(R2[3], B, ES);
    }
  }
  put_rot(UR, sv, -tau, tau);
  put_rot(ZR, ch, theta, theta);
}

}  // namespace

void KHSVD2T(const double *R2, double *SIGMA, double *UR, double *ZR, const i32 &ES) {
  double x, y, tau;
  left_angle(R2, false, false, false, x, y, tau);
  const double mu = x + y * tau;
  const double sr = std::sqrt(tau * tau + 1);
  const double su = std::sqrt(mu * mu + 1);
  const double B = su / sr;
  SIGMA[0] = split_scale(R2[0], B, ES);
  SIGMA[1] = std::ldexp(R2[3] / B, -ES);
  put_rot(UR, sr, -tau, tau);
  put_rot(ZR, su, mu, -mu);
}

void KHSVD2U(const double *R2, double *SIGMA, double *UR, double *ZR, const i32 &ES,
             const double &TOL, i32 &INFO) {
  hyperbolic(R2, SIGMA, UR, ZR, ES, TOL, INFO, false);
}

void KHSVD2L(const double *R2, double *SIGMA, double *UR, double *ZR, const i32 &ES,
             const double &TOL, i32 &INFO) {
  hyperbolic(R2, SIGMA, UR, ZR, ES, TOL, INFO, true);
}

void KHSVD2(const double *R2, const i32 *J2, double *SIGMA, double *UR, double *ZR,
            const i32 &ES, const double &TOL, i32 &INFO) {
  if (INFO != 0 && INFO != 1) {
    INFO = -1;
    return;
  }
  if (J2[0] != 1 && J2[0] != -1) {
    INFO = -2;
    return;
  }
  if (J2[1] != 1 && J2[1] != -1) {
    INFO = -3;
    return;
  }
  for (int k = 0; k < 4; ++k)
    if (!(R2[k] >= 0)) {
      INFO = -4 - k;
      return;
    }
  const bool compute = INFO == 1;
  const bool equal = J2[0] == J2[1];
  if (R2[1] == 0) {
    if (!compute) return;
    if (equal)
      KHSVD2T(R2, SIGMA, UR, ZR, ES);
    else
      KHSVD2U(R2, SIGMA, UR, ZR, ES, TOL, INFO);
    return;
  }
  if (R2[2] != 0) {
    INFO = -9;
    return;
  }
  if (equal) {
    INFO = -8;
    return;
  }
  if (compute) KHSVD2L(R2, SIGMA, UR, ZR, ES, TOL, INFO);
}

}  // namespace zkg
