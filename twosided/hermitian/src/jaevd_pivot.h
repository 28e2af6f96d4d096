// jaevd_pivot.h: the pivot search of ?JAEVD: the entry of the strict upper
// triangle of largest modulus, with the tie rule of the plain scan.
//
// The plain scan visits q = 2..N and, inside, p = 1..q-1, and takes (p, q)
// when |A(p,q)| > m, or when |A(p,q)| = m and the pair is out of order
// (A(p,p) < A(q,q), or -0 before +0).  So among the pairs of the largest
// modulus M the last one out of order wins, else the first one; a NaN
// modulus is never taken.  That rule folds column by column: a column's
// summary (its largest modulus, the first row that has it, the last row
// that has it and is out of order) decides what the scan does in that
// column from any state.  ColumnPivots keeps the summaries and, after a
// step, recomputes only what the step touched; the fold over the N
// summaries then gives the pair the plain scan gives, at O(N) cost a step
// instead of O(N^2) moduli.
//
// A summary depends only on the entries whose modulus equals the column's
// largest one, so the correctly rounded modulus is formed only for the
// entries that may reach it (Filter).
#ifndef HEIG_JAEVD_PIVOT_H
#define HEIG_JAEVD_PIVOT_H

#include <cfenv>
#include <cstddef>
#include <limits>
#include <memory>

#include "heig_kind.h"

namespace heig {

// The pair's diagonal entries d1 = Re A(p,p), d2 = Re A(q,q) are out of
// order: d1 < d2, or d1 = -0 and d2 = +0.
template <class R> inline bool out_of_order(R d1, R d2) {
  return d1 < d2 || (d1 == 0 && d2 == 0 && std::signbit(d1) && !std::signbit(d2));
}

// |z| of an entry: the correctly rounded hypotenuse of |Re z| and |Im z|.
template <class R> inline R modulus(const cx<R> &z) {
  return fp<R>::hypot(fp<R>::abs(z.re), fp<R>::abs(z.im));
}

// The filter in front of the modulus.  sq(z) is (Re z c)^2 + (Im z c)^2
// in binary64, c = square_scale: |z|^2 c^2 within a relative 2^-52 and an
// absolute 2^-1073 (binary32 parts: within a relative 2^-53).  Where the
// largest square t of a column is at least square_floor, the absolute
// error is below 2^-170 t, so sq(z) < t (1 - 2^-(p-3)), p the precision
// of R, gives |z| < |z*| (1 - 2^-(p-1)), z* the entry of square t: |z| lies
// below the rounding boundary under the rounded modulus of z*, rounds to a
// smaller modulus, cannot tie with the column's largest, and is passed
// over.  So are entries below M^2 c^2 (1 - 2^-(p-3)) for a modulus M.
//
// The squares may overflow or underflow: they are formed inside a Guard,
// which discards the IEEE flags they raise, so the search raises exactly
// the flags of the plain scan.  Entries whose modulus may be subnormal keep
// their exact modulus (the plain scan forms it, and it may raise the
// underflow flag), and so do entries with a NaN or infinite square.
template <class R> struct Filter {
  static constexpr int p = std::numeric_limits<R>::digits;
  static constexpr double c = kind<R>::square_scale;
  static constexpr double keep = 1 - 1.0 / double(1ull << (p - 3));
  using bits = typename fp<R>::bits_t;
  // The encoding of 2^(emin+1), emin the exponent of the smallest normal.
  static constexpr bits small = std::bit_cast<bits>(R(4) * std::numeric_limits<R>::min());

  static double sq(const cx<R> &z) {
    const double x = double(z.re) * c, y = double(z.im) * c;
    return x * x + y * y;
  }
  // The threshold under which squares are passed over, for the largest
  // square t of a column (-1: none passed over).
  static double below(double t) { return t >= kind<R>::square_floor ? t * keep : -1; }
  // Both parts below 2^(emin+1) and not both zero: the modulus may be
  // subnormal.  On the encodings, no flag.
  static bool tiny(const cx<R> &z) {
    constexpr bits mag = ~fp<R>::sign_bit;
    const bits r = fp<R>::bits(z.re) & mag, i = fp<R>::bits(z.im) & mag;
    return r < small && i < small && (r | i) != 0;
  }
  // The exact modulus is needed: a square not below t, or a tiny entry.
  static bool exact(double s, double t, const cx<R> &z) { return !(s < t) || tiny(z); }

  // Keeps the IEEE flags as they were at construction.
  class Guard {
   public:
    Guard() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
    ~Guard() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

   private:
    std::fexcept_t saved_;
  };
};

// Indices are 0-based here.  The search reads A when find() is called:
// the changes reported since the previous find() are applied then, so
// that only moduli of entries that exist at a pivot search are formed.
template <class R>
class ColumnPivots {
  using F = Filter<R>;

 public:
  ColumnPivots(int n, const cx<R> *a, std::ptrdiff_t lda)
      : n_(n), a_(a), lda_(lda), max_(new R[n]), first_(new int[n]), last_(new int[n]),
        col_(new double[n]), colq_(new double[n]), row_(new double[n]), rowq_(new double[n]),
        thr_(new double[n]) {}

