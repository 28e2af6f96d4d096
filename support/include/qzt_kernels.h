/* qzt_kernels.h: the 2x2 kernels of the support library (C linkage).

   Every argument is passed by reference.  long double is the x87 80-bit
   extended type, __float128 is IEEE binary128.

   Rotation and eigen kernels (qzt_?lju2, qzt_?ljev2) of
       A = [a11, conj(a21); a21, a22]:
     a11, a22, a21 (a21r, a21i)  in:  the entries of A;
     cs                          out: cos(phi);
     sn (snr, sni)               out: phase(a21)*sin(phi), or phase*tan(phi)
                                      when *es != 0 on input;
     tn                          out: tan(phi) (rotation kernels);
     l1, l2                      out: the eigenvalues of the scaled A
                                      (eigen kernels);
     es                          in:  0 sine mode, else tangent mode;
                                 out: the eigenvalues of A are l1*2^es, l2*2^es.
   Result: status bits (1 tangent mode, 2 a nonzero input is below the normal
   range after scaling, 4 |sn| (|snr|) below it, 8 |sni| below it (complex)
   or an eigenvalue below it (real eigen), 16 an eigenvalue below it
   (complex eigen)); -k for the first non-finite k-th input, nothing written;
   -9 from qzt_wlju2 alone when a21 is zero after scaling (es and cs = 0
   written).

   Hyperbolic kernels (qzt_?ljv2): ch, sh (shr, shi) out; th in: the bound
   on |tanh| of the clamping modes, out: tanh <= 0; es in: the mode
   (0 sinh, 1 sinh clamped, -1 tanh clamped, -2 tanh), out: minus the
   power-of-two shift of the inputs.  Result: status bits (1 tanh mode,
   2 clamped, 4 a nonzero input below the normal range after scaling or a
   negative diagonal entry, 8 |th| below it, 16 |sh| (|shr|) below it,
   32 |shi| below it); -k for the first non-finite input; -6 (real) or
   -8 (complex) for an invalid mode, nothing written.

   General 2x2 SVD kernels (qzt_?ljsv2): G = U diag(sigma1, sigma2) V^T
   (V^H), entries in column-major order (complex: real part, then imaginary
   part); es[0] in: 0 automatic scaling, > 0 the exponent to use, k < 0 the
   exponent k + 1; out: es[0] the exponent e0 by which G was multiplied,
   sigma1 = s1*2^(es[1]-e0), sigma2 = s2*2^(es[2]-e0).  Result: the zero
   pattern class 0..15 of the scaled G; -1..-4 (complex -1..-8) for the first
   non-finite input part, nothing written; -5..-8 (complex -9..-16) when a
   caller-given exponent makes a part non-finite. */
#ifndef QZT_KERNELS_H
#define QZT_KERNELS_H

/* Each family is one list of its entries by full name and real type, and
   one signature; the declarations below and the definitions in
   src/qzt_<family>.cpp are made from them. */

/* ---- rotation kernels ---- */
#define QZT_LJU2_REAL_ENTRIES(X) \
  X(qzt_slju2, float)            \
  X(qzt_dlju2, double)           \
  X(qzt_elju2, long double)      \
  X(qzt_xlju2, __float128)
#define QZT_LJU2_CPLX_ENTRIES(X) \
  X(qzt_clju2, float)            \
  X(qzt_zlju2, double)           \
  X(qzt_klju2, long double)      \
  X(qzt_wlju2, __float128)
#define QZT_LJU2_REAL_SIGNATURE(NAME, T) \
  int NAME(const T *a11, const T *a22, const T *a21, T *cs, T *sn, T *tn, int *es)
#define QZT_LJU2_CPLX_SIGNATURE(NAME, T)                                                 \
  int NAME(const T *a11, const T *a22, const T *a21r, const T *a21i, T *cs, T *snr, \
           T *sni, T *tn, int *es)

/* ---- eigen kernels ---- */
#define QZT_LJEV2_REAL_ENTRIES(X) \
  X(qzt_sljev2, float)            \
  X(qzt_dljev2, double)           \
  X(qzt_eljev2, long double)      \
  X(qzt_xljev2, __float128)
#define QZT_LJEV2_CPLX_ENTRIES(X) \
  X(qzt_cljev2, float)            \
  X(qzt_zljev2, double)           \
  X(qzt_kljev2, long double)      \
  X(qzt_wljev2, __float128)
#define QZT_LJEV2_REAL_SIGNATURE(NAME, T) \
  int NAME(const T *a11, const T *a22, const T *a21, T *cs, T *sn, T *l1, T *l2, int *es)
