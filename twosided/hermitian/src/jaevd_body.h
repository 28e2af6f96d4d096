// jaevd_body.h: the one body of ?JAEVD over the real type R and the pivot
// search (ColumnPivots in the library; the tests also run it with a plain
// scan of every pair).  Indices are 0-based in the code and 1-based in the
// messages.
#ifndef HEIG_JAEVD_BODY_H
#define HEIG_JAEVD_BODY_H

#include <climits>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "jaev2.h"
#include "jaevd.h"
#include "jaevd_pivot.h"
#include "rt.h"

namespace heig {

namespace body {

// The free-form items of a complex entry and of a real.
inline rt::cf64 free_cx(const cx<double> &z) { return {z.re, z.im}; }
inline rt::cf32 free_cx(const cx<float> &z) { return {z.re, z.im}; }

// The message channel of S: -S-1 for S < 0, -S for S > 0, none for 0.
class Messages {
 public:
  explicit Messages(int s) : on_(s != 0), ch_(s < 0 ? -(s + 1) : -s) {}
  bool on() const { return on_; }
  void line(const std::string &text) const {
    if (on_) rt::write_line(ch_, text);
  }

 private:
  bool on_;
  int ch_;
};

template <class R> std::string num(R x) {
  constexpr Layout l = kind<R>::num;
  return rt::fmt_ES(x, l.w, l.d, l.e);
}

// c*z1 + sigma*z2 and c*z1 - sigma*z2: a complex product from four
// rounded real products, c times a complex number from two, and one
// rounded addition or subtraction last in each part (no fused multiply-add;
// GCC's basic-block vectorizer would fuse these products, so a source that
// instantiates the body is compiled without it, see heig.cmake).
template <class R> inline cx<R> mul(const cx<R> &sg, const cx<R> &z) {
  return {sg.re * z.re - sg.im * z.im, sg.re * z.im + sg.im * z.re};
}
template <class R> inline cx<R> conj(const cx<R> &z) { return {z.re, -z.im}; }
template <class R> inline cx<R> cplus(R c, const cx<R> &z1, const cx<R> &sg, const cx<R> &z2) {
  const cx<R> t = mul(sg, z2);
  return {c * z1.re + t.re, c * z1.im + t.im};
}
template <class R> inline cx<R> cminus(R c, const cx<R> &z1, const cx<R> &sg, const cx<R> &z2) {
  const cx<R> t = mul(sg, z2);
  return {c * z1.re - t.re, c * z1.im - t.im};
}

// The running largest finite magnitude of the parts a step writes.
template <class R> struct Written {
  typename fp<R>::bits_t key = 0;
  void add(const cx<R> &z) {
    const auto kr = finite_key(z.re), ki = finite_key(z.im);
    key = key < kr ? kr : key;
    key = key < ki ? ki : key;
  }
  void add(R x) {
    const auto k = finite_key(x);
    key = key < k ? k : key;
  }
};

}  // namespace body

// A pivot of modulus m between the diagonal entries d1 and d2 cannot change
// them: d1 = d2 = d, and d + m and d - m, each rounded once, are both d.
template <class R> inline bool flat_pair(R d1, R d2, R m) {
  return d1 == d2 && d1 + m == d1 && d1 - m == d1;
}
// A subnormal pivot (m > 0 below the smallest normal value).
template <class R> inline bool subnormal_pivot(R m) { return m > 0 && m < fp<R>::norm; }

template <class R, class Search>
void jaevd_body(const int &job, const int &n, cx<R> *a, const int &lda, cx<R> *u,
                const int &ldu, int &s, int &info) {
  using C = cx<R>;
  using body::conj;
  using body::cminus;
  using body::cplus;
  using body::num;
  constexpr R HUGE_ = fp<R>::huge;
  constexpr R TINY = fp<R>::tiny;
  constexpr int T = kind<R>::target;
  constexpr int SW = kind<R>::s_width;

  // 1. Message channel.  2. Argument checks.
  const body::Messages msg(s);
  if (ldu < n) {
    info = -6;
    return;
  }
  if (lda < n) {
    info = -4;
    return;
  }
  if (n < 0) {
    info = -2;
    return;
  }
  if (job < 0 || job > 15) {
    info = -1;
    return;
  }
  // 3. Step limit and the mode of U.
  const int f = info;
  info = 0;
  const int limit = step_limit(f);
  const bool want_u = (job & 1) != 0, lapack = (job & 2) != 0;
  const bool alt_test = (job & 4) != 0, lower = (job & 8) != 0;
  // 4.
  if (n == 0) return;

  const std::ptrdiff_t la = lda, lu = ldu;
  auto A = [a, la](int i, int j) -> C & { return a[i + j * la]; };
  auto U = [u, lu](int i, int j) -> C & { return u[i + j * lu]; };
  auto diag_msg = [&msg](int i, const C &z) {
    if (msg.on()) msg.line((rt::FreeLine() << i + 1 << "," << body::free_cx(z)).str());
  };
  auto finite = [](R x) { return std::fabs(x) <= HUGE_; };

  // 5. Lower-triangle input.
  if (lower && n >= 2)
    for (int j = 0; j < n - 1; ++j)
      for (int i = j + 1; i < n; ++i) A(j, i) = conj(A(i, j));

  // 6. Order 1.
  if (n == 1) {
    C &z = A(0, 0);
    if (z.im != 0) {
      diag_msg(0, z);
      info = -3;
      return;
    }
    z.im = R(0);
    if (want_u) {
      if (f >= 0) {
        U(0, 0) = {R(1), R(0)};
      } else if (!(finite(U(0, 0).re) && finite(U(0, 0).im))) {
        info = -5;
        return;
      }
    }
    s = 0;
    return;
  }

  // 7. Scan: every part finite, diagonal real; EMAX the largest exponent.
  int emax = INT_MIN;
  auto raise = [&emax](R x) {
    if (x != 0) {
      const int e = fp<R>::expo(fp<R>::abs(x));
      emax = e > emax ? e : emax;
    }
  };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      const C &z = A(i, j);
      if (!(finite(z.re) && finite(z.im))) {
        if (msg.on())
          msg.line((rt::FreeLine() << i + 1 << "," << j + 1 << "," << body::free_cx(z)).str());
        info = -3;
        return;
      }
      raise(z.re);
      raise(z.im);
    }
    const C &d = A(j, j);
    if (!(finite(d.re) && d.im == 0)) {
      diag_msg(j, d);
      info = -3;
      return;
    }
    raise(d.re);
  }

  // 8. U: the identity, or a given matrix that must be finite.
  if (want_u) {
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        if (f >= 0) {
          U(i, j) = {R(i == j ? 1 : 0), R(0)};
        } else if (!(finite(U(i, j).re) && finite(U(i, j).im))) {
          info = -5;
          return;
        }
      }
  }

  // 9. Zero matrix.
  if (emax == INT_MIN) {
    msg.line("[INFO] A is a nul-matrix");
    s = 0;
    return;
  }

  // 10. Scaling: the largest part gets the exponent T.
  auto scale_upper = [&](int k) {
    for (int j = 0; j < n; ++j) {
      for (int i = 0; i < j; ++i) {
        C &z = A(i, j);
        if (k != 0) z = {fp<R>::scale(z.re, k), fp<R>::scale(z.im, k)};
      }
      C &d = A(j, j);
      d = {k != 0 ? fp<R>::scale(d.re, k) : d.re, R(0)};
    }
  };
  const int sc = T - emax;
  s = sc;
  msg.line("[INFO] Scaling A by 2**" + rt::fmt_I(sc, SW));
  scale_upper(sc);

  // 11. Census of the strict upper triangle (it only informs).
  if (msg.on()) {
    long long n_re = 0, n_im = 0;
    for (int j = 1; j < n; ++j)
      for (int i = 0; i < j; ++i) {
        n_re += A(i, j).re != 0;
        n_im += A(i, j).im != 0;
      }
    if (n_im == 0 && n_re > 0) msg.line("[INFO] A is real");
    if (n_im == 0 && n_re == 0) msg.line("[INFO] A is diagonal");
    if (n_im > 0 && n_re == 0) msg.line("[INFO] off-diagonal of A is imaginary");
  }

  // 12. Iteration.
  Search search(n, a, la);
  int k = 0;
  for (;;) {
    // a. Step limit.
    if (k >= limit) break;
    // b. Pivot search.  c. Validity.
    int p, q;
    const R m = search.find(p, q);
    if (std::signbit(m) || !(m <= HUGE_)) {
      if (msg.on()) msg.line((rt::FreeLine() << m).str());
      info = -7;
      return;
    }
    C &apq = A(p, q);
    // d. Negligibility.  With either test, two more kinds of pivot are
    //    negligible.  A subnormal pivot (after the scaling some 2^2040, in
    //    binary32 2^248, times below the largest entry): LAPACK's kernel
    //    forms its phase B/|B| with |B| rounded to a few subnormal units, a
    //    rotation that is not unitary.  Clearing it moves each eigenvalue
    //    by at most m, norm-wise negligible, but a pair whose diagonal is
    //    as tiny loses its small eigenvalues.  A pivot between equal
    //    diagonal entries d with d + m and d - m both rounding to d: its
    //    rotation would turn by 45 degrees and leave the diagonal as it
    //    was, so that clusters of equal eigenvalues would pass their weight
    //    around for ever.
    bool negligible;
    if (!alt_test) {
      negligible = m == 0 || (m == TINY && std::fabs(apq.re) == TINY && std::fabs(apq.im) == TINY);
    } else {
      const R r = (m + m) / std::fabs(A(p, p).re - A(q, q).re);
      negligible = !(r > 0);
    }
    negligible = negligible || subnormal_pivot(m) || flat_pair(A(p, p).re, A(q, q).re, m);
    // e.
    ++k;
    // f. Negligible pivot: swap a pair out of order, else clear or stop.
    if (negligible) {
      apq = {R(0), R(0)};
      const R d1 = A(p, p).re, d2 = A(q, q).re;
      if (out_of_order(d1, d2)) {
        msg.line("[INFO] Swapping " + rt::fmt_I(p + 1, 3) + " and " + rt::fmt_I(q + 1, 3));
        A(p, p) = {d2, R(0)};
        A(q, q) = {d1, R(0)};
        for (int i = 0; i < p; ++i) std::swap(A(i, p), A(i, q));
        for (int i = p + 1; i < q; ++i) {
          const C x = A(p, i), y = A(i, q);
          A(p, i) = conj(y);
          A(i, q) = conj(x);
        }
        for (int i = q + 1; i < n; ++i) std::swap(A(p, i), A(q, i));
        if (want_u)
          for (int i = 0; i < n; ++i) std::swap(U(i, p), U(i, q));
        search.changed_pair(p, q);
        continue;
      }
      if (!(m > 0)) break;
      msg.line("[INFO] Clearing A(" + rt::fmt_I(p + 1, 3) + "," + rt::fmt_I(q + 1, 3) + ")");
      search.changed_entry(p, q);
      continue;
    }

    // g. The 2x2 problem: real when Im A(p,q) = 0, else complex.
    const bool real = apq.im == 0;
    R rt1, rt2, c;
    C sg;
    if (real) {
      const R ap = A(p, p).re, b = apq.re, aq = A(q, q).re;
      R sn;
      if (lapack)
        laev2(ap, b, aq, rt1, rt2, c, sn);
      else
        jaev2(ap, b, aq, rt1, rt2, c, sn);
      sg = {sn, R(0)};
    } else {
      const C ap = A(p, p), b = apq, aq = A(q, q);
      if (lapack)
        laev2(ap, b, aq, rt1, rt2, c, sg);
      else
        jaev2(ap, b, aq, rt1, rt2, c, sg);
    }
    // h, i.
    apq = {R(0), R(0)};
    const bool in_order = rt1 >= rt2;
    // j. Trace line.
    if (msg.on()) {
      const std::string sep = ",";
      msg.line(rt::fmt_I(k, 8) + sep + rt::fmt_I(p + 1, 3) + sep + rt::fmt_I(q + 1, 3) + sep +
               num(m) + sep + (in_order ? "T" : "F") + sep + (real ? "T" : "F") + sep +
               num(rt1) + sep + num(rt2) + sep + num(c) + sep + num(sg.re) + sep + num(sg.im));
    }
    // k. The diagonal; a rotation that is the identity on a pair in order
    //    changes nothing else.
    A(p, p) = {in_order ? rt1 : rt2, R(0)};
    A(q, q) = {in_order ? rt2 : rt1, R(0)};
    search.changed_pair(p, q);
    if (in_order && c == 1 && sg.re == 0 && sg.im == 0) continue;

    // l. Rows and columns p and q; out of order the columns of the
    //    rotation are exchanged.
    body::Written<R> big;
    auto put = [&big](C &dst, const C &v) {
      dst = v;
      big.add(v);
    };
    const C sc_ = conj(sg);
    if (in_order) {
      for (int i = 0; i < p; ++i) {
        const C x = A(i, p), y = A(i, q);
        put(A(i, p), cplus(c, x, sg, y));
        put(A(i, q), cminus(c, y, sc_, x));
      }
      for (int i = p + 1; i < q; ++i) {
        const C x = A(p, i), y = A(i, q);
        put(A(p, i), cplus(c, x, sc_, conj(y)));
        put(A(i, q), cminus(c, y, sc_, conj(x)));
      }
      for (int i = q + 1; i < n; ++i) {
        const C x = A(p, i), y = A(q, i);
        put(A(p, i), cplus(c, x, sc_, y));
        put(A(q, i), cminus(c, y, sg, x));
      }
      for (int i = 0; want_u && i < n; ++i) {
        const C x = U(i, p), y = U(i, q);
        U(i, p) = cplus(c, x, sg, y);
        U(i, q) = cminus(c, y, sc_, x);
      }
    } else {
      for (int i = 0; i < p; ++i) {
        const C x = A(i, p), y = A(i, q);
        put(A(i, p), cminus(c, y, sc_, x));
        put(A(i, q), cplus(c, x, sg, y));
      }
      for (int i = p + 1; i < q; ++i) {
        const C x = A(p, i), y = A(i, q);
        put(A(p, i), cminus(c, conj(y), sg, x));
        put(A(i, q), cplus(c, conj(x), sg, y));
      }
      for (int i = q + 1; i < n; ++i) {
        const C x = A(p, i), y = A(q, i);
        put(A(p, i), cminus(c, y, sg, x));
        put(A(q, i), cplus(c, x, sc_, y));
      }
      for (int i = 0; want_u && i < n; ++i) {
        const C x = U(i, p), y = U(i, q);
        U(i, p) = cminus(c, y, sc_, x);
        U(i, q) = cplus(c, x, sg, y);
      }
    }

    // m. Rescaling when a value written in this step has an exponent
    //    above T.
    big.add(rt1);
    big.add(rt2);
    if (big.key != 0) {
      const int t = T - fp<R>::expo(fp<R>::from_bits(big.key));
      if (t < 0) {
        msg.line("[INFO] Rescaling A by 2**" + rt::fmt_I(t, SW));
        scale_upper(t);
        s += t;
        search.changed_all();
      }
    }
  }
  // 13.
  info = k;
  s = -s;
}

}  // namespace heig

#endif  // HEIG_JAEVD_BODY_H