  // Rows and columns p and q, the diagonal entries at p and q among them.
  void changed_pair(int p, int q) { note(kPair, p, q); }
  // The entry (p, q) alone.
  void changed_entry(int p, int q) { note(kEntry, p, q); }
  // Every entry.
  void changed_all() { pend_ = kAll; }

  // The pivot (p, q) and its modulus; -1 when no pair is chosen.
  R find(int &p, int &q) {
    refresh();
    R m = R(-1);
    p = q = -1;
    for (int j = 1; j < n_; ++j) {
      const int f = first_[j];
      if (f < 0) continue;
      const R mj = max_[j];
      if (mj > m) {
        m = mj;
        p = last_[j] >= 0 ? last_[j] : f;
        q = j;
      } else if (mj == m && last_[j] >= 0) {
        p = last_[j];
        q = j;
      }
    }
    return m;
  }

 private:
  enum Pending { kNone, kPair, kEntry, kAll };

  const cx<R> &at(int i, int j) const { return a_[i + static_cast<std::ptrdiff_t>(j) * lda_]; }
  R diag(int i) const { return at(i, i).re; }

  void note(Pending k, int p, int q) {
    pend_ = pend_ == kNone ? k : kAll;  // more than one change: recompute all
    p_ = p;
    q_ = q;
  }

  // The squares of rows 0..j-1 of column j into s; their largest.  Inside
  // a Guard.
  double squares(int j, double *s) const {
    double top = -1;
    const cx<R> *c = a_ + static_cast<std::ptrdiff_t>(j) * lda_;
    for (int i = 0; i < j; ++i) {
      s[i] = F::sq(c[i]);
      top = s[i] > top ? s[i] : top;
    }
    return top;
  }

  // Column j from scratch, with the squares s of its rows and their
  // threshold t: the plain scan of its rows from m = -1, over the rows that
  // may hold its largest modulus.
  void scan(int j, const double *s, double t) {
    R m = R(-1);
    int f = -1, l = -1;
    const R dj = diag(j);
    for (int i = 0; i < j; ++i) {
      const cx<R> &z = at(i, j);
      if (!F::exact(s[i], t, z)) continue;
      const R w = modulus(z);
      if (w > m) {
        m = w;
        f = i;
        l = out_of_order(diag(i), dj) ? i : -1;
      } else if (w == m && out_of_order(diag(i), dj)) {
        l = i;
      }
    }
    max_[j] = m;
    first_[j] = f;
    last_[j] = l;
  }
  void scan(int j) {
    double t;
    {
      const typename F::Guard g;
      t = F::below(squares(j, col_.get()));
    }
    scan(j, col_.get(), t);
  }

  // Row r of column j, of square s, has a new value or a new diagonal
  // entry; the column's summary did not depend on row r, and t is the
  // threshold of its largest modulus.
  void insert(int r, int j, double s, double t) {
    const cx<R> &z = at(r, j);
    if (first_[j] >= 0 && !F::exact(s, t, z)) return;
    const R w = modulus(z);
    if (w > max_[j]) {
      max_[j] = w;
      first_[j] = r;
      last_[j] = out_of_order(diag(r), diag(j)) ? r : -1;
    } else if (w == max_[j]) {
      if (r < first_[j]) first_[j] = r;
      if (r > last_[j] && out_of_order(diag(r), diag(j))) last_[j] = r;
    }
  }

  bool depends(int j, int r) const { return first_[j] == r || last_[j] == r; }

  // Columns p and q whole; in every further column right of p the rows p
  // and (right of q) q.  A summary that named a changed row is rebuilt, any
  // other takes the changed rows in.
  void refresh_pair(int p, int q) {
    double tp, tq;
    {
      const typename F::Guard g;
      tp = F::below(squares(p, col_.get()));
      tq = F::below(squares(q, colq_.get()));
      for (int j = p + 1; j < n_; ++j) {
        if (j == q) continue;
        row_[j] = F::sq(at(p, j));
        if (j > q) rowq_[j] = F::sq(at(q, j));
        const double mj = double(max_[j]) * F::c;
        thr_[j] = F::below(mj * mj);
      }
    }
    scan(p, col_.get(), tp);
    scan(q, colq_.get(), tq);
    for (int j = p + 1; j < n_; ++j) {
      if (j == q) continue;
      const bool has_q = j > q;
      if (depends(j, p) || (has_q && depends(j, q))) {
        scan(j);
      } else {
        insert(p, j, row_[j], thr_[j]);
        if (has_q) insert(q, j, rowq_[j], thr_[j]);
      }
    }
  }

  void refresh() {
    switch (pend_) {
      case kNone:
        break;
      case kAll:
        for (int j = 0; j < n_; ++j) scan(j);
        break;
      case kEntry:
        scan(q_);
        break;
      case kPair:
        refresh_pair(p_, q_);
        break;
    }
    pend_ = kNone;
  }

  int n_;
  const cx<R> *a_;
  std::ptrdiff_t lda_;
  std::unique_ptr<R[]> max_;                  // the summaries
  std::unique_ptr<int[]> first_, last_;
  std::unique_ptr<double[]> col_, colq_, row_, rowq_, thr_;  // squares, thresholds
  Pending pend_ = kAll;
  int p_ = 0, q_ = 0;
};

}  // namespace heig

#endif  // HEIG_JAEVD_PIVOT_H
