// One body for QGEMM and XGEMM: C := alpha*op(A)*op(B) + beta*C with the
// reference loop nests (no blocking, no reordering of sums).  For the real
// type conj() is the identity, so "C" is the plain transpose.
#ifndef QLA_GEMM_BODY_H
#define QLA_GEMM_BODY_H

#include "qla.h"

namespace qla {

template <class T>
void gemm_body(const char *name6, const char *transa, const char *transb, i64 m, i64 n, i64 k,
               T alpha, const T *a, i64 lda, const T *b, i64 ldb, T beta, T *c, i64 ldc) {
  const bool nota = opt(transa, "N"), notb = opt(transb, "N");
  const bool conja = opt(transa, "C"), conjb = opt(transb, "C");
  const i64 nrowa = nota ? m : k, nrowb = notb ? k : n;
  i64 info = 0;
  if (!nota && !conja && !opt(transa, "T")) info = 1;
  else if (!notb && !conjb && !opt(transb, "T")) info = 2;
  else if (m < 0) info = 3;
  else if (n < 0) info = 4;
  else if (k < 0) info = 5;
  else if (lda < (nrowa > 1 ? nrowa : 1)) info = 8;
  else if (ldb < (nrowb > 1 ? nrowb : 1)) info = 10;
  else if (ldc < (m > 1 ? m : 1)) info = 13;
  if (info != 0) {
    report(name6, info);
    return;
  }
  if (m == 0 || n == 0 || ((is_zero(alpha) || k == 0) && is_one(beta))) return;
  const T zero = zero_of(alpha);
  auto B = [&](i64 i, i64 j) -> const T & { return b[i + j * ldb]; };
  if (is_zero(alpha)) {
    for (i64 j = 0; j < n; ++j) {
      T *cj = c + j * ldc;
      if (is_zero(beta))
        for (i64 i = 0; i < m; ++i) cj[i] = zero;
      else
        for (i64 i = 0; i < m; ++i) cj[i] = beta * cj[i];
    }
    return;
  }
  if (nota) {
    // Columns of C built as sums of columns of A: innermost loop down a
    // column of C and of A.
    for (i64 j = 0; j < n; ++j) {
      T *cj = c + j * ldc;
      if (is_zero(beta)) {
        for (i64 i = 0; i < m; ++i) cj[i] = zero;
      } else if (!is_one(beta)) {
        for (i64 i = 0; i < m; ++i) cj[i] = beta * cj[i];
      }
      for (i64 l = 0; l < k; ++l) {
        T bl;
        if (notb) bl = B(l, j);
        else if (conjb) bl = conj(B(j, l));
        else bl = B(j, l);
        const T temp = alpha * bl;
        const T *al = a + l * lda;
        update<true>(m, temp, al, cj);
      }
    }
    return;
  }
  // op(A) = A^T or A^H: dot products down columns of A.
  for (i64 j = 0; j < n; ++j) {
    T *cj = c + j * ldc;
    const auto store = [&](i64 i, T temp) {
      if (is_zero(beta))
        cj[i] = alpha * temp;
      else
        cj[i] = alpha * temp + beta * cj[i];
    };
    for (i64 i = 0; i < m; ++i) {
      const T *ai = a + i * lda;
      T temp = zero;
      if (notb) {
        const T *bj = b + j * ldb;
        if (conja) {
          for (i64 l = 0; l < k; ++l) temp = temp + conj(ai[l]) * bj[l];
        } else if (i + 1 < m) {
          // Two entries of C at once: two sums in flight.
          T temp2 = zero;
          dotu2(k, temp, temp2, ai, ai + lda, bj);
          store(i, temp);
          store(++i, temp2);
          continue;
        } else {
          temp = dotu(k, temp, ai, bj);
        }
      } else if (conjb) {
        if (conja)
          for (i64 l = 0; l < k; ++l) temp = temp + conj(ai[l]) * conj(B(j, l));
        else
          for (i64 l = 0; l < k; ++l) temp = temp + ai[l] * conj(B(j, l));
      } else {
        if (conja)
          for (i64 l = 0; l < k; ++l) temp = temp + conj(ai[l]) * B(j, l);
        else
          for (i64 l = 0; l < k; ++l) temp = temp + ai[l] * B(j, l);
      }
      store(i, temp);
    }
  }
}

}  // namespace qla

#endif
