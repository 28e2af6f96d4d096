// Error statistics and the binary128 sort: see errstats.h.
#include "errstats.h"

#include <cstddef>

#include "qzt.h"

namespace gen_common {

namespace {

// Computes elementwise error statistics of two lists and sorts binary128 lists. One template
// serves both precisions: it widens each pair to the working type, gathers extremes and means
// there, and rounds only when storing them. The sort passes a three-way comparator to an external
// quicksort.
template <class R>
void errstats(i64 n, const R *t, const R *c, R &minae, R &maxae, R &avgae, R &minre, R &maxre,
              R &avgre, i64 &info) {
  if (n < 0) {
    info = -1;
    return;
  }
  info = 0;
  if (n == 0) {
    minae = maxae = avgae = minre = maxre = avgre = 0;
    return;
  }
  // In binary128, the linear algebra's working type.
  using W = qla::wreal;
  const W inf = __builtin_infq();
  W mina = inf, maxa = 0, suma = 0, minr = inf, maxr = 0, sumr = 0;
  // Scaling each term by 1/N before adding keeps the sums near the largest error instead of N
  // times it.
  const W rn = 1 / W(n);
  for (i64 i = 0; i < n; ++i) {
    const W tq = t[i];
    const W ae = qla::qabs(tq - W(c[i]));
    if (ae < mina) mina = ae;
    if (ae > maxa) maxa = ae;
    suma = suma + ae * rn;
    W re = ae / qla::qabs(tq);
    // T = C = 0 gives 0/0, which counts as 0; T = 0 with C = 1 stays infinite.
    if (re != re) re = 0;
    if (re < minr) minr = re;
    if (re > maxr) maxr = re;
    sumr = sumr + re * rn;
  }
  // An infinite AE is not below the starting infinity either: T = 1 with C infinite gives MINAE 0
  // but MAXAE infinite.
  if (mina == inf) mina = 0;
  if (minr == inf) minr = 0;
  minae = static_cast<R>(mina);
  maxae = static_cast<R>(maxa);
  avgae = static_cast<R>(suma);
  minre = static_cast<R>(minr);
  maxre = static_cast<R>(maxr);
  avgre = static_cast<R>(sumr);
}

}  // namespace

void ERRSTATS(const i64 &N, const double *T, const double *C, double &MINAE, double &MAXAE,
              double &AVGAE, double &MINRE, double &MAXRE, double &AVGRE, i64 &INFO) {
  errstats(N, T, C, MINAE, MAXAE, AVGAE, MINRE, MAXRE, AVGRE, INFO);
}
void ERRSTATS(const i64 &N, const quad *T, const quad *C, quad &MINAE, quad &MAXAE, quad &AVGAE,
              quad &MINRE, quad &MAXRE, quad &AVGRE, i64 &INFO) {
  errstats(N, T, C, MINAE, MAXAE, AVGAE, MINRE, MAXRE, AVGRE, INFO);
}

extern "C" int QCCMP(const void *A, const void *B) {
  const qla::wreal a = *static_cast<const quad *>(A), b = *static_cast<const quad *>(B);
  if (a < b) return -1;
  if (b < a) return 1;
  const bool na = a != a, nb = b != b;
  if (na != nb) return na ? 1 : -1;
  return 0;
}

void QCSORT(const i64 &N, quad *A) {
  // A negative N must become 0 before the cast, which would otherwise turn it into a huge count.
  const std::size_t n = static_cast<std::size_t>(N < 0 ? 0 : N), size = sizeof(quad);
  qzt_qsort_(A, &n, &size, QCCMP);
}

}  // namespace gen_common
