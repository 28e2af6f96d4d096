// postx.cpp: the sweep-dump post-processors.
#include "postx.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "crmath.h"
#include "dataset/sets.h"
#include "qzt/cx.h"
#include "q128.h"
#include "qzt/fp.h"
#include "rt.h"

namespace tools {

namespace {

using quad = __float128;

// What each dump element brings: the work precision W of the measures
// (its correctly rounded hypotenuse and magnitude from qzt::fp<W>; binary128
// as crmath's value type), the square root of 2 in W, and the ESw.dEe field
// of the element's precision (dumps, split files and measures alike).
template <class E>
struct Post;
template <>
struct Post<float> {
  using W = double;
  static W root2() { return 1.4142135623730951; }
  static constexpr int w = 16, d = 9, e = 2;
};
template <>
struct Post<double> {
  using W = crq::q128;
  static W root2() { return cr_sqrtq(2); }
  static constexpr int w = 25, d = 17, e = 3;
};
template <>
struct Post<quad> {
  using W = crq::q128;
  static W root2() { return 1.41421356237309504880168872420969807857Q; }  // nearest to root 2
  static constexpr int w = 45, d = 36, e = 4;
};

template <class T>
struct Elem {  // real dump elements
  using R = T;
};
template <class R_>
struct Elem<qzt::cx<R_>> {
  using R = R_;
};

// The formatted field of a measure, binary128 ones as __float128 (same bits).
inline double printable(double v) { return v; }
inline quad printable(crq::q128 v) { return quad(v); }
template <class R>
std::string field(typename Post<R>::W v, int extra = 0) {
  return rt::fmt_ES(printable(v), Post<R>::w + extra, Post<R>::d, Post<R>::e);
}

// One value of a dump row.
template <class T>
T next_value(rt::ListRead &rd) { return rd.next<T>(); }
template <>
qzt::cx<double> next_value<qzt::cx<double>>(rt::ListRead &rd) {
  const rt::cf64 z = rd.next<rt::cf64>();
  return {z.re, z.im};
}
template <>
qzt::cx<quad> next_value<qzt::cx<quad>>(rt::ListRead &rd) {
  const rt::cf128 z = rd.next<rt::cf128>();
  return {z.re, z.im};
}

struct Run {
  std::int64_t n;  // the order, |N|
  int sweeps;
  char letter;     // upper case for a negative N
};

// "<letter><order, 3 digits><sep><sweep, 2 digits>.txt"; asterisks where a
// number does not fit (such a name is never opened).
std::string dump_name(const Run &run, char sep, int s) {
  return std::string(1, run.letter) + rt::fmt_I(run.n, 3, 3) + sep + rt::fmt_I(s, 2, 2) + ".txt";
}

bool name_fits(const Run &run, int s) { return run.n <= 999 && s <= 99; }

// Argument i as an integer, read from its first 11 characters.
std::int32_t int_arg(int i) {
  char buf[11];
  rt::get_arg(i, buf, sizeof buf);
  return rt::read_i32(std::string_view(buf, sizeof buf));
}

Run start(char letter, const char *usage) {
  if (rt::arg_count() != 2) rt::stop(usage);
  const std::int32_t n = int_arg(1);
  if (n == 0) rt::stop("N");
  Run run;
  run.n = n < 0 ? -std::int64_t(n) : std::int64_t(n);
  run.letter = n < 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter))) : letter;
  run.sweeps = int_arg(2);
  if (run.sweeps < 1) rt::stop("S");
  return run;
}

// Reads the dump of sweep s with separator sep into d (row i of the file
// into row i of the column-major array), one list-directed read per row.
template <class T>
void read_dump(const Run &run, char sep, int s, const char *open_label, const char *close_label,
               T *d) {
  if (!name_fits(run, s)) rt::stop(open_label);
  int u = 0;
  if (rt::open_text(dump_name(run, sep, s), rt::Status::old_file, rt::Action::read, u) != 0)
    rt::stop(open_label);
  const std::int64_t n = run.n;
  for (std::int64_t i = 0; i < n; ++i) {
    rt::ListRead rd(u);
    for (std::int64_t j = 0; j < n; ++j) d[i + j * n] = next_value<T>(rd);
  }
  if (rt::close_unit(u) != 0) rt::stop(close_label);
}

// Real split: the diagonal and upper triangle of the dump d move into the
// symmetric matrix m and are zeroed in d, which keeps the tangents.
template <class E>
void split(std::int64_t n, E *d, E *m) {
  for (std::int64_t j = 0; j < n; ++j)
    for (std::int64_t i = 0; i <= j; ++i) {
      m[i + j * n] = d[i + j * n];
      d[i + j * n] = E(0);
    }
  for (std::int64_t j = 1; j < n; ++j)
    for (std::int64_t i = 0; i < j; ++i) m[j + i * n] = m[i + j * n];
}

