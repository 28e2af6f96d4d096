// The main program of the one-sided solvers, one body for the six working
// types.  See osdrv.h.  Every array is allocated zeroed, with its size
// computed in 64 bits; an allocation that cannot be made is the run-time
// error "no memory".  Failures that the program tests for stop with their
// label (rt::stop).
#include "osdrv.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include <quadmath.h>

#include "dataset/bfopen.h"
#include "dataset/sets.h"
#include "crmath.h"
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
  using R = real_t<W>;
  constexpr bool qprec = std::is_same_v<R, quad>;
  constexpr bool dprec = std::is_same_v<R, double>;
  const std::string drvname = std::string(1, letter<W>()) + "JSVDF";

  // arguments, each read and checked before the next.
  if (rt::arg_count() != 5) rt::stop(std::string(prog) + ".exe M N JPOS OPTS FILE");
  const std::int32_t M = rt::read_i32(rt::arg(1));
  if (M < 1) rt::stop("M");
  const std::int32_t N = rt::read_i32(rt::arg(2));
  if (N < 1 || N > M) rt::stop("N");
  std::int32_t JPOS = rt::read_i32(rt::arg(3));
  if (JPOS > N || JPOS < (dprec ? -1 : 0)) rt::stop("JPOS");
  const std::int32_t OPTS = rt::read_i32(rt::arg(4));
  if (OPTS < -4 || OPTS > 7 || (OPTS < 0 && N % 2 != 0)) rt::stop("OPTS");
  // FILE is held in 256 characters: a prefix (FILE without its trailing
  // blanks) longer than that would name other data sets, so it is refused.
  const std::string base(rt::trim_right(rt::arg(5)));
  if (base.empty() || base.size() > 256) rt::stop("FILE");

  const i64 mn = static_cast<i64>(M) * N, nn = static_cast<i64>(N) * N;

  // signature from FILE.J.
  if constexpr (dprec) {
    if (JPOS == -1) JPOS = dataset::read_jpos(base + ".J", N);
  }

  // the input matrix.
  const char *ysfx = qprec ? ".YX" : ".Y";
  Buf<W> G = alloc_zeroed<W>(static_cast<std::uint64_t>(mn), "G");
  if constexpr (qprec) clear(G.get(), mn);
  dataset::read_set(base, ysfx, G.get(), mn);

  // work arrays (zeroed, so that WORK2(N) is 0 on every path).
  Buf<W> V = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "V");
  Buf<W> WORK = alloc_zeroed<W>(static_cast<std::uint64_t>(mn), "WORK");
  Buf<R> SV = alloc_zeroed<R>(static_cast<std::uint64_t>(N), "SV");
  Buf<R> WORK2 = alloc_zeroed<R>(static_cast<std::uint64_t>(N), "WORK2");
  Buf<std::int32_t> IX = alloc_zeroed<std::int32_t>(static_cast<std::uint64_t>(N), "IX");
  if constexpr (qprec) {
    clear(V.get(), nn);
    clear(WORK.get(), mn);
    clear(SV.get(), N);
    clear(WORK2.get(), N);
  }
  IX[0] = 0;

  // the pivot-pair table of the step-parallel driver.
  Buf<std::int32_t> table, pairs;
  if (OPTS < 0) {
    const std::int32_t code = (OPTS >= -2) ? 2 : 4;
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

  // timing and solve.
  std::int32_t NSWEEP = std::numeric_limits<std::int32_t>::max();
  std::int32_t INFO = (OPTS >= 0) ? OPTS : -OPTS - 1;
  const std::int32_t LDG = M, LDV = N;
  i64 t0 = 0, rate = 1, t1 = 0;
  rt::system_clock(t0, rate);
  if (OPTS >= 0)
    jsvdf<W>(M, N, G.get(), LDG, V.get(), LDV, JPOS, SV.get(), NSWEEP, IX.get(), WORK.get(),
             WORK2.get(), INFO);
  else
    jsvdp<W>(M, N, G.get(), LDG, V.get(), LDV, JPOS, SV.get(), NSWEEP, IX.get(), WORK.get(),
             WORK2.get(), table.get(), pairs.get(), INFO);
  rt::system_clock(t1, rate);
  table.reset();
  pairs.reset();

  // the report line (first part).
  const i64 ROT = drv::rot_count(WORK2[N - 1]);
  const std::int32_t GS = NSWEEP;
  const std::string rep = report_head(INFO, ROT, GS, t1 - t0, rate);
  if constexpr (dprec) {
    rt::write(6, rep + ",");
  } else {
    rt::write_line(6, rep);
  }
  rt::flush(6);

  // driver failure.
  if (INFO < 0) rt::stop(drvname);

  // U, V and the scaled values.
  write_set(base, ".YU", G.get(), mn);
  write_set(base, ".YV", V.get(), nn);
  write_set(base, ".SS", SV.get(), N);

  // J V^T J (J V^H J) in place of V.
  {
    W *v = V.get();
    const std::size_t ldv = static_cast<std::size_t>(N);
    for (std::int32_t j = 0; j < N; ++j)
      for (std::int32_t i = 0; i < j; ++i) {
        const W t = v[i + j * ldv];
        v[i + j * ldv] = v[j + i * ldv];
        v[j + i * ldv] = t;
      }
    if constexpr (is_complex_v<W>)
      for (i64 k = 0; k < nn; ++k) v[k].im = -v[k].im;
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
  write_set(base, ".ZZ", V.get(), nn);

  // unscaled values; in double precision also their exact squares in .E.
  Buf<quad> qsv;
  if constexpr (dprec) {
    qsv = alloc_zeroed<quad>(static_cast<std::uint64_t>(N), "SVQ");
    int ue = 0;
    if (rt::open_text(base + ".E", rt::Status::replace, rt::Action::write, ue) != 0)
      rt::stop("OPEN(E)");
    for (std::int32_t i = 0; i < N; ++i) {
      const quad q = scalbnq(static_cast<quad>(SV[i]), -GS);  // exact
      qsv[i] = q;
      SV[i] = scal2(SV[i], -GS);
      quad sq = q * q;
      if (i >= JPOS) sq = -sq;
      rt::write_line(ue, rt::fmt_ES(sq, 25, 17, 3));
    }
    if (rt::close_unit(ue) != 0) rt::stop("CLOSE(E)");
  } else {
    for (std::int32_t i = 0; i < N; ++i) SV[i] = scal2(SV[i], -GS);
  }
  write_set(base, ".SY", SV.get(), N);

  // relative error against the reference eigenvalues, from the exact
  // binary128 unscaled values; a NaN error stays NaN, a zero reference
  // value gives an infinite error.
  if constexpr (dprec) {
    quad err = 0;
    {
      const std::string name = base + ".LY";
      std::int32_t u = 0, st = 0;
      BFOPEN(name.data(), "RO", u, st, name.size(), 2);
      if (st == 0) {
        if (dataset::transfer(u, WORK2.get(), N, false) != 0) rt::stop("READ(LY)");
        close_set(u, ".LY");
        bubble(WORK2.get(), N, true);
        bubble(qsv.get(), JPOS, true);
        bubble(qsv.get() + JPOS, N - JPOS, false);
        bool nan = false;
        for (std::int32_t i = 0; i < N; ++i) {
          const quad s = qsv[i];
          const quad l = static_cast<quad>(WORK2[i]);
          quad r;
          if (l == 0)
            r = HUGE_VALQ;
          else
            r = fabsq(cr_fmaq(s, s, (i < JPOS) ? -l : l) / l);
          if (r != r) {
            nan = true;
            err = r;
          } else if (!nan && !(err >= r)) {
            err = r;
          }
        }
      }
    }
    rt::write_line(6, rt::fmt_ES(static_cast<long double>(static_cast<double>(err)), 25, 17, 3));
    rt::flush(6);
  }
  return 0;
}

template int osdrv<float>(const char *);
template int osdrv<double>(const char *);
template int osdrv<quad>(const char *);
template int osdrv<cplx<float>>(const char *);
template int osdrv<cplx<double>>(const char *);
template int osdrv<cplx<quad>>(const char *);

}  // namespace osj