#define QZT_LJEV2_CPLX_SIGNATURE(NAME, T)                                                \
  int NAME(const T *a11, const T *a22, const T *a21r, const T *a21i, T *cs, T *snr, \
           T *sni, T *l1, T *l2, int *es)

/* ---- hyperbolic kernels ---- */
#define QZT_LJV2_REAL_ENTRIES(X) \
  X(qzt_sljv2, float)            \
  X(qzt_dljv2, double)           \
  X(qzt_eljv2, long double)      \
  X(qzt_xljv2, __float128)
#define QZT_LJV2_CPLX_ENTRIES(X) \
  X(qzt_cljv2, float)            \
  X(qzt_zljv2, double)           \
  X(qzt_kljv2, long double)      \
  X(qzt_wljv2, __float128)
#define QZT_LJV2_REAL_SIGNATURE(NAME, T) \
  int NAME(const T *a11, const T *a22, const T *a21, T *ch, T *sh, T *th, int *es)
#define QZT_LJV2_CPLX_SIGNATURE(NAME, T)                                                 \
  int NAME(const T *a11, const T *a22, const T *a21r, const T *a21i, T *ch, T *shr, \
           T *shi, T *th, int *es)

/* ---- general 2x2 SVD kernels ---- */
#ifndef QZT_SV2_SAFE
#define QZT_SV2_SAFE 7
#endif

#define QZT_LJSV2_REAL_ENTRIES(X) \
  X(qzt_sljsv2, float)            \
  X(qzt_dljsv2, double)
#define QZT_LJSV2_CPLX_ENTRIES(X) \
  X(qzt_cljsv2, float)            \
  X(qzt_zljsv2, double)
#define QZT_LJSV2_REAL_SIGNATURE(NAME, T)                                               \
  int NAME(const T *g11, const T *g21, const T *g12, const T *g22, T *u11, T *u21, \
           T *u12, T *u22, T *v11, T *v21, T *v12, T *v22, T *s1, T *s2, int *es)
#define QZT_LJSV2_CPLX_SIGNATURE(NAME, T)                                                 \
  int NAME(const T *g11r, const T *g11i, const T *g21r, const T *g21i, const T *g12r, \
           const T *g12i, const T *g22r, const T *g22i, T *u11r, T *u11i, T *u21r,    \
           T *u21i, T *u12r, T *u12i, T *u22r, T *u22i, T *v11r, T *v11i, T *v21r,    \
           T *v21i, T *v12r, T *v12i, T *v22r, T *v22i, T *s1, T *s2, int *es)

#ifdef __cplusplus
extern "C" {
#endif

#define QZT_LJU2_REAL_DECLARE(NAME, T) QZT_LJU2_REAL_SIGNATURE(NAME, T);
#define QZT_LJU2_CPLX_DECLARE(NAME, T) QZT_LJU2_CPLX_SIGNATURE(NAME, T);
#define QZT_LJEV2_REAL_DECLARE(NAME, T) QZT_LJEV2_REAL_SIGNATURE(NAME, T);
#define QZT_LJEV2_CPLX_DECLARE(NAME, T) QZT_LJEV2_CPLX_SIGNATURE(NAME, T);
#define QZT_LJV2_REAL_DECLARE(NAME, T) QZT_LJV2_REAL_SIGNATURE(NAME, T);
#define QZT_LJV2_CPLX_DECLARE(NAME, T) QZT_LJV2_CPLX_SIGNATURE(NAME, T);
#define QZT_LJSV2_REAL_DECLARE(NAME, T) QZT_LJSV2_REAL_SIGNATURE(NAME, T);
#define QZT_LJSV2_CPLX_DECLARE(NAME, T) QZT_LJSV2_CPLX_SIGNATURE(NAME, T);
QZT_LJU2_REAL_ENTRIES(QZT_LJU2_REAL_DECLARE)
QZT_LJU2_CPLX_ENTRIES(QZT_LJU2_CPLX_DECLARE)
QZT_LJEV2_REAL_ENTRIES(QZT_LJEV2_REAL_DECLARE)
QZT_LJEV2_CPLX_ENTRIES(QZT_LJEV2_CPLX_DECLARE)
QZT_LJV2_REAL_ENTRIES(QZT_LJV2_REAL_DECLARE)
QZT_LJV2_CPLX_ENTRIES(QZT_LJV2_CPLX_DECLARE)
QZT_LJSV2_REAL_ENTRIES(QZT_LJSV2_REAL_DECLARE)
QZT_LJSV2_CPLX_ENTRIES(QZT_LJSV2_CPLX_DECLARE)

#ifdef __cplusplus
}
#endif

#endif /* QZT_KERNELS_H */