// Complex split: the upper triangle of the dump d into the Hermitian matrix
// m, the diagonal's real parts with zero imaginary parts; in d, above the
// diagonal, the pair (modulus, quotient) of the tangent at the mirrored
// position, rounded to the element precision; zero on d's diagonal.
template <class R>
void split(std::int64_t n, qzt::cx<R> *d, qzt::cx<R> *m) {
  using P = Post<R>;
  using W = typename P::W;
  for (std::int64_t j = 0; j < n; ++j) {
    for (std::int64_t i = 0; i < j; ++i) {
      m[i + j * n] = d[i + j * n];
      const qzt::cx<R> t = d[j + i * n];
      const W mod = qzt::fp<W>::hypot(W(t.re), W(t.im));
      W q = W(t.im);
      if (q != 0) q = W(t.im) / W(t.re);
      d[i + j * n] = {R(mod), R(q)};
    }
    m[j + j * n] = {d[j + j * n].re, R(0)};
    d[j + j * n] = {R(0), R(0)};
  }
}

// The reference matrix's lower triangle: conjugates of the upper one.
template <class R>
void conj_lower(std::int64_t n, qzt::cx<R> *m) {
  for (std::int64_t j = 1; j < n; ++j)
    for (std::int64_t i = 0; i < j; ++i) m[j + i * n] = {m[i + j * n].re, -m[i + j * n].im};
}

// A tangent split file: row i of sp, the first entry in ESw.dEe, every
// further one a character wider.
template <class R>
void write_split(const Run &run, char sep, int s, const char *open_label, const char *close_label,
                 const R *sp) {
  int u = 0;
  if (rt::open_text(dump_name(run, sep, s), rt::Status::replace, rt::Action::write, u) != 0)
    rt::stop(open_label);
  const std::int64_t n = run.n;
  std::string line;
  for (std::int64_t i = 0; i < n; ++i) {
    line = field<R>(sp[i]);
    for (std::int64_t j = 1; j < n; ++j) line += field<R>(sp[i + j * n], 1);
    rt::write_line(u, line);
  }
  if (rt::close_unit(u) != 0) rt::stop(close_label);
}

// Magnitudes in the work precision: |x| of a real entry (signed; the
// hypotenuse takes its magnitude) or |z| of a complex one.
template <class R>
typename Post<R>::W mag(R x) { return typename Post<R>::W(x); }
template <class R>
typename Post<R>::W mag(qzt::cx<R> z) {
  using W = typename Post<R>::W;
  return qzt::fp<W>::hypot(W(z.re), W(z.im));
}
template <class R>
typename Post<R>::W diff(R a, R b) {
  using W = typename Post<R>::W;
  return W(a) - W(b);
}
template <class R>
typename Post<R>::W diff(qzt::cx<R> a, qzt::cx<R> b) {
  using W = typename Post<R>::W;
  return qzt::fp<W>::hypot(W(a.re) - W(b.re), W(a.im) - W(b.im));
}
template <class R>
R real_part(R x) { return x; }
template <class R>
R real_part(qzt::cx<R> z) { return z.re; }

// The matrix measure: the Frobenius norm of ref - cmp over that of ref,
// whose strictly upper part counts twice (a factor root 2) and diagonal
// once; 0 when the two are equal.
template <class T>
auto matrix_measure(std::int64_t n, const T *ref, const T *cmp) {
  using R = typename Elem<T>::R;
  using P = Post<R>;
  using W = typename P::W;
  W h = 0;
  for (std::int64_t k = 0; k < n * n; ++k) h = qzt::fp<W>::hypot(h, diff(ref[k], cmp[k]));
  if (h != 0) {
    W f = 0;
    for (std::int64_t k = 1; k < n; ++k)
      for (std::int64_t l = 0; l < k; ++l) f = qzt::fp<W>::hypot(f, mag(ref[l + k * n]));
    f = f * P::root2();
    for (std::int64_t i = 0; i < n; ++i) f = qzt::fp<W>::hypot(f, W(real_part(ref[i + i * n])));
    h = h / f;
  }
  return h;
}

// A candidate replaces the maximum only when greater (false for NaN).
template <class W>
void take_max(W &mx, W r) {
  if (r > mx) mx = r;
}

template <class E>
void sweep(const Run &run, int s, E *tr, E *mr, E *tc, E *mc) {
  using P = Post<E>;
  using W = typename P::W;
  const std::int64_t n = run.n;
  read_dump(run, '_', s, "OPEN(1)", "CLOSE(1)", tr);
  split(n, tr, mr);
  read_dump(run, '-', s, "OPEN(3)", "CLOSE(3)", tc);
  split(n, tc, mc);
  W mx = 0;
  for (std::int64_t j = 0; j + 1 < n; ++j)
    for (std::int64_t i = j + 1; i < n; ++i) {
      const E a = tr[i + j * n], b = tc[i + j * n];
      W r = qzt::fp<W>::abs(W(a) - W(b));
      if (r != 0) r = r / qzt::fp<W>::abs(W(a));
      take_max(mx, r);
    }
  rt::write(6, rt::fmt_I(s, 2) + "," + field<E>(mx) + ",");
  rt::flush(6);
  rt::write_line(6, field<E>(matrix_measure(n, mr, mc)));
}

