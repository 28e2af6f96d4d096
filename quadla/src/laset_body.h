// One body for QLASET and XLASET: alpha off the diagonal (strict upper part
// for "U", strict lower for "L", everything otherwise), beta on it.
#ifndef QLA_LASET_BODY_H
#define QLA_LASET_BODY_H

#include "qla.h"

namespace qla {

template <class T>
void laset_body(const char *uplo, i64 m, i64 n, T alpha, T beta, T *a, i64 lda) {
  const i64 mn = m < n ? m : n;
  if (opt(uplo, "U")) {
    for (i64 j = 1; j < n; ++j)
      for (i64 i = 0; i < (j < m ? j : m); ++i) a[i + j * lda] = alpha;
  } else if (opt(uplo, "L")) {
    for (i64 j = 0; j < mn; ++j)
      for (i64 i = j + 1; i < m; ++i) a[i + j * lda] = alpha;
  } else {
    for (i64 j = 0; j < n; ++j)
      for (i64 i = 0; i < m; ++i) a[i + j * lda] = alpha;
  }
  for (i64 i = 0; i < mn; ++i) a[i + i * lda] = beta;
}

}  // namespace qla

#endif
