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

#ifdef __cplusplus
extern "C" {
#endif

/* ---- rotation kernels ---- */
int qzt_slju2(const float *a11, const float *a22, const float *a21,
              float *cs, float *sn, float *tn, int *es);
int qzt_dlju2(const double *a11, const double *a22, const double *a21,
              double *cs, double *sn, double *tn, int *es);
int qzt_elju2(const long double *a11, const long double *a22, const long double *a21,
              long double *cs, long double *sn, long double *tn, int *es);
int qzt_xlju2(const __float128 *a11, const __float128 *a22, const __float128 *a21,
              __float128 *cs, __float128 *sn, __float128 *tn, int *es);
int qzt_clju2(const float *a11, const float *a22, const float *a21r, const float *a21i,
              float *cs, float *snr, float *sni, float *tn, int *es);
int qzt_zlju2(const double *a11, const double *a22, const double *a21r, const double *a21i,
              double *cs, double *snr, double *sni, double *tn, int *es);
int qzt_klju2(const long double *a11, const long double *a22,
              const long double *a21r, const long double *a21i,
              long double *cs, long double *snr, long double *sni, long double *tn,
              int *es);
int qzt_wlju2(const __float128 *a11, const __float128 *a22,
              const __float128 *a21r, const __float128 *a21i,
              __float128 *cs, __float128 *snr, __float128 *sni, __float128 *tn, int *es);

/* ---- eigen kernels ---- */
int qzt_sljev2(const float *a11, const float *a22, const float *a21,
               float *cs, float *sn, float *l1, float *l2, int *es);
int qzt_dljev2(const double *a11, const double *a22, const double *a21,
               double *cs, double *sn, double *l1, double *l2, int *es);
int qzt_eljev2(const long double *a11, const long double *a22, const long double *a21,
               long double *cs, long double *sn, long double *l1, long double *l2,
               int *es);
int qzt_xljev2(const __float128 *a11, const __float128 *a22, const __float128 *a21,
               __float128 *cs, __float128 *sn, __float128 *l1, __float128 *l2, int *es);
int qzt_cljev2(const float *a11, const float *a22, const float *a21r, const float *a21i,
               float *cs, float *snr, float *sni, float *l1, float *l2, int *es);
int qzt_zljev2(const double *a11, const double *a22, const double *a21r,
               const double *a21i, double *cs, double *snr, double *sni,
               double *l1, double *l2, int *es);
int qzt_kljev2(const long double *a11, const long double *a22,
               const long double *a21r, const long double *a21i,
               long double *cs, long double *snr, long double *sni,
               long double *l1, long double *l2, int *es);
int qzt_wljev2(const __float128 *a11, const __float128 *a22,
               const __float128 *a21r, const __float128 *a21i,
               __float128 *cs, __float128 *snr, __float128 *sni,
               __float128 *l1, __float128 *l2, int *es);

/* ---- hyperbolic kernels ---- */
int qzt_sljv2(const float *a11, const float *a22, const float *a21,
              float *ch, float *sh, float *th, int *es);
int qzt_dljv2(const double *a11, const double *a22, const double *a21,
              double *ch, double *sh, double *th, int *es);
int qzt_eljv2(const long double *a11, const long double *a22, const long double *a21,
              long double *ch, long double *sh, long double *th, int *es);
int qzt_xljv2(const __float128 *a11, const __float128 *a22, const __float128 *a21,
              __float128 *ch, __float128 *sh, __float128 *th, int *es);
int qzt_cljv2(const float *a11, const float *a22, const float *a21r, const float *a21i,
              float *ch, float *shr, float *shi, float *th, int *es);
int qzt_zljv2(const double *a11, const double *a22, const double *a21r, const double *a21i,
              double *ch, double *shr, double *shi, double *th, int *es);
int qzt_kljv2(const long double *a11, const long double *a22,
              const long double *a21r, const long double *a21i,
              long double *ch, long double *shr, long double *shi, long double *th,
              int *es);
int qzt_wljv2(const __float128 *a11, const __float128 *a22,
              const __float128 *a21r, const __float128 *a21i,
              __float128 *ch, __float128 *shr, __float128 *shi, __float128 *th, int *es);

/* ---- general 2x2 SVD kernels ---- */
#ifndef QZT_SV2_SAFE
#define QZT_SV2_SAFE 7
#endif

int qzt_sljsv2(const float *g11, const float *g21, const float *g12, const float *g22,
               float *u11, float *u21, float *u12, float *u22,
               float *v11, float *v21, float *v12, float *v22,
               float *s1, float *s2, int *es);
int qzt_dljsv2(const double *g11, const double *g21, const double *g12, const double *g22,
               double *u11, double *u21, double *u12, double *u22,
               double *v11, double *v21, double *v12, double *v22,
               double *s1, double *s2, int *es);
int qzt_cljsv2(const float *g11r, const float *g11i, const float *g21r, const float *g21i,
               const float *g12r, const float *g12i, const float *g22r, const float *g22i,
               float *u11r, float *u11i, float *u21r, float *u21i,
               float *u12r, float *u12i, float *u22r, float *u22i,
               float *v11r, float *v11i, float *v21r, float *v21i,
               float *v12r, float *v12i, float *v22r, float *v22i,
               float *s1, float *s2, int *es);
int qzt_zljsv2(const double *g11r, const double *g11i, const double *g21r,
               const double *g21i, const double *g12r, const double *g12i,
               const double *g22r, const double *g22i,
               double *u11r, double *u11i, double *u21r, double *u21i,
               double *u12r, double *u12i, double *u22r, double *u22i,
               double *v11r, double *v11i, double *v21r, double *v21i,
               double *v12r, double *v12i, double *v22r, double *v22i,
               double *s1, double *s2, int *es);

#ifdef __cplusplus
}
#endif

#endif /* QZT_KERNELS_H */
