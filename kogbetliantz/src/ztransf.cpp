// ztransf: the complex 2x2 hyperbolic SVD (ZHSVD2 with ZSCALEA, ZHSVD2T,
// ZHSVD2S), the scaling of the input matrix (ZSCALEG), the tangent-form
// appliers C2A, A2C, C1A, the pair transforms BA, AB and the hyperbolic
// weight ABODNZF2, and the small complex helpers.
//
// Three decisions keep every intermediate of the 2x2 reduction finite for a
// finite block: the block is scaled by a power of two so that its largest
// part lies in [2^1021, 2^1022); moduli are formed with the extended exponent
// range of the x87 format; the real kernels return the singular values
// already unscaled, with a split scaling that avoids a spurious underflow.
#include <cmath>

#include "zkg.h"

namespace zkg {

namespace {

constexpr double kTiny = 0x1p-1074;             // the least subnormal
constexpr double kHuge = 1.7976931348623157e308;  // the largest finite binary64

inline bool is_zero(const zc &z) { return z.re == 0 && z.im == 0; }

// Phase (c, s) of z; trivial when c = 1 and s = 0 exactly.  R is the C
// library's hypotenuse, not crmath's correctly rounded one: this program
// combines moduli and forms phases with the ordinary hypot.
inline void phase(const zc &z, double &R, double &c, double &s) {
  R = std::hypot(z.re, z.im);
  c = std::fabs(z.re) / R;
  c = c < 1 ? c : 1.0;  // also turns the NaN of 0/0 into 1
  c = std::copysign(c, z.re);
  s = R > kTiny ? z.im / R : z.im / kTiny;
}

// The shift d = target - e, where e is the binary exponent of the largest of
// the n parts p (a part a lies in [2^(e-1), 2^e)): 2^d times that part lies
// in [2^(target-1), 2^target).  Zeros count as the least subnormal.
i32 top_shift(const double *p, i64 n, i32 target) {
  i32 d = 2095;
  for (i64 k = 0; k < n; ++k) {
    const double a = std::fabs(p[k]);
    int e;
    (void)std::frexp(a > kTiny ? a : kTiny, &e);
    if (target - e < d) d = target - e;
  }
  return d;
}

// The window of the largest part of the input, [2^-64, 2^448).  Above it
// the sums of squares over two columns of G could overflow.  Below it the
// squares of entries far closer to the rounding level of the largest one
// vanish: their pairs weigh 0, and the steps that clear such pairs, chosen
// without regard to size, multiply.
constexpr i32 kWindowLow = -63, kWindowHigh = 448;

inline bool trivial(double c, double s) { return c == 1 && s == 0; }

// z times conj(c, s).
inline void unphase(zc &z, double c, double s) {
  const double re = c * z.re + s * z.im;
  const double im = (-s) * z.re + c * z.im;
  z.re = re;
  z.im = im;
}

inline void swap(zc &a, zc &b) {
  const zc t = a;
  a = b;
  b = t;
}

// Entry (i, j), 0-based, of a 2x2 block.
inline zc &at(zc *M, int i, int j) { return M[2 * j + i]; }

void identity(zc *M) {
  M[0] = {1, 0};
  M[1] = {0, 0};
  M[2] = {0, 0};
  M[3] = {1, 0};
}

bool is_identity(const zc *M) {
  return M[0].re == 1 && M[0].im == 0 && M[3].re == 1 && M[3].im == 0 && is_zero(M[1]) &&
         is_zero(M[2]);
}

void swap_rows(zc *M) {
  swap(M[0], M[1]);
  swap(M[2], M[3]);
}

void swap_cols(zc *M) {
  swap(M[0], M[2]);
  swap(M[1], M[3]);
}

// The norm of a column: the modulus of its diagonal entry d when the
// off-diagonal entry o is zero, of o when d is zero, else the ordinary
// hypot of the two moduli, the entry of row 1 first.
double col_norm(const zc &d, const zc &o, bool o_first) {
  if (is_zero(o)) return ZMOD(d);
  if (is_zero(d)) return ZMOD(o);
  return o_first ? std::hypot(ZMOD(o), ZMOD(d)) : std::hypot(ZMOD(d), ZMOD(o));
}

// (r1, r2) := ((r1 + t r2) / s, (r2 + (-t) r1) / s), part by part.
inline void rotate(zc &r1, zc &r2, double t, double s) {
  const zc o1 = r1, o2 = r2;
  r1 = {(o1.re + t * o2.re) / s, (o1.im + t * o2.im) / s};
  r2 = {(o2.re + (-t) * o1.re) / s, (o2.im + (-t) * o1.im) / s};
}

// Removes the phase of pivot from row i of A and of U.
void row_unphase(zc *A, zc *U, int i, const zc &pivot, bool whole_row) {
  double R, c, s;
  phase(pivot, R, c, s);
  if (trivial(c, s)) return;
  unphase(at(A, i, 0), c, s);
  if (whole_row) unphase(at(A, i, 1), c, s);
  unphase(at(U, i, 0), c, s);
  unphase(at(U, i, 1), c, s);
}

// Removes the phase of pivot from column j of A and of Z.
void col_unphase(zc *A, zc *Z, int j, const zc &pivot) {
  double R, c, s;
  phase(pivot, R, c, s);
  if (trivial(c, s)) return;
  unphase(at(A, 0, j), c, s);
  unphase(at(A, 1, j), c, s);
  unphase(at(Z, 0, j), c, s);
  unphase(at(Z, 1, j), c, s);
}

// Complex quotient a / b: both parts divided by Re b when Im b = 0, else
// ZZDIV.
inline zc zquot(const zc &a, const zc &b) {
  if (b.im == 0) return {a.re / b.re, a.im / b.re};
  return ZZDIV(a, b);
}

// u + r v, part by part.
inline zc axpy(const zc &u, const zc &r, const zc &v) {
  return {u.re + (r.re * v.re - r.im * v.im), u.im + (r.re * v.im + r.im * v.re)};
}

// c w.
inline zc cmul(const zc &c, const zc &w) {
  return {w.re * c.re + w.im * (-c.im), w.re * c.im + w.im * c.re};
}

// One output of a pair transform in ratio form: out = c (x + r y) when the
// ratio goes on the second input (on_second), else c (r x + y).
struct RatioForm {
  zc c, r;
  bool on_second;
  // diag is the coefficient of the output's own input, off that of the
  // other input; ties go to diag.
  void set(const zc &diag, const zc &off, bool diag_is_x) {
    if (ZMOD(diag) >= ZMOD(off)) {
      c = diag;
      r = zquot(off, diag);
      on_second = diag_is_x;
    } else {
      c = off;
      r = zquot(diag, off);
      on_second = !diag_is_x;
    }
  }
  zc apply(const zc &x, const zc &y) const {
    return cmul(c, on_second ? axpy(x, r, y) : axpy(y, r, x));
  }
};

}  // namespace

double ZMOD(const zc &z) {
  const long double re = z.re, im = z.im;
  return static_cast<double>(std::sqrt(re * re + im * im));
}

void ZPOLAR(const zc &Z, double &R, zc &E) {
  double c, s;
  phase(Z, R, c, s);
  E = {c, s};
}

void ZSCALEA(zc *A2, i32 &ES) {
  const double *p = &A2[0].re;
  for (int k = 0; k < 8; ++k)
    if (!(std::fabs(p[k]) <= kHuge)) {
      ES = -3 - k / 2;
      return;
    }
  ES = top_shift(p, 8, 1022);
  if (ES == 0) return;
  double *q = &A2[0].re;
  for (int k = 0; k < 8; ++k) q[k] = std::ldexp(q[k], ES);
}

void ZSCALEG(const i32 &N, zc *G, const i32 &LDG, i32 &ES) {
  ES = 0;
  if (N <= 0) return;
  const auto column = [&](i32 j) {
    return &G[static_cast<std::size_t>(j) * static_cast<std::size_t>(LDG)].re;
  };
  i32 es = top_shift(column(0), 2 * static_cast<i64>(N), 0);
  for (i32 j = 1; j < N; ++j) {
    const i32 d = top_shift(column(j), 2 * static_cast<i64>(N), 0);
    if (d < es) es = d;
  }
  // -es is the binary exponent e of the largest part, which lies in
  // [2^(e-1), 2^e); inside the window G keeps its bytes.
  if (-es >= kWindowLow && -es <= kWindowHigh) return;
  ES = es;
  for (i32 j = 0; j < N; ++j) {
    double *p = column(j);
    for (i64 k = 0; k < 2 * static_cast<i64>(N); ++k) p[k] = std::ldexp(p[k], es);
  }
}

void ZHSVD2T(zc *A2, const i32 *J2, zc *U2, zc *Z2, i32 &INFO) {
  zc &a11 = A2[0], &a21 = A2[1], &a12 = A2[2], &a22 = A2[3];
  // 1. column norms
  const double nrm1 = col_norm(a11, a21, false), nrm2 = col_norm(a22, a12, true);
  const bool diag = is_zero(a21) && is_zero(a12);
  const bool equal = J2[0] == J2[1];
  // 2. the longer column first
  const bool swapped = nrm1 < nrm2;
  const double nrmmax = swapped ? nrm2 : nrm1;
  if (swapped) {
    swap_cols(A2);
    if (equal) swap_cols(Z2);
  }
  // 3. column 1 real and nonnegative
  row_unphase(A2, U2, 0, a11, true);
  row_unphase(A2, U2, 1, a21, true);
  // 4. the larger entry of column 1 on top
  if (a11.re < a21.re) {
    swap_rows(A2);
    swap_rows(U2);
  }
  // 5. the rotation that zeroes A2(2,1)
  if (!diag) {
    const double t = a21.re / a11.re;
    const double s = std::sqrt(t * t + 1);
    for (int j = 0; j < 2; ++j) rotate(at(U2, 0, j), at(U2, 1, j), t, s);
    rotate(a12, a22, t, s);
  }
  // 6. column 1 set to its norm and an exact zero
  a11 = {nrmmax, 0};
  a21 = {0, 0};
  // 7. the triangle real and nonnegative
  if (!equal && swapped) {
    swap_rows(U2);
    const zc old22 = a22, old12 = a12;
    a11 = old22;
    a21 = old12;
    a12 = {0, 0};
    a22 = {nrmmax, 0};
    col_unphase(A2, Z2, 0, a21);
    row_unphase(A2, U2, 0, a11, false);
  } else {
    col_unphase(A2, Z2, 1, a12);
    double R, c, s;
    phase(a22, R, c, s);
    if (!trivial(c, s)) {
      unphase(a22, c, s);
      unphase(at(U2, 1, 0), c, s);
      unphase(at(U2, 1, 1), c, s);
    }
  }
  INFO = diag ? 0 : 1;
}

bool ZHSVD2_LOWER(const zc *A2, const i32 *J2) {
  zc B2[4] = {A2[0], A2[1], A2[2], A2[3]};
  i32 es;
  ZSCALEA(B2, es);
  if (es < -2 || J2[0] == J2[1]) return false;
  return col_norm(B2[0], B2[1], false) < col_norm(B2[3], B2[2], true);
}

void ZHSVD2S(zc *A2, const i32 *J2, zc *U2, zc *Z2, i32 &INFO) {
  const i32 s = J2[0] + J2[1];
  if ((s == 2 && A2[0].re < A2[3].re) || (s == -2 && A2[3].re < A2[0].re)) {
    swap_rows(U2);
    swap(A2[0], A2[3]);
    swap_cols(Z2);
  }
  if (!(INFO & kLimited)) {
    A2[1] = {0, 0};
    A2[2] = {0, 0};
  }
  if (!is_identity(U2)) INFO += kLeft;
  if (!is_identity(Z2)) INFO += kRight;
}

void ZHSVD2(zc *A2, const i32 *J2, zc *U2, zc *Z2, const double &TOL, i32 &INFO) {
  if (J2[0] != 1 && J2[0] != -1) {
    INFO = -1;
    return;
  }
  if (J2[1] != 1 && J2[1] != -1) {
    INFO = -2;
    return;
  }
  INFO = 0;
  i32 es;
  ZSCALEA(A2, es);
  if (es < -2) {
    INFO = es;
    return;
  }
  identity(U2);
  identity(Z2);
  ZHSVD2T(A2, J2, U2, Z2, INFO);
  if (INFO == 0) {
    double d1 = A2[0].re, d2 = A2[3].re;
    if (es != 0) {
      d1 = std::ldexp(d1, -es);
      d2 = std::ldexp(d2, -es);
    }
    A2[0] = {d1, 0};
    A2[3] = {d2, 0};
  } else {
    const double R2[4] = {A2[0].re, A2[1].re, A2[2].re, A2[3].re};
    double sigma[2], ur[4], zr[4];
    INFO = 1;
    KHSVD2(R2, J2, sigma, ur, zr, es, TOL, INFO);
    if (INFO < 0) return;
    C2A(ur, U2);
    A2C(Z2, zr);
    if (INFO & kLimited) {
      if (es != 0) {
        double *p = &A2[0].re;
        for (int k = 0; k < 8; ++k) p[k] = std::ldexp(p[k], -es);
      }
      C2A(ur, A2);
      A2C(A2, zr);
    } else {
      A2[0] = {sigma[0], 0};
      A2[3] = {sigma[1], 0};
    }
  }
  ZHSVD2S(A2, J2, U2, Z2, INFO);
}

void C2A(const double *T, zc *M) {
  for (int j = 0; j < 2; ++j) C1A(T, M + 2 * j);
}

void C1A(const double *T, zc *V) {
  const zc m1 = V[0], m2 = V[1];
  V[0] = {(m1.re + T[2] * m2.re) / T[0], (m1.im + T[2] * m2.im) / T[0]};
  V[1] = {(m2.re + T[1] * m1.re) / T[3], (m2.im + T[1] * m1.im) / T[3]};
}

void A2C(zc *M, const double *T) {
  for (int i = 0; i < 2; ++i) {
    const zc m1 = M[i], m2 = M[2 + i];
    M[i] = {(m1.re + T[1] * m2.re) / T[0], (m1.im + T[1] * m2.im) / T[0]};
    M[2 + i] = {(m2.re + T[2] * m1.re) / T[3], (m2.im + T[2] * m1.im) / T[3]};
  }
}

double DASUM4(const double &a, const double &b, const double &c, const double &d) {
  const double A = std::fabs(a), B = std::fabs(b), C = std::fabs(c), D = std::fabs(d);
  double l1, h1, l2, h2, s1, s2, s3, s4, m1, m2;
  if (A <= B) l1 = A, h1 = B; else l1 = B, h1 = A;
  if (C <= D) l2 = C, h2 = D; else l2 = D, h2 = C;
  if (l1 <= l2) s1 = l1, m1 = l2; else s1 = l2, m1 = l1;
  if (h1 <= h2) m2 = h1, s4 = h2; else m2 = h2, s4 = h1;
  if (m1 <= m2) s2 = m1, s3 = m2; else s2 = m2, s3 = m1;
  return s4 * s4 + (s3 * s3 + (s2 * s2 + s1 * s1));
}

void UH2(zc *A2) {
  const zc a21 = A2[1], a12 = A2[2];
  A2[0].im = -A2[0].im;
  A2[3].im = -A2[3].im;
  A2[1] = {a12.re, -a12.im};
  A2[2] = {a21.re, -a21.im};
}

void JZHJ2(zc *A2, const i32 *J2) {
  UH2(A2);
  for (int k = 0; k < 2; ++k)
    if (J2[k] == -1) {
      A2[1] = {-A2[1].re, -A2[1].im};
      A2[2] = {-A2[2].re, -A2[2].im};
    }
}

zc ZDFMA(const double &d, const zc &x, const zc &y) { return {d * x.re + y.re, d * x.im + y.im}; }

zc ZJFMA(const double &d, const zc &x, const zc &y) {
  return {(-d) * x.im + y.re, d * x.re + y.im};
}

zc ZZFMA(const zc &w, const zc &x, const zc &y) {
  return {w.re * x.re + ((-w.im) * x.im + y.re), w.re * x.im + (w.im * x.re + y.im)};
}

zc ZFMA(const zc &w, const zc &x, const zc &y) {
  if (w.im == 0) return ZDFMA(w.re, x, y);
  if (w.re == 0) return ZJFMA(w.im, x, y);
  return ZZFMA(w, x, y);
}

zc ZZMUL(const zc &w, const zc &x) {
  return {w.re * x.re + w.im * (-x.im), w.im * x.re + w.re * x.im};
}

zc ZDDIV(const zc &x, const double &d) { return {x.re / d, x.im / d}; }

zc ZZDIV(const zc &x, const zc &w) {
  const double h = ZMOD(w);
  const double c = w.re / h, s = (-w.im) / h;
  return {(c * x.re + s * (-x.im)) / h, (c * x.im + s * x.re) / h};
}

void BA(const zc *T2, const i32 &N, zc *X, zc *Y, const i32 &LDX) {
  RatioForm r1, r2;
  r1.set(T2[0], T2[2], true);   // row 1: t11 x + t12 y
  r2.set(T2[3], T2[1], false);  // row 2: t21 x + t22 y
  const std::size_t ld = static_cast<std::size_t>(LDX);
  for (i64 k = 0; k < N; ++k) {
    zc &x = X[static_cast<std::size_t>(k) * ld], &y = Y[static_cast<std::size_t>(k) * ld];
    const zc xo = x, yo = y;
    x = r1.apply(xo, yo);
    y = r2.apply(xo, yo);
  }
}

void AB(const zc *T2, const i32 &N, zc *X, zc *Y) {
  RatioForm r1, r2;
  r1.set(T2[0], T2[1], true);   // column 1: x t11 + y t21
  r2.set(T2[3], T2[2], false);  // column 2: x t12 + y t22
  for (i64 k = 0; k < N; ++k) {
    const zc xo = X[k], yo = Y[k];
    X[k] = r1.apply(xo, yo);
    Y[k] = r2.apply(xo, yo);
  }
}

double ABODNZF2(const zc *T2, const i32 &N, const zc *X, const zc *Y, const zc &A21,
                const zc &A12, const i32 &P, const i32 &Q) {
  RatioForm r1, r2;
  r1.set(T2[0], T2[1], true);
  r2.set(T2[3], T2[2], false);
  const zc a = X[Q - 1], b = Y[P - 1];
  const double t1 = (a.re - A21.re) * (a.re + A21.re);
  const double t2 = (a.im - A21.im) * (a.im + A21.im);
  const double t3 = (b.re - A12.re) * (b.re + A12.re);
  const double t4 = (b.im - A12.im) * (b.im + A12.im);
  double S = t4 + ((t2 + (0 + t1)) + t3);
  for (i64 i = 1; i <= N; ++i) {
    if (i == P || i == Q) continue;
    const zc x = X[i - 1], y = Y[i - 1];
    const double mx = ZMOD(x), my = ZMOD(y);
    const double mx1 = ZMOD(r1.apply(x, y)), my1 = ZMOD(r2.apply(x, y));
    S = (my - my1) * (my + my1) + (S + (mx - mx1) * (mx + mx1));
  }
  return S;
}

}  // namespace zkg
