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

}  // namespace

template <class W>
int tsdrv(const char *prog) {
  using R = real_t<W>;
  using H = wider_t<W>;
  using HR = real_t<H>;
  constexpr bool qprec = std::is_same_v<R, quad>;
  constexpr bool tables = std::is_same_v<R, double>;  // dtsdrv, ztsdrv
  constexpr std::int32_t imax = std::numeric_limits<std::int32_t>::max();

  if (rt::arg_count() != 4) rt::stop(std::string(prog) + ".exe N JPOS OPTS FILE");
  std::int32_t N = rt::read_i32(field(1));
  int trace = 0;
  if (N == std::numeric_limits<std::int32_t>::min() || N == 0) rt::stop("N");
  if (N < 0) {
    N = -N;
    trace = 4;
  }
  std::int32_t JPOS = rt::read_i32(field(2));
  const std::int32_t OPTS = rt::read_i32(field(3));
  const int opt = (OPTS & 3) | trace;
  if (OPTS < 0 || OPTS > (tables ? 11 : 7)) rt::stop("OPTS");
  static const unsigned char kDriver[12] = {0, 0, 0, 0, 1, 1, 1, 1, 5, 5, 7, 7};
  const int code = kDriver[OPTS];
  // FILE is held in 256 characters: a longer prefix would name other data
  // sets, so it is refused.
  const std::string base(rt::trim_right(rt::arg(4)));
  if (base.empty() || base.size() > 256) rt::stop("FILE");

  const i64 nn = static_cast<i64>(N) * N;
  Buf<W> A = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "A");
  dataset::read_set(base, input_sfx<W>(), A.get(), nn);
  Buf<W> V = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "V");
  Buf<W> Wk = alloc_zeroed<W>(static_cast<std::uint64_t>(nn), "W");
  if constexpr (qprec) {
    dataset::clear(V.get(), nn);
    dataset::clear(Wk.get(), nn);
  }
  Wk[0] = make<W>(0, 0);
  if (JPOS < 0) {
    Wk[0] = make<W>(static_cast<R>(JPOS), 0);
    const i64 k = -static_cast<i64>(JPOS) - 1;  // no overflow for -2147483648
    if (k > N) rt::stop("JPOS");
    JPOS = static_cast<std::int32_t>(k);
  }
  if (JPOS > N) rt::stop("JPOS");

  std::int32_t NSWEEP = imax, INFO = opt;
  if (code == 0) {
    jevdc<W>(N, A.get(), N, V.get(), N, JPOS, Wk.get(), NSWEEP, INFO);
  } else if (code == 1) {
    jevdr<W>(N, A.get(), N, V.get(), N, JPOS, Wk.get(), NSWEEP, INFO);
  } else if constexpr (tables) {
    const std::int32_t P = N / 2, S = code == 5 ? N - 1 : N;
    const i64 sp = static_cast<i64>(S) * P;
    if (sp > imax) rt::stop("JSWEEP");
    Buf<std::int32_t> table = alloc_zeroed<std::int32_t>(2 * static_cast<std::uint64_t>(sp), "TABLE");
    Buf<std::int32_t> pairs = alloc_zeroed<std::int32_t>(2 * static_cast<std::uint64_t>(P), "PAIRS");
    // Ordering code 5 is the strategy of N-1 steps, code 7 the one of N steps.
    const int jstrat = code == 5 ? 2 : 4;
    int ns = 0, np = 0, st = 0;
    JSWEEP(&jstrat, &N, &ns, &np, table.get(), &st);
    if (st != 0) rt::stop("JSWEEP");
    jevdm<W>(N, A.get(), N, V.get(), N, JPOS, Wk.get(), NSWEEP, table.get(), pairs.get(), INFO);
  }

  const std::int32_t s = NSWEEP;
  rt::write(6, rt::fmt_I(INFO, 2) + "," + rt::fmt_I(s, 6) + "," +
                   rt::fmt_I(osj::drv::rot_count(re(Wk[0])), 11) + ",");
  rt::flush(6);

  dataset::write_set(base, ".V", V.get(), nn);

  Buf<H> D = alloc_zeroed<H>(static_cast<std::uint64_t>(nn), "D");
  Buf<H> F = alloc_zeroed<H>(static_cast<std::uint64_t>(nn), "F");
  Buf<H> G = alloc_zeroed<H>(static_cast<std::uint64_t>(nn), "G");
  {
    int u = 0;
    if (rt::open_text(base + ".L", rt::Status::replace, rt::Action::write, u) != 0)
      rt::stop("OPEN(L)");
    for (std::int32_t i = 0; i < N; ++i) {
      const R aii = re(A[at(i, i, N)]);
      D[at(i, i, N)] = make<H>(scal2(static_cast<HR>(aii), -s), 0);
      rt::write_line(u, sci_text<W>(scal2(aii, -s)));
    }
    if (rt::close_unit(u) != 0) rt::stop("CLOSE(L)");
  }

  rebuild<W>(N, JPOS, V.get(), Wk.get(), D.get(), F.get(), G.get());
  dataset::read_set(base, input_sfx<W>(), A.get(), nn);
  const HR res = relres<W>(N, A.get(), G.get());
  rt::write_line(6, sci_text<W>(static_cast<R>(res)));
  rt::flush(6);
  return 0;
}

#define QZT_TSDRV_INST(W) template int tsdrv<W>(const char *);
QZT_TSJ_EACH_W(QZT_TSDRV_INST)

}  // namespace tsj