// One side (reference or compared) of a complex sweep: the dump read and
// split, its split file written, the matrix made Hermitian.
template <class R>
void side(const Run &run, int s, bool ref, qzt::cx<R> *t, qzt::cx<R> *m, R *sp) {
  const std::int64_t n = run.n;
  read_dump(run, ref ? '_' : '-', s, ref ? "OPEN(1)" : "OPEN(3)", ref ? "CLOSE(1)" : "CLOSE(3)", t);
  split(n, t, m);
  for (std::int64_t j = 1; j < n; ++j)
    for (std::int64_t i = 0; i < j; ++i) {
      sp[i + j * n] = t[i + j * n].im;
      sp[j + i * n] = t[i + j * n].re;
    }
  write_split(run, ref ? 's' : 'm', s, ref ? "OPEN(s)" : "OPEN(m)", ref ? "CLOSE(s)" : "CLOSE(m)",
              sp);
  conj_lower(n, m);
}

template <class R>
void sweep(const Run &run, int s, qzt::cx<R> *tr, qzt::cx<R> *mr, qzt::cx<R> *tc, qzt::cx<R> *mc,
           R *sp) {
  using P = Post<R>;
  using W = typename P::W;
  const std::int64_t n = run.n;
  side(run, s, true, tr, mr, sp);
  side(run, s, false, tc, mc, sp);
  W mx = 0;
  for (std::int64_t k = 0; k + 1 < n; ++k)
    for (std::int64_t l = k + 1; l < n; ++l) {
      const qzt::cx<R> a = tr[l + k * n];
      W r = diff(a, tc[l + k * n]);
      if (r != 0) r = r / mag(a);
      take_max(mx, r);
    }
  rt::write(6, rt::fmt_I(s, 2) + "," + field<R>(mx) + ",");
  rt::flush(6);
  // The moduli (re) and the quotients (im) above the diagonal, as stored.
  for (const bool quotient : {false, true}) {
    mx = 0;
    for (std::int64_t j = 1; j < n; ++j)
      for (std::int64_t i = 0; i < j; ++i) {
        const qzt::cx<R> a = tr[i + j * n], b = tc[i + j * n];
        const W x = W(quotient ? a.im : a.re), y = W(quotient ? b.im : b.re);
        W r = x - y;
        if (r != 0) r = qzt::fp<W>::abs(r / x);
        take_max(mx, r);
      }
    rt::write(6, field<R>(mx) + ",");
    rt::flush(6);
  }
  rt::write_line(6, field<R>(matrix_measure(n, mr, mc)));
}

}  // namespace

template <class T>
int postx(char letter, const char *usage) {
  using R = typename Elem<T>::R;
  constexpr bool complex = !std::is_same_v<T, R>;
  const Run run = start(letter, usage);
  const char *const header =
      complex ? "\"SWEEP\", \"maxRE(eTAN[H])\", \"maxRE|eTAN[H]|\", \"maxRE(tan)\", \"maxRE(A)\""
              : "\"SWEEP\", \"maxRE(TAN[H])\", \"maxRE(A)\"";
  // No dump of an order above 999 exists or can be named: the header, then
  // the stop of the first open, without the arrays of such an order.
  if (run.n > 999) {
    rt::write_line(6, header);
    rt::stop("OPEN(1)");
  }
  // The arrays come before the header, so that an allocation failure leaves
  // standard output empty.
  const std::uint64_t nn = std::uint64_t(run.n) * std::uint64_t(run.n);
  dataset::Buf<T> tr = dataset::alloc_zeroed<T>(nn, "reference tangents");
  dataset::Buf<T> mr = dataset::alloc_zeroed<T>(nn, "reference matrix");
  dataset::Buf<T> tc = dataset::alloc_zeroed<T>(nn, "compared tangents");
  dataset::Buf<T> mc = dataset::alloc_zeroed<T>(nn, "compared matrix");
  if constexpr (complex) {
    dataset::Buf<R> sp = dataset::alloc_zeroed<R>(nn, "split");  // zero diagonal
    rt::write_line(6, header);
    for (int s = 1; s <= run.sweeps; ++s)
      sweep(run, s, tr.get(), mr.get(), tc.get(), mc.get(), sp.get());
  } else {
    rt::write_line(6, header);
    for (int s = 1; s <= run.sweeps; ++s) sweep(run, s, tr.get(), mr.get(), tc.get(), mc.get());
  }
  return 0;
}

template int postx<float>(char, const char *);
template int postx<double>(char, const char *);
template int postx<quad>(char, const char *);
template int postx<qzt::cx<double>>(char, const char *);
template int postx<qzt::cx<quad>>(char, const char *);

}  // namespace tools
