// The main program of the two-sided eigensolvers, one body for the six
// working types.  See tsdrv.h.  Failures the program tests for stop with
// their label (rt::stop); every array is allocated zeroed with its size
// formed in 64 bits.
#include "tsdrv.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "dataset/sets.h"
#include "drv.h"
#include "eig_types.h"
#include "jsweep.h"
#include "osj_drv.h"
#include "resid.h"
#include "rt.h"

namespace tsj {

namespace {

using i64 = std::int64_t;

using dataset::alloc_zeroed;
using dataset::Buf;

// Argument i taken into a field of 256 characters, as the program reads it.
std::string field(int i) {
  char buf[256];
  (void)rt::get_arg(i, buf, sizeof buf);
  return std::string(buf, sizeof buf);
}

// The input data set: FILE.A, or FILE.AX in quadruple precision.
template <class W> constexpr const char *input_sfx() {
  return std::is_same_v<real_t<W>, quad> ? ".AX" : ".A";
}

// ---------------------------------------------------------------- the steps

// The command line: N (negative: the convergence trace), JPOS, OPTS and
// FILE, each of N, JPOS, OPTS the first item of its 256-character field.
struct Args {
  std::int32_t N = 0, JPOS = 0, OPTS = 0;
  int opt = 0;   // the option word of the driver
  int code = 0;  // the driver: 0 ?JEVDC, 1 ?JEVDR, 5 or 7 ?JEVDM
  std::string base;  // FILE without its trailing blanks
};

template <class W>
Args arguments(const char *prog) {
  constexpr bool tables = std::is_same_v<real_t<W>, double>;  // dtsdrv, ztsdrv
  Args a;
  if (rt::arg_count() != 4) rt::stop(std::string(prog) + ".exe N JPOS OPTS FILE");
  a.N = rt::read_i32(field(1));
  int trace = 0;
  if (a.N == std::numeric_limits<std::int32_t>::min() || a.N == 0) rt::stop("N");
  if (a.N < 0) {
    a.N = -a.N;
    trace = 4;
  }
  a.JPOS = rt::read_i32(field(2));
  a.OPTS = rt::read_i32(field(3));
  a.opt = (a.OPTS & 3) | trace;
  if (a.OPTS < 0 || a.OPTS > (tables ? 11 : 7)) rt::stop("OPTS");
  static const unsigned char kDriver[12] = {0, 0, 0, 0, 1, 1, 1, 1, 5, 5, 7, 7};
  a.code = kDriver[a.OPTS];
  // FILE is held in 256 characters: a longer prefix would name other data
  // sets, so it is refused.
  a.base = std::string(rt::trim_right(rt::arg(4)));
  if (a.base.empty() || a.base.size() > 256) rt::stop("FILE");
  return a;
}

// The signature after FILE.A is read: W(1,1) carries the sort request (the
// negative JPOS), JPOS becomes -JPOS-1; stops "JPOS" beyond N.
template <class W>
void signature(Args &a, W *w) {
  w[0] = make<W>(0, 0);
  if (a.JPOS < 0) {
    w[0] = make<W>(static_cast<real_t<W>>(a.JPOS), 0);
    const i64 k = -static_cast<i64>(a.JPOS) - 1;  // no overflow for -2147483648
    if (k > a.N) rt::stop("JPOS");
    a.JPOS = static_cast<std::int32_t>(k);
  }
  if (a.JPOS > a.N) rt::stop("JPOS");
}

// The driver call; the pivot-pair table of ?JEVDM lives only around it.
// Returns INFO; NSWEEP returns S.
template <class W>
std::int32_t solve(const Args &a, W *A, W *V, W *w, std::int32_t &NSWEEP) {
  std::int32_t N = a.N, INFO = a.opt;
  NSWEEP = std::numeric_limits<std::int32_t>::max();
  if (a.code == 0) {
    jevdc<W>(N, A, N, V, N, a.JPOS, w, NSWEEP, INFO);
  } else if (a.code == 1) {
    jevdr<W>(N, A, N, V, N, a.JPOS, w, NSWEEP, INFO);
  } else if constexpr (std::is_same_v<real_t<W>, double>) {
    const std::int32_t P = N / 2, S = a.code == 5 ? N - 1 : N;
    const i64 sp = static_cast<i64>(S) * P;
    if (sp > std::numeric_limits<std::int32_t>::max()) rt::stop("JSWEEP");
    Buf<std::int32_t> table = alloc_zeroed<std::int32_t>(2 * static_cast<std::uint64_t>(sp), "TABLE");
    Buf<std::int32_t> pairs = alloc_zeroed<std::int32_t>(2 * static_cast<std::uint64_t>(P), "PAIRS");
    // Ordering code 5 is the strategy of N-1 steps, code 7 the one of N steps.
    const int jstrat = a.code == 5 ? 2 : 4;
    int ns = 0, np = 0, st = 0;
    JSWEEP(&jstrat, &N, &ns, &np, table.get(), &st);
    if (st != 0) rt::stop("JSWEEP");
    jevdm<W>(N, A, N, V, N, a.JPOS, w, NSWEEP, table.get(), pairs.get(), INFO);
  }
  return INFO;
}

// FILE.L: lambda_i = A(i,i) 2^-s rounded once in the working type; the same
// eigenvalue unrounded in the higher type goes on the diagonal of D.
template <class W>
void eigenvalues(const Args &a, const W *A, std::int32_t s, wider_t<W> *D) {
  using R = real_t<W>;
  using H = wider_t<W>;
  int u = 0;
  if (rt::open_text(a.base + ".L", rt::Status::replace, rt::Action::write, u) != 0)
    rt::stop("OPEN(L)");
  for (std::int32_t i = 0; i < a.N; ++i) {
    const R aii = re(A[at(i, i, a.N)]);
    D[at(i, i, a.N)] = make<H>(scal2(static_cast<real_t<H>>(aii), -s), 0);
    rt::write_line(u, sci_text<W>(scal2(aii, -s)));
  }
  if (rt::close_unit(u) != 0) rt::stop("CLOSE(L)");
}

}  // namespace

template <class W>
int tsdrv(const char *prog) {
  using H = wider_t<W>;
  Args a = arguments<W>(prog);
  const i64 nn = static_cast<i64>(a.N) * a.N;
  Buf<W> A = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "A");
  dataset::read_set(a.base, input_sfx<W>(), A.get(), nn);
  Buf<W> V = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "V");
  Buf<W> Wk = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "W");
  if constexpr (std::is_same_v<real_t<W>, quad>) {
    dataset::clear(V.get(), nn);
    dataset::clear(Wk.get(), nn);
  }
  signature(a, Wk.get());

  std::int32_t s = 0;
  const std::int32_t INFO = solve(a, A.get(), V.get(), Wk.get(), s);
  rt::write(6, rt::fmt_I(INFO, 2) + "," + rt::fmt_I(s, 6) + "," +
                   rt::fmt_I(osj::drv::rot_count(re(Wk[0])), 11) + ",");
  rt::flush(6);
  dataset::write_set(a.base, ".V", V.get(), nn);

  // The residual phase: ||A - W Lambda W^H||_F / ||A||_F one precision
  // higher, against the input read a second time.
  Buf<H> D = alloc_zeroed<H>(static_cast<std::uint64_t>(nn), "D");
  Buf<H> F = alloc_zeroed<H>(static_cast<std::uint64_t>(nn), "F");
  Buf<H> G = alloc_zeroed<H>(static_cast<std::uint64_t>(nn), "G");
  eigenvalues(a, A.get(), s, D.get());
  rebuild<W>(a.N, a.JPOS, V.get(), Wk.get(), D.get(), F.get(), G.get());
  dataset::read_set(a.base, input_sfx<W>(), A.get(), nn);
  const real_t<H> res = relres<W>(a.N, A.get(), G.get());
  rt::write_line(6, sci_text<W>(static_cast<real_t<W>>(res)));
  rt::flush(6);
  return 0;
}

#define QZT_TSDRV_INST(W) template int tsdrv<W>(const char *);
QZT_TSJ_EACH_W(QZT_TSDRV_INST)

}  // namespace tsj
