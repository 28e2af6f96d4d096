// The main program of the one-sided solvers, one body for the six working
// types.  See osdrv.h.  Every array is allocated zeroed, with its size
// computed in 64 bits; an allocation that cannot be made is the run-time
// error "no memory".  Failures that the program tests for stop with their
// label (rt::stop).
#include "osdrv.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <quadmath.h>

#include "crmath.h"
#include "dataset/bfopen.h"
#include "dataset/sets.h"
#include "jsvdf.h"
#include "jsvdp.h"
#include "jsweep.h"
#include "osj_drv.h"
#include "rt.h"

namespace osj {

namespace {

using dataset::alloc_zeroed;
using dataset::Buf;
using dataset::clear;
using dataset::close_set;
using dataset::write_set;
using i64 = std::int64_t;
using quad = __float128;
using crq::q128;

template <class W>
constexpr char letter() {
  using R = real_t<W>;
  if constexpr (std::is_same_v<R, float>)
    return is_complex_v<W> ? 'C' : 'S';
  else if constexpr (std::is_same_v<R, double>)
    return is_complex_v<W> ? 'Z' : 'D';
  else
    return is_complex_v<W> ? 'W' : 'X';
}

// Bubble sort of a[0..n) into descending (desc) or ascending order: pass p
// compares the first n-p adjacent pairs; it ends after a pass without swap.
template <class T>
void bubble(T *a, i64 n, bool desc) {
  for (i64 p = 1; p < n; ++p) {
    bool swapped = false;
    for (i64 k = 0; k < n - p; ++k) {
      const bool out = desc ? (a[k] < a[k + 1]) : (a[k] > a[k + 1]);
      if (out) {
        const T t = a[k];
        a[k] = a[k + 1];
        a[k + 1] = t;
        swapped = true;
      }
    }
    if (!swapped) break;
  }
}


// ---------------------------------------------------------------- the steps

// The command line, each argument read and checked before the next.
struct Args {
  std::int32_t M, N, JPOS, OPTS;
  std::string base;  // FILE without its trailing blanks
};

template <class W>
Args arguments(const char *prog) {
  constexpr bool dprec = std::is_same_v<real_t<W>, double>;
  Args a;
  if (rt::arg_count() != 5) rt::stop(std::string(prog) + ".exe M N JPOS OPTS FILE");
  a.M = rt::read_i32(rt::arg(1));
  if (a.M < 1) rt::stop("M");
  a.N = rt::read_i32(rt::arg(2));
  if (a.N < 1 || a.N > a.M) rt::stop("N");
  a.JPOS = rt::read_i32(rt::arg(3));
  if (a.JPOS > a.N || a.JPOS < (dprec ? -1 : 0)) rt::stop("JPOS");
  a.OPTS = rt::read_i32(rt::arg(4));
  if (a.OPTS < -4 || a.OPTS > 7 || (a.OPTS < 0 && a.N % 2 != 0)) rt::stop("OPTS");
  // FILE is held in 256 characters: a prefix (FILE without its trailing
  // blanks) longer than that would name other data sets, so it is refused.
  a.base = std::string(rt::trim_right(rt::arg(5)));
  if (a.base.empty() || a.base.size() > 256) rt::stop("FILE");
  return a;
}

// The arrays of the run.  Every one is zeroed (WORK2(N) is 0 on every path);
// the quadruple-precision programs also clear them explicitly, as they
// clear G, before use.
template <class W>
struct Arrays {
  using R = real_t<W>;
  Buf<W> G, V, WORK;
  Buf<R> SV, WORK2;
  Buf<std::int32_t> IX;
};

// The input: JPOS from FILE.J when it is -1 (double precision only), then G
// from FILE.Y (FILE.YX in quadruple precision).
template <class W>
void input(Args &a, Arrays<W> &x) {
  constexpr bool qprec = std::is_same_v<real_t<W>, crq::q128>;
  if constexpr (std::is_same_v<real_t<W>, double>) {
    if (a.JPOS == -1) a.JPOS = dataset::read_jpos(a.base + ".J", a.N);
  }
  const i64 mn = static_cast<i64>(a.M) * a.N;
  x.G = alloc_zeroed<W>(static_cast<std::uint64_t>(mn), "G");
  if constexpr (qprec) clear(x.G.get(), mn);
  dataset::read_set(a.base, qprec ? ".YX" : ".Y", x.G.get(), mn);
}

// The driver's other arrays; IX(1) = 0 asks for its trace on standard error.
template <class W>
void allocation(const Args &a, Arrays<W> &x) {
  using R = real_t<W>;
  const i64 mn = static_cast<i64>(a.M) * a.N, nn = static_cast<i64>(a.N) * a.N;
  const auto n = static_cast<std::uint64_t>(a.N);
  x.V = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "V");
  x.WORK = alloc_zeroed<W>(static_cast<std::uint64_t>(mn), "WORK");
  x.SV = alloc_zeroed<R>(n, "SV");
  x.WORK2 = alloc_zeroed<R>(n, "WORK2");
  x.IX = alloc_zeroed<std::int32_t>(n, "IX");
  if constexpr (std::is_same_v<R, crq::q128>) {
    clear(x.V.get(), nn);
    clear(x.WORK.get(), mn);
    clear(x.SV.get(), a.N);
    clear(x.WORK2.get(), a.N);
  }
  x.IX[0] = 0;
}

// What the timed driver call returns.
struct Solved {
  std::int32_t INFO, NSWEEP;
  i64 elapsed, rate;
};

// The pivot-pair table for OPTS < 0 (built by JSWEEP, not timed), then the
// one timed call of the sequential or the step-parallel driver.
template <class W>
Solved solve(const Args &a, Arrays<W> &x) {
  const std::int32_t N = a.N;
  Buf<std::int32_t> table, pairs;
  if (a.OPTS < 0) {
    const std::int32_t code = (a.OPTS >= -2) ? 2 : 4;
    const std::int32_t nsteps = (code == 2) ? N - 1 : N;
    const std::int32_t npairs = N / 2;
    table = alloc_zeroed<std::int32_t>(2 * static_cast<std::uint64_t>(npairs) *
                                           static_cast<std::uint64_t>(nsteps),
                                       "table");
    pairs = alloc_zeroed<std::int32_t>(2 * static_cast<std::uint64_t>(npairs), "pairs");
    pairs[0] = nsteps;
    pairs[1] = npairs;
    std::int32_t ns = 0, np = 0, st = 0;
    JSWEEP(&code, &N, &ns, &np, table.get(), &st);
    if (st != 0) rt::stop("JSWEEP");
  }
  Solved r;
  r.NSWEEP = std::numeric_limits<std::int32_t>::max();
  r.INFO = (a.OPTS >= 0) ? a.OPTS : -a.OPTS - 1;
  const std::int32_t LDG = a.M, LDV = N;
  i64 t0 = 0, t1 = 0;
  r.rate = 1;
  rt::system_clock(t0, r.rate);
  if (a.OPTS >= 0)
    jsvdf<W>(a.M, N, x.G.get(), LDG, x.V.get(), LDV, a.JPOS, x.SV.get(), r.NSWEEP, x.IX.get(),
             x.WORK.get(), x.WORK2.get(), r.INFO);
  else
    jsvdp<W>(a.M, N, x.G.get(), LDG, x.V.get(), LDV, a.JPOS, x.SV.get(), r.NSWEEP, x.IX.get(),
             x.WORK.get(), x.WORK2.get(), table.get(), pairs.get(), r.INFO);
  rt::system_clock(t1, r.rate);
  r.elapsed = t1 - t0;
  return r;
}

// The report line's first part, flushed before any output; the double
// precision programs leave it open for the relative error.
template <class W>
void report(const Args &a, const Arrays<W> &x, const Solved &r) {
  const std::string rep =
      report_head(r.INFO, drv::rot_count(x.WORK2[a.N - 1]), r.NSWEEP, r.elapsed, r.rate);
  if constexpr (std::is_same_v<real_t<W>, double>) {
    rt::write(6, rep + ",");
    rt::keep_stdout_line_open();  // a later stop leaves it without a line end
  } else {
    rt::write_line(6, rep);
  }
  rt::flush(6);
}

// J V^T J (J V^H J) in place of the N x N matrix V: the (conjugate)
// transpose, then every entry with exactly one index above JPOS negated.
template <class W>
void jvtj(std::int32_t N, std::int32_t JPOS, W *v) {
  const std::size_t ldv = static_cast<std::size_t>(N);
  for (std::int32_t j = 0; j < N; ++j)
    for (std::int32_t i = 0; i < j; ++i) {
      const W t = v[i + j * ldv];
      v[i + j * ldv] = v[j + i * ldv];
      v[j + i * ldv] = t;
    }
  if constexpr (is_complex_v<W>)
    for (i64 k = 0; k < static_cast<i64>(N) * N; ++k) v[k].im = -v[k].im;
  auto neg = [](W &x) {
    if constexpr (is_complex_v<W>) {
      x.re = -x.re;
      x.im = -x.im;
    } else {
      x = -x;
    }
  };
  for (std::int32_t j = 0; j < JPOS; ++j)
    for (std::int32_t i = JPOS; i < N; ++i) neg(v[i + j * ldv]);
  for (std::int32_t j = JPOS; j < N; ++j)
    for (std::int32_t i = 0; i < JPOS; ++i) neg(v[i + j * ldv]);
}

// SV(i) * 2^-GS in place.  In double precision also FILE.E, the exact
// squares (negated beyond JPOS) of the unscaled values, formed in binary128;
// those unscaled values are returned for the reference error.
template <class W>
Buf<quad> unscale(const Args &a, real_t<W> *SV, std::int32_t GS) {
  Buf<quad> qsv;
  if constexpr (std::is_same_v<real_t<W>, double>) {
    qsv = alloc_zeroed<quad>(static_cast<std::uint64_t>(a.N), "SVQ");
    int ue = 0;
    if (rt::open_text(a.base + ".E", rt::Status::replace, rt::Action::write, ue) != 0)
      rt::stop("OPEN(E)");
    for (std::int32_t i = 0; i < a.N; ++i) {
      const q128 q = qzt::fp<q128>::scale(q128(SV[i]), -GS);  // exact
      qsv[i] = quad(q);
      SV[i] = scal2(SV[i], -GS);
      q128 sq = q * q;
      if (i >= a.JPOS) sq = -sq;
      rt::write_line(ue, rt::fmt_ES(quad(sq), 25, 17, 3));
    }
    if (rt::close_unit(ue) != 0) rt::stop("CLOSE(E)");
  } else {
    for (std::int32_t i = 0; i < a.N; ++i) SV[i] = scal2(SV[i], -GS);
  }
  return qsv;
}

// The sort before the comparison: the reference values LY(1..N) descending,
// the values 1..JPOS descending and JPOS+1..N ascending.
void sort_for_error(std::int32_t N, std::int32_t JPOS, double *ly, quad *s) {
  bubble(ly, N, true);
  q128 *w = reinterpret_cast<q128 *>(s);  // the same bits, crmath's comparisons
  bubble(w, JPOS, true);
  bubble(w + JPOS, N - JPOS, false);
}

// The largest relative error of the squared values against the reference
// eigenvalues of FILE.LY (0 without that data set), from the exact binary128
// unscaled values; a NaN error stays NaN, a zero reference value gives an
// infinite error.  WORK2 receives LY.
quad reference_error(const Args &a, double *WORK2, quad *qsv) {
  const std::int32_t N = a.N, JPOS = a.JPOS;
  const std::string name = a.base + ".LY";
  std::int32_t u = 0, st = 0;
  BFOPEN(name.data(), "RO", u, st, name.size(), 2);
  if (st != 0) return 0;
  if (dataset::transfer(u, WORK2, N, false) != 0) rt::stop("READ(LY)");
  close_set(u, ".LY");
  sort_for_error(N, JPOS, WORK2, qsv);
  bool nan = false;
  q128 e = 0;
  for (std::int32_t i = 0; i < N; ++i) {
    const q128 s = qsv[i];
    const q128 l = WORK2[i];
    q128 r;
    if (l == 0)
      r = HUGE_VALQ;
    else
      r = crq::abs(crq::fma(s, s, (i < JPOS) ? -l : l) / l);
    if (r != r) {
      nan = true;
      e = r;
    } else if (!nan && !(e >= r)) {
      e = r;
    }
  }
  return quad(e);
}

}  // namespace

