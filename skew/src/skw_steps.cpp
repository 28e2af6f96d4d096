// skw_steps.cpp: what DSKWF and DSKWP share (skw_steps.h).
#include "skw_steps.h"

#include <cfloat>
#include <cmath>

#include "blas32.h"

namespace skw::detail {

namespace {
const i32 kOne = 1;
}

bool checks(i32 N, i32 LDA, double TOL, i32 &INFO) {
  if (N < 0) {
    INFO = -1;
    return false;
  }
  if (LDA < N) {
    INFO = -3;
    return false;
  }
  // An ordered comparison: a NaN tolerance fails it and raises invalid.
  if (!(TOL >= 0.0)) {
    INFO = -4;
    return false;
  }
  INFO = 0;
  return N > 2;
}

double householder(i32 len, const double *x, double nu, double *v) {
  dcopy_(&len, x, &kOne, v, &kOne);
  // The sign comes from the sign bit: -0.0 adds -|nu|, so no cancellation.
  v[0] = v[0] + std::copysign(std::fabs(nu), v[0]);
  return dnrm2_(&len, v, &kOne);
}

void normalise(i32 len, double *v, double rho) {
  for (i32 t = 0; t < len; ++t) v[t] = v[t] / rho;
}

void reflect_cols(i32 len, const double *v, double *A, i32 LDA, i32 row0, i32 ncols) {
  for (i32 j = 1; j <= ncols; ++j) {
    double *a = &at(A, LDA, row0, j);
    const double d = ddot_(&len, v, &kOne, a, &kOne);
    const double alpha = -(d * 2.0);  // the doubling is exact
    daxpy_(&len, &alpha, v, &kOne, a, &kOne);
  }
}

void reflect_rows(i32 len, const double *v, double *A, i32 LDA, i32 col0, i32 nrows) {
  for (i32 i = 1; i <= nrows; ++i) {
    double *a = &at(A, LDA, i, col0);
    const double d = ddot_(&len, v, &kOne, a, &LDA);
    const double alpha = -(d * 2.0);
    daxpy_(&len, &alpha, v, &kOne, a, &LDA);
  }
}

namespace {

// Step k, phases norms, pivot and interchange: W(j) for j = k..e, the pivot
// q, and with swap_w the interchange of W(q) and W(e).  Returns false with
// INFO = -(4+j) at the first column whose norm is not finite; else nu, the
// pivot's norm.
bool pivot(i32 N, double *A, i32 LDA, i32 k, double *W, bool swap_w, double &nu, i32 &INFO) {
  const i32 e = N - k + 1, m = N - 2 * k + 2;
  for (i32 j = k; j <= e; ++j) {
    W[j - 1] = dnrm2_(&m, &at(A, LDA, k, j), &kOne);
    if (!(W[j - 1] <= DBL_MAX)) {
      INFO = -(4 + j);
      return false;
    }
  }
  const i32 q = k + idamax_(&m, &W[k - 1], &kOne) - 1;  // the first largest norm
  nu = W[q - 1];
  if (q != e) {
    // Symmetric interchange of q and e: whole columns, then whole rows.
    dswap_(&N, &at(A, LDA, 1, q), &kOne, &at(A, LDA, 1, e), &kOne);
    dswap_(&N, &at(A, LDA, q, 1), &LDA, &at(A, LDA, e, 1), &LDA);
    if (swap_w) {
      const double t = W[q - 1];
      W[q - 1] = W[e - 1];
      W[e - 1] = t;
      nu = W[e - 1];
    }
  }
  return true;
}

// The rest of step k once rho > 0: normalise, both reflections, the cleared
// pivot column and row, and the antisymmetrisation of the leading
// (N-k) x (N-k) block.
void reduce(i32 N, double *A, i32 LDA, i32 k, double *v, double rho) {
  const i32 e = N - k + 1, len = N - 2 * k + 1;  // m - 1
  normalise(len, v, rho);
  // Columns beyond e and rows beyond e are already zero in the rows and
  // columns k..e-1 that the reflections touch.
  reflect_cols(len, v, A, LDA, k, e);
  if (k <= N - k)
    for (i32 i = k + 1; i <= e; ++i) at(A, LDA, i, e) = 0.0;
  reflect_rows(len, v, A, LDA, k, e);
  if (k < N - k)
    for (i32 j = k + 1; j <= N - k; ++j) at(A, LDA, e, j) = 0.0;
  // The two reflections round differently on the two sides of the
  // diagonal; make the leading block exactly skew again: the difference,
  // halved (exact except in the subnormal range), and its negation.
  at(A, LDA, 1, 1) = 0.0;
  for (i32 j = 2; j <= N - k; ++j) {
    for (i32 i = 1; i < j; ++i) {
      double &lo = at(A, LDA, j, i);
      double &up = at(A, LDA, i, j);
      lo = (lo - up) * 0.5;
      up = -lo;
    }
    at(A, LDA, j, j) = 0.0;
  }
}

}  // namespace

i32 steps(i32 N, double *A, i32 LDA, double TOL, double *W, double *WORK, bool cut, i32 &INFO) {
  for (i32 k = 1; k <= N / 2; ++k) {
    const i32 e = N - k + 1;
    double nu = 0.0;
    if (!pivot(N, A, LDA, k, W, cut, nu, INFO)) return 0;
    if (cut && !(nu > TOL)) return k;
    double *v = &WORK[k - 1];
    const double rho = householder(N - 2 * k + 1, &at(A, LDA, k, e), nu, v);
    // rho > 0 always holds after the tolerance test, since nu > TOL >= 0.
    if (!(rho > 0.0)) return k;
    reduce(N, A, LDA, k, v, rho);
  }
  return N / 2 + 1;
}

}  // namespace skw::detail
