// ?TRACE: the sweep trace on standard error.  See scale.h.
//   SWEEP (I10), |NROT| (I11), S (I6), AMAX (scientific form), comma-separated;
//   then, for NROT >= 1 and 1 <= N <= 999, one line "i,d(i)" per diagonal
//   entry: i (I3) and the real part of A(i,i) times 2^-S in the next higher
//   type.  Every line is flushed.
#include <cstdint>
#include <string>

#include "rt.h"
#include "scale.h"

namespace tsj {

template <class W>
void trace(int n, const W *a, int lda, real_t<W> amax, int s, int sweep, int nrot) {
  const std::int64_t rot = nrot < 0 ? -static_cast<std::int64_t>(nrot) : nrot;
  rt::write_line(0, rt::fmt_I(sweep, 10) + "," + rt::fmt_I(rot, 11) + "," + rt::fmt_I(s, 6) +
                        "," + sci_text<W>(amax));
  rt::flush(0);
  if (nrot < 1 || n < 1 || n > 999) return;
  for (int i = 0; i < n; ++i) {
    rt::write_line(0, rt::fmt_I(i + 1, 3) + "," + sci_text<W>(re(widen(a[at(i, i, lda)], -s))));
    rt::flush(0);
  }
}

#define QZT_TRACE_INSTANTIATE(NAME, W) template void trace<W>(int, const W *, int, real_t<W>, int, int, int);
QZT_TRACE_ENTRIES(QZT_TRACE_INSTANTIATE)

}  // namespace tsj

#define QZT_TRACE_DEFINE(NAME, W) \
  extern "C" QZT_TRACE_SIGNATURE(NAME, W) { tsj::trace<W>(*n, a, *lda, *amax, *s, *sweep, *nrot); }
QZT_TRACE_ENTRIES(QZT_TRACE_DEFINE)