std::string report_head(std::int32_t info, std::int64_t rot, std::int32_t gs,
                        std::int64_t elapsed, std::int64_t rate) {
  if (rate <= 0) rate = 1;
  const i64 secs = elapsed / rate;
  const i64 usecs = (elapsed % rate) * 1000000 / rate;
  return rt::fmt_I(info, 11) + "," + rt::fmt_I(rot, 12) + "," + rt::fmt_I(gs, 6) + "," +
         rt::fmt_I(secs, 8) + "." + rt::fmt_I(usecs, 6, 6);
}

template <class W>
int osdrv(const char *prog) {
  Args a = arguments<W>(prog);
  Arrays<W> x;
  input(a, x);
  allocation(a, x);
  const Solved r = solve(a, x);
  report(a, x, r);
  if (r.INFO < 0) rt::stop(std::string(1, letter<W>()) + "JSVDF");

  // The outputs, strictly in this order: U, V, the scaled values, J V^T J,
  // (the squares in FILE.E,) the unscaled values.
  const i64 mn = static_cast<i64>(a.M) * a.N, nn = static_cast<i64>(a.N) * a.N;
  write_set(a.base, ".YU", x.G.get(), mn);
  write_set(a.base, ".YV", x.V.get(), nn);
  write_set(a.base, ".SS", x.SV.get(), a.N);
  jvtj(a.N, a.JPOS, x.V.get());
  write_set(a.base, ".ZZ", x.V.get(), nn);
  Buf<quad> qsv = unscale<W>(a, x.SV.get(), r.NSWEEP);
  write_set(a.base, ".SY", x.SV.get(), a.N);

  if constexpr (std::is_same_v<real_t<W>, double>) {
    const quad err = reference_error(a, x.WORK2.get(), qsv.get());
    rt::write_line(6, rt::fmt_ES(static_cast<long double>(static_cast<double>(err)), 25, 17, 3));
    rt::flush(6);
  }
  return 0;
}

#define QZT_OSDRV_INSTANTIATE(PROGRAM, W) template int osdrv<W>(const char *);
QZT_OSDRV_PROGRAMS(QZT_OSDRV_INSTANTIATE)

}  // namespace osj
