// QLASET: sets the off-diagonal part of A to alpha and its diagonal to beta.
#include "laset_body.h"
using namespace qla;

extern "C" void qlaset_(const char *uplo, const i64 *m, const i64 *n, const qreal *alpha,
                        const qreal *beta, qreal *a, const i64 *lda, std::size_t) {
  laset_body<wreal>(uplo, *m, *n, wk(*alpha), wk(*beta), wk(a), *lda);
}
