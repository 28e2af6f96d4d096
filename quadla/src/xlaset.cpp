// XLASET: complex QLASET.
#include "laset_body.h"
using namespace qla;

// Reads the pointer arguments and lets laset_body fill the complex matrix; the string length is
// ignored.
extern "C" void xlaset_(const char *uplo, const i64 *m, const i64 *n, const qcx *alpha,
                        const qcx *beta, qcx *a, const i64 *lda, std::size_t) {
  laset_body<wcx>(uplo, *m, *n, wk(*alpha), wk(*beta), wk(a), *lda);
}
