// ?TRCOA: the convergence trace file.  See scale.h.
//   Name: the character of the low eight bits of TRANSF on the opening call,
//   N in three digits, ".csv".  Header "TRANSF", "SWEEP", "off(A)"; then
//   lines TRANSF (I11), SWEEP (I3), off(A) (scientific form) whenever
//   r = MOD(TRANSF, M), M = N(N-1)/2, is 0 or 1 or a multiple of N/2.
//   UNIT holds the open unit, or 0 when no file is open (a failed open, or
//   after the closing call), in which case a call does nothing.
#include <cstdint>
#include <string>

#include "rt.h"
#include "scale.h"

namespace tsj {

template <class W>
void trcoa(int n, const W *a, int lda, int s, int sweep, int &transf, int &unit) {
  if (lda < n || n < 2 || n > 999) return;
  if (sweep == 0) {
    const std::string name = std::string(1, static_cast<char>(transf & 0xFF)) +
                             rt::fmt_I(n, 3, 3) + ".csv";
    int u = 0;
    const int st = rt::open_text(name, rt::Status::replace, rt::Action::write, u);
    transf = st;
    unit = st == 0 ? u : 0;
    if (st != 0) return;
    rt::write_line(unit, "\"TRANSF\", \"SWEEP\", \"off(A)\"");
    rt::flush(unit);
    transf = 0;
  } else if (unit == 0) {
    return;
  }
  const std::int64_t m = static_cast<std::int64_t>(n) * (n - 1) / 2;
  const std::int64_t r = transf % m;
  if (r == 0 || r == 1 || r % (n / 2) == 0) {
    rt::write_line(unit, rt::fmt_I(transf, 11) + "," + rt::fmt_I(sweep, 3) + "," +
                             sci_text<W>(nrmoa(n, a, lda, s)));
    rt::flush(unit);
  }
  if (sweep < 0) {
    (void)rt::close_unit(unit);
    unit = 0;
  } else {
    transf = static_cast<int>(static_cast<std::uint32_t>(transf) + 1u);  // wraps, no overflow
  }
}

#define QZT_TRCOA_INSTANTIATE(NAME, W) template void trcoa<W>(int, const W *, int, int, int, int &, int &);
QZT_TRCOA_ENTRIES(QZT_TRCOA_INSTANTIATE)

}  // namespace tsj

#define QZT_TRCOA_DEFINE(NAME, W) \
  extern "C" QZT_TRCOA_SIGNATURE(NAME, W) { tsj::trcoa<W>(*n, a, *lda, *s, *sweep, *transf, *unit); }
QZT_TRCOA_ENTRIES(QZT_TRCOA_DEFINE)
