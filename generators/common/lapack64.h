// lapack64.h: the LAPACK, BLAS and test-matrix routines that the generators,
// probes and checkers call, with 64-bit integers and the hidden lengths of
// their character arguments (one size_t each, at the end), as a Fortran
// caller passes them.  Linked from the distribution's 64-bit-index builds
// (CMake target qzt_lapack64).
#ifndef GEN_LAPACK64_H
#define GEN_LAPACK64_H

#include <cstddef>
#include <cstdint>

#include "qzt/cx.h"

extern "C" {

// Test-matrix library: one random number of distribution IDIST (1 uniform
// on (0,1), 2 uniform on (-1,1), 3 normal (0,1)), advancing ISEED.
double dlarnd_(const std::int64_t *idist, std::int64_t *iseed);
float slarnd_(const std::int64_t *idist, std::int64_t *iseed);

// Test matrices of a given spectrum D (singular values, or eigenvalues with
// SYM 'S'/'H'): MODE and COND as LAPACK's test-matrix library defines them,
// full bandwidth with KL = KU = N-1, PACK 'N'.
void slatms_(const std::int64_t *m, const std::int64_t *n, const char *dist, std::int64_t *iseed,
             const char *sym, float *d, const std::int64_t *mode, const float *cond,
             const float *dmax, const std::int64_t *kl, const std::int64_t *ku, const char *pack,
             float *a, const std::int64_t *lda, float *work, std::int64_t *info, std::size_t ldist,
             std::size_t lsym, std::size_t lpack);
void dlatms_(const std::int64_t *m, const std::int64_t *n, const char *dist, std::int64_t *iseed,
             const char *sym, double *d, const std::int64_t *mode, const double *cond,
             const double *dmax, const std::int64_t *kl, const std::int64_t *ku, const char *pack,
             double *a, const std::int64_t *lda, double *work, std::int64_t *info,
             std::size_t ldist, std::size_t lsym, std::size_t lpack);
void clatms_(const std::int64_t *m, const std::int64_t *n, const char *dist, std::int64_t *iseed,
             const char *sym, float *d, const std::int64_t *mode, const float *cond,
             const float *dmax, const std::int64_t *kl, const std::int64_t *ku, const char *pack,
             qzt::cx<float> *a, const std::int64_t *lda, qzt::cx<float> *work,
             std::int64_t *info, std::size_t ldist, std::size_t lsym, std::size_t lpack);
void zlatms_(const std::int64_t *m, const std::int64_t *n, const char *dist, std::int64_t *iseed,
             const char *sym, double *d, const std::int64_t *mode, const double *cond,
             const double *dmax, const std::int64_t *kl, const std::int64_t *ku, const char *pack,
             qzt::cx<double> *a, const std::int64_t *lda, qzt::cx<double> *work,
             std::int64_t *info, std::size_t ldist, std::size_t lsym, std::size_t lpack);

// One-sided Jacobi SVD.
void dgesvj_(const char *joba, const char *jobu, const char *jobv, const std::int64_t *m,
             const std::int64_t *n, double *a, const std::int64_t *lda, double *sva,
             const std::int64_t *mv, double *v, const std::int64_t *ldv, double *work,
             const std::int64_t *lwork, std::int64_t *info, std::size_t ljoba,
             std::size_t ljobu, std::size_t ljobv);

// GSVD iteration of a pair of triangular matrices.
void dtgsja_(const char *jobu, const char *jobv, const char *jobq, const std::int64_t *m,
             const std::int64_t *p, const std::int64_t *n, const std::int64_t *k,
             const std::int64_t *l, double *a, const std::int64_t *lda, double *b,
             const std::int64_t *ldb, const double *tola, const double *tolb, double *alpha,
             double *beta, double *u, const std::int64_t *ldu, double *v,
             const std::int64_t *ldv, double *q, const std::int64_t *ldq, double *work,
             std::int64_t *ncycle, std::int64_t *info, std::size_t ljobu, std::size_t ljobv,
             std::size_t ljobq);

// Preprocessing of a pair for the GSVD: orthogonal transformations to the
// upper triangular pair that DTGSJA takes, with its block sizes K and L.
void dggsvp3_(const char *jobu, const char *jobv, const char *jobq, const std::int64_t *m,
              const std::int64_t *p, const std::int64_t *n, double *a, const std::int64_t *lda,
              double *b, const std::int64_t *ldb, const double *tola, const double *tolb,
              std::int64_t *k, std::int64_t *l, double *u, const std::int64_t *ldu, double *v,
              const std::int64_t *ldv, double *q, const std::int64_t *ldq, std::int64_t *iwork,
              double *tau, double *work, const std::int64_t *lwork, std::int64_t *info,
              std::size_t ljobu, std::size_t ljobv, std::size_t ljobq);

// Sort into increasing ("I") or decreasing ("D") order.
void dlasrt_(const char *id, const std::int64_t *n, double *d, std::int64_t *info,
             std::size_t lid);

// Matrix norm ("M", "1", "I", "F") and machine constants.
double dlange_(const char *norm, const std::int64_t *m, const std::int64_t *n, const double *a,
               const std::int64_t *lda, double *work, std::size_t lnorm);
double dlamch_(const char *cmach, std::size_t lcmach);

// References of the tests and benchmarks: eigenvalues, singular values, the
// GSVD, the double-precision test matrices, the symmetric indefinite
// factorisations and the matrix products.
void dsyev_(const char *jobz, const char *uplo, const std::int64_t *n, double *a,
            const std::int64_t *lda, double *w, double *work, const std::int64_t *lwork,
            std::int64_t *info, std::size_t ljobz, std::size_t luplo);
void zheev_(const char *jobz, const char *uplo, const std::int64_t *n, qzt::cx<double> *a,
            const std::int64_t *lda, double *w, qzt::cx<double> *work,
            const std::int64_t *lwork, double *rwork, std::int64_t *info, std::size_t ljobz,
            std::size_t luplo);
void cheev_(const char *jobz, const char *uplo, const std::int64_t *n, qzt::cx<float> *a,
            const std::int64_t *lda, float *w, qzt::cx<float> *work, const std::int64_t *lwork,
            float *rwork, std::int64_t *info, std::size_t ljobz, std::size_t luplo);
void dgesvd_(const char *jobu, const char *jobvt, const std::int64_t *m, const std::int64_t *n,
             double *a, const std::int64_t *lda, double *s, double *u, const std::int64_t *ldu,
             double *vt, const std::int64_t *ldvt, double *work, const std::int64_t *lwork,
             std::int64_t *info, std::size_t ljobu, std::size_t ljobvt);
void dlagsy_(const std::int64_t *n, const std::int64_t *k, const double *d, double *a,
             const std::int64_t *lda, std::int64_t *iseed, double *work, std::int64_t *info);
void zlaghe_(const std::int64_t *n, const std::int64_t *k, const double *d, qzt::cx<double> *a,
             const std::int64_t *lda, std::int64_t *iseed, qzt::cx<double> *work,
             std::int64_t *info);
void dlarge_(const std::int64_t *n, double *a, const std::int64_t *lda, std::int64_t *iseed,
             double *work, std::int64_t *info);
void zlarge_(const std::int64_t *n, qzt::cx<double> *a, const std::int64_t *lda,
             std::int64_t *iseed, qzt::cx<double> *work, std::int64_t *info);
void dlaror_(const char *side, const char *init, const std::int64_t *m, const std::int64_t *n,
             double *a, const std::int64_t *lda, std::int64_t *iseed, double *x,
             std::int64_t *info, std::size_t lside, std::size_t linit);
void zlaror_(const char *side, const char *init, const std::int64_t *m, const std::int64_t *n,
             qzt::cx<double> *a, const std::int64_t *lda, std::int64_t *iseed,
             qzt::cx<double> *x, std::int64_t *info, std::size_t lside, std::size_t linit);
void dggsvd3_(const char *jobu, const char *jobv, const char *jobq, const std::int64_t *m,
              const std::int64_t *n, const std::int64_t *p, std::int64_t *k, std::int64_t *l,
              double *a, const std::int64_t *lda, double *b, const std::int64_t *ldb,
              double *alpha, double *beta, double *u, const std::int64_t *ldu, double *v,
              const std::int64_t *ldv, double *q, const std::int64_t *ldq, double *work,
              const std::int64_t *lwork, std::int64_t *iwork, std::int64_t *info,
              std::size_t ljobu, std::size_t ljobv, std::size_t ljobq);
void dsytrf_(const char *uplo, const std::int64_t *n, double *a, const std::int64_t *lda,
             std::int64_t *ipiv, double *work, const std::int64_t *lwork, std::int64_t *info,
             std::size_t luplo);
void zhetrf_(const char *uplo, const std::int64_t *n, qzt::cx<double> *a,
             const std::int64_t *lda, std::int64_t *ipiv, qzt::cx<double> *work,
             const std::int64_t *lwork, std::int64_t *info, std::size_t luplo);
void zgemm_(const char *transa, const char *transb, const std::int64_t *m, const std::int64_t *n,
            const std::int64_t *k, const qzt::cx<double> *alpha, const qzt::cx<double> *a,
            const std::int64_t *lda, const qzt::cx<double> *b, const std::int64_t *ldb,
            const qzt::cx<double> *beta, qzt::cx<double> *c, const std::int64_t *ldc,
            std::size_t ltransa, std::size_t ltransb);
void dgemm_(const char *transa, const char *transb, const std::int64_t *m, const std::int64_t *n,
            const std::int64_t *k, const double *alpha, const double *a, const std::int64_t *lda,
            const double *b, const std::int64_t *ldb, const double *beta, double *c,
            const std::int64_t *ldc, std::size_t ltransa, std::size_t ltransb);

}  // extern "C"

#endif  // GEN_LAPACK64_H
