// Argument checks shared by QSYR/XHER and QSYR2/XHER2 (positions of DSYR and
// DSYR2).  Returns true when the routine may go on.
#ifndef QLA_SYR_CHECK_H
#define QLA_SYR_CHECK_H

#include "qla.h"

namespace qla {

inline bool syr_checks(const char *name6, const char *uplo, i64 n, i64 incx, i64 lda) {
  i64 info = 0;
  if (!opt(uplo, "U") && !opt(uplo, "L")) info = 1;
  else if (n < 0) info = 2;
  else if (incx == 0) info = 5;
  else if (lda < (n > 1 ? n : 1)) info = 7;
  if (info != 0) report(name6, info);
  return info == 0;
}

inline bool syr2_checks(const char *name6, const char *uplo, i64 n, i64 incx, i64 incy, i64 lda) {
  i64 info = 0;
  if (!opt(uplo, "U") && !opt(uplo, "L")) info = 1;
  else if (n < 0) info = 2;
  else if (incx == 0) info = 5;
  else if (incy == 0) info = 7;
  else if (lda < (n > 1 ? n : 1)) info = 9;
  if (info != 0) report(name6, info);
  return info == 0;
}

}  // namespace qla

#endif
