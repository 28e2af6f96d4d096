// ?LJAV2: the hyperbolic 2x2 wrapper of ?TRANA.  See step.h.  The kernel
// clamps |tanh| to the bound given in CH (mode 1: sinh, -1: tanh).  Without a
// clamp the new diagonal entries are th*|A21| + A11 and th*|A21| + A22, one
// fused multiply-add each, with the kernel's tanh th.  With a clamp the block
// is not diagonalised and that formula no longer gives its diagonal; the new
// entries are then the diagonal of H^H A H for the H the rotation routines
// apply, evaluated with error-free products and sums (double-word) and
// rounded once, so that A stays congruent to the input.
#include "kernels.h"
#include "step.h"

namespace tsj {

namespace {

// A double-word value hi + lo, |lo| at most half an ulp of hi.
template <class R> struct dw {
  R hi, lo;
};

// The exact sum of a and b, |a| >= |b| or a = 0.
template <class R> dw<R> fast_sum(R a, R b) {
  const R s = a + b;
  return {s, b - (s - a)};
}

// The exact sum of a and b.
template <class R> dw<R> exact_sum(R a, R b) {
  const R s = a + b, bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// The exact product of a and b (one fma for the error).
template <class R> dw<R> exact_prod(R a, R b) {
  const R p = a * b;
  return {p, fp<R>::fma(a, b, -p)};
}

template <class R> dw<R> operator+(dw<R> x, dw<R> y) {
  const dw<R> s = exact_sum(x.hi, y.hi), t = exact_sum(x.lo, y.lo);
  const dw<R> v = fast_sum(s.hi, s.lo + t.hi);
  return fast_sum(v.hi, t.lo + v.lo);
}

template <class R> dw<R> operator*(dw<R> x, R y) {
  const dw<R> c = exact_prod(x.hi, y);
  return fast_sum(c.hi, fp<R>::fma(x.lo, y, c.lo));
}

template <class R> dw<R> operator*(dw<R> x, dw<R> y) {
  const dw<R> c = exact_prod(x.hi, y.hi);
  const R t = fp<R>::fma(x.hi, y.lo, x.lo * y.lo);
  return fast_sum(c.hi, c.lo + fp<R>::fma(x.lo, y.hi, t));
}

// Rounded once; an overflowed high part stays infinite.
template <class R> R round(dw<R> x) {
  return x.hi - x.hi == 0 ? x.hi + x.lo : x.hi;
}

template <class W> real_t<W> im_(const W &x) {
  if constexpr (is_complex_v<W>) return x.im;
  else return 0;
}

// The diagonal of H^H [[a11, conj(a21)], [a21, a22]] H with
// H = k [[al, conj(be)], [be, al]]: k = 1, al = CH, be = SH in the
// cosine-sine form; k = CH, al = 1, be = the tanh in the cosine-tangent form.
// Entry (1,1) is k^2 (al^2 a11 + 2 al Re(conj(a21) be) + |be|^2 a22); entry
// (2,2) swaps a11 and a22.
template <class W>
void congruent_diagonal(real_t<W> &a11, real_t<W> &a22, const W &a21, real_t<W> ch, const W &sh,
                        bool tangent) {
  using R = real_t<W>;
  const R k = tangent ? ch : R(1), al = tangent ? R(1) : ch;
  const R br = re(sh), bi = im_(sh);
  const dw<R> g = exact_prod(re(a21), br) + exact_prod(im_(a21), bi);
  const dw<R> q = exact_prod(br, br) + exact_prod(bi, bi);
  const dw<R> a2 = exact_prod(al, al), k2 = exact_prod(k, k);
  dw<R> cross = g * al;
  cross = {cross.hi * 2, cross.lo * 2};
  const R d11 = round(k2 * ((a2 * a11 + cross) + q * a22));
  const R d22 = round(k2 * ((a2 * a22 + cross) + q * a11));
  a11 = d11;
  a22 = d22;
}

}  // namespace

template <class W>
void ljav2(real_t<W> &a11, real_t<W> &a22, const W &a21, real_t<W> &ch, W &sh, int &info) {
  using R = real_t<W>;
  int mode = info == 0 ? 1 : -1;
  R th = ch;
  const int r = kern<W>::hv(a11, a22, a21, ch, sh, th, mode);
  if (r < 0) {
    info = r;
    return;
  }
  info = r & 3;
  if (ch == 1 && is_zero(sh)) {
    info |= 4;
    return;
  }
  if (info & 2) {
    congruent_diagonal(a11, a22, a21, ch, sh, info & 1);
    return;
  }
  const R m = modulus(a21);
  a11 = fp<R>::fma(th, m, a11);
  a22 = fp<R>::fma(th, m, a22);
}

#define QZT_LJAV2_INST(W) \
  template void ljav2<W>(real_t<W> &, real_t<W> &, const W &, real_t<W> &, W &, int &);
QZT_TSJ_EACH_W(QZT_LJAV2_INST)

}  // namespace tsj
