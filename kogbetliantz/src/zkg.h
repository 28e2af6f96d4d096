// zkg.h: the routines of zkgrun, the Kogbetliantz-type hyperbolic SVD of a
// complex binary64 square matrix with a signature J = diag(+-1).
//
// Every argument is by reference (arrays by pointer to their first element);
// integers are 32-bit unless stated, sizes and offsets are formed in 64 bits.
// Matrices are column-major complex binary64 (real part, then imaginary part).
// Arithmetic is plain binary64 without fused multiply-adds; moduli of complex
// entries are formed in the x87 extended format (see zmod in ztransf.cpp).
//
// Modules (one source each): ktransf (real triangular 2x2 kernels), ztransf
// (complex 2x2 hyperbolic SVD, pair transforms, complex helpers), atypes
// (pair-weight records, sorts, selections, record dump), jstep (pair
// enumeration, pairs per step), zstep (weights, step build, step
// transformation, step loop, procedure record), binio (data sets), timer,
// utils (log file, NaN marker, start-up test of MIN/MAX), zkgrun (command
// line, main program body).
#ifndef ZKG_H
#define ZKG_H

#include <cstdint>
#include <string>
#include <string_view>

#include "qzt/cx.h"

namespace zkg {

using i32 = std::int32_t;
using i64 = std::int64_t;
using zc = qzt::cx<double>;  // complex binary64 element

// Status bits of a 2x2 decomposition.
enum : i32 { kKernel = 1, kLeft = 2, kRight = 4, kLimited = 8 };

// ---------------------------------------------------------------- ktransf
// R2 real 2x2 (column-major) upper or lower triangle with entries >= 0, J2 two
// signs; SIGMA(2) out; UR, ZR rotations in tangent form (diagonal 1/cos or
// 1/cosh, off-diagonal the signed tangent); ES the block's scaling exponent;
// TOL bound on |tanh|; INFO in 1 (compute) or 0 (check only), out 0/1, 9
// (tanh limited) or -1..-11.
void KHSVD2(const double *R2, const i32 *J2, double *SIGMA, double *UR, double *ZR,
            const i32 &ES, const double &TOL, i32 &INFO);
void KHSVD2T(const double *R2, double *SIGMA, double *UR, double *ZR, const i32 &ES);
void KHSVD2U(const double *R2, double *SIGMA, double *UR, double *ZR, const i32 &ES,
             const double &TOL, i32 &INFO);
void KHSVD2L(const double *R2, double *SIGMA, double *UR, double *ZR, const i32 &ES,
             const double &TOL, i32 &INFO);

// ---------------------------------------------------------------- ztransf
// Complex 2x2 blocks are four complex values (1,1), (2,1), (1,2), (2,2).
// ZHSVD2: U2 A2 Z2 = diag(sigma1, sigma2), U2 unitary, Z2 J-unitary; INFO bits
// 1 kernel ran, 2 U2 != I, 4 Z2 != I, 8 tanh limited; -1/-2 bad sign, -3..-6
// non-finite entry, -10/-11 no hyperbolic rotation.
void ZHSVD2(zc *A2, const i32 *J2, zc *U2, zc *Z2, const double &TOL, i32 &INFO);
void ZSCALEA(zc *A2, i32 &ES);
// Scales the N x N matrix G by 2^ES when its largest part lies outside the
// window [2^-64, 2^448) in which the pair weights can neither overflow nor
// underflow early: the largest part then lies in [1/2, 1).  ES = 0
// otherwise, and G keeps its bytes.  G must be finite.
void ZSCALEG(const i32 &N, zc *G, const i32 &LDG, i32 &ES);
void ZHSVD2T(zc *A2, const i32 *J2, zc *U2, zc *Z2, i32 &INFO);
// Whether ZHSVD2 takes the finite block A2 with the signs J2 to the lower
// triangular form (signs that differ, the second column the longer): the
// form its status -11 (else -10) names.
bool ZHSVD2_LOWER(const zc *A2, const i32 *J2);
void ZHSVD2S(zc *A2, const i32 *J2, zc *U2, zc *Z2, i32 &INFO);
void C2A(const double *T, zc *M);   // M := Q(T) M
void A2C(zc *M, const double *T);   // M := M Q(T)
void C1A(const double *T, zc *V);   // V := Q(T) V (two complex values)
double DASUM4(const double &a, const double &b, const double &c, const double &d);
void UH2(zc *A2);                   // A2 := A2^H
void JZHJ2(zc *A2, const i32 *J2);  // A2 := J A2^H J
void ZPOLAR(const zc &Z, double &R, zc &E);
zc ZDFMA(const double &d, const zc &x, const zc &y);
zc ZJFMA(const double &d, const zc &x, const zc &y);
zc ZZFMA(const zc &w, const zc &x, const zc &y);
zc ZFMA(const zc &w, const zc &x, const zc &y);
zc ZZMUL(const zc &w, const zc &x);
zc ZDDIV(const zc &x, const double &d);
zc ZZDIV(const zc &x, const zc &w);
// The modulus sqrt(re^2 + im^2) in the extended format, rounded to binary64.
double ZMOD(const zc &z);
// Pair transforms: BA on two rows (stride LDX), AB on two contiguous columns.
void BA(const zc *T2, const i32 &N, zc *X, zc *Y, const i32 &LDX);
void AB(const zc *T2, const i32 &N, zc *X, zc *Y);
double ABODNZF2(const zc *T2, const i32 &N, const zc *X, const zc *Y, const zc &A21,
                const zc &A12, const i32 &P, const i32 &Q);

// ---------------------------------------------------------------- atypes
struct AW {      // pair-weight record
  double W;      // weight, or a NaN marker (no work needed)
  i32 P, Q;      // the pair, P < Q
  i32 B;         // Q - P
  i32 I;         // position in the pair lists; the step's 2x2 status after it
};
double QUIET_NAN(const i32 &k);
i32 AW_CMP(const AW &a, const AW &b);
void AW_MERGE(const i32 &LA, const i32 &LB, const AW *aw, const i32 &IA, const i32 &IB, AW *WRK,
              const i32 &IC, i32 &NBF);
void AW_SORT(const i32 &NR, AW *aw, AW *WRK);
void AW_SRT1(const i32 &NR, const i32 &NAW, AW *aw, i64 &T);
void AW_SRT2(const i32 &NR, const i32 &NAW, AW *aw, i64 &T);
void AW_NCP1(const i32 &N, const i32 &NR, const i32 &NAW, AW *aw, const i32 &NTMAX, i32 &NT,
             i32 *IX, i64 &T);
void AW_NCP2(const i32 &N, const i32 &NR, const i32 &NAW, AW *aw, const i32 &NTMAX, i32 &NT,
             i32 *IX, i64 &T);
void AW_NCP3(const i32 &N, const i32 &NR, const i32 &NAW, AW *aw, const i32 &NTMAX, i32 &NT,
             i32 *IX, i64 &T);
void AW_NCPT(double &WBEST, const i32 &OFF, const i32 &N, const i32 &NR, const i32 &NAW, AW *aw,
             const i32 &NTMAX, i32 &NT, i32 *IX, i32 &IBEST);
void AW_OUT(const i32 &LOGU, std::string_view HDR, const i32 &NR, const AW *aw, const i32 &NT,
            const i32 *IX, i64 &T);

// ---------------------------------------------------------------- jstep
void TRU1(const i32 &N, const i32 *J, const i32 &NP, i32 *P, i32 *Q, i32 *CNT, i32 &INFO);
void TRU2(const i32 &N, const i32 *J, const i32 &NP, i32 *P, i32 *Q, i32 *CNT, i32 &INFO);
i32 JSTEP_LEN(const i32 &N, const i32 &N_2);

// ---------------------------------------------------------------- zstep
using NcpProc = void(const i32 &, const i32 &, const i32 &, AW *, const i32 &, i32 &, i32 *,
                     i64 &);
using TruProc = void(const i32 &, const i32 *, const i32 &, i32 *, i32 *, i32 *, i32 &);
using SrtProc = void(const i32 &, const i32 &, AW *, i64 &);
struct ZPROC {   // the selectable procedures of a run; null = empty
  NcpProc *NCP = nullptr;
  TruProc *TRU = nullptr;
  SrtProc *SRT = nullptr;
};
// Per-pair transformation record of a step: the right factor and the two new
// diagonal entries.
struct TXR {
  zc Z2[4];
  zc S2[2];
};
void ZPROC_INIT(const i32 &KPROC, i32 &ID_NCP, i32 &ID_TRU, ZPROC &R, i32 &INFO);
double ZMAGF2T(const i32 &N, const i32 &p, const i32 &q, const zc *G, const i32 &LDG,
               const i32 *J);
double ZMAGF2H(const i32 &N, const i32 &p, const i32 &q, const zc *G, const i32 &LDG,
               const i32 *J);
// ZMAGF2H's weight plus the decrease of the squared moduli of the block's
// diagonal: by how much the pair's right transformation lowers the squared
// Frobenius norm of columns p and q of G (the left one keeps it).
double ZMAGF2N(const i32 &N, const i32 &p, const i32 &q, const zc *G, const i32 &LDG,
               const i32 *J);
// With NORMW the hyperbolic pairs weigh ZMAGF2N instead of ZMAGF2H.
void ZSTEP_BUILD(const i32 &STEP, const i32 &N, const zc *G, const i32 &LDG, const i32 *J,
                 const i32 &NP, const i32 *P, const i32 *Q, const ZPROC &R, const i32 &NAW,
                 AW *aw, const i32 &NTR, const i32 &N_2, i32 &NT, i32 *IX, i64 &T,
                 const bool &NORMW = false);
void ZSTEP_TRANSF(const i32 &N, zc *U, const i32 &LDU, zc *G, const i32 &LDG, zc *Z,
                  const i32 &LDZ, const i32 *J, double *SY, const i32 &NP, AW *aw, const i32 &NT,
                  const i32 *IX, TXR *TX, i32 &K);
// ZRUN (in and out) counts the steps in a row whose chosen pairs all weigh
// 0; past ZMAX (four sweeps) such a step first sets to zero the
// off-diagonal entries of G whose parts have vanishing squares.  NORMW is
// handed to ZSTEP_BUILD.
void ZSTEP_EXEC(const i32 &STEP, const i32 &N, zc *U, const i32 &LDU, zc *G, const i32 &LDG,
                zc *Z, const i32 &LDZ, const i32 *J, double *SY, const i32 &NP, const i32 *P,
                const i32 *Q, const ZPROC &R, const i32 &NAW, AW *aw, const i32 &NTR,
                const i32 &N_2, i32 *IX, i32 &NT, TXR *TX, i32 &ZRUN, const i32 &ZMAX,
                const bool &NORMW, i32 &INFO);
void ZSTEP_LOOP(const i32 &N, zc *U, const i32 &LDU, zc *G, const i32 &LDG, zc *Z,
                const i32 &LDZ, const i32 *J, double *SY, const i32 &NP, const i32 *P,
                const i32 *Q, const ZPROC &R, const i32 &NAW, AW *aw, const i32 &N_2, i32 *IX,
                const i32 &NTR, TXR *TX, i32 &INFO);
void JZHJ(const i32 &N, zc *Z, const i32 &LDZ, const i32 *J, const i32 &NP, const i32 *P,
          const i32 *Q);
// The most steps a run may take: 100 ceil(NP / N_2), at most 2^31 - 1.
i32 step_limit(const i32 &NP, const i32 &N_2);
// Status of a run that reached step_limit, and of a G with a non-finite
// entry before the first step or a non-finite or nonzero off-diagonal entry
// at its end.
enum : i32 { kStepLimit = -100, kBadG = -4 };

// ---------------------------------------------------------------- timer
i64 GET_SYS_TIME();
i64 GET_SYS_TRES();
i64 GET_SYS_TLAP(const i64 &T0);
// Seconds of a clock count: count / resolution, both as binary64.
double seconds(i64 count);

// ---------------------------------------------------------------- utils
i32 OPEN_LOG(std::string_view NAME, const i32 &STEP);
// Closes a log unit; a failure (a buffered write that could not be done) is
// the run time's write error.
void CLOSE_LOG(i32 &LOGU);
bool VERIFY_MIN(const i32 &FLAG);
bool VERIFY_MAX(const i32 &FLAG);
bool VERIFY_MIN_MAX(const i32 &FLAG);

// ---------------------------------------------------------------- binio
namespace bio {
void BIO_OPEN(i32 &UNIT, std::string_view FN, std::string_view MODE, i32 &INFO);
void BIO_CLOSE(i32 &UNIT, i32 &INFO);
void BIO_READ_I1(const i32 &UNIT, const i32 &N, i32 *A, i32 &INFO);
void BIO_WRITE_D1(const i32 &UNIT, const i32 &N, const double *A, i32 &INFO);
void BIO_READ_D2(const i32 &UNIT, const i32 &M, const i32 &N, double *A, const i32 &LDA,
                 i32 &INFO);
void BIO_WRITE_D2(const i32 &UNIT, const i32 &M, const i32 &N, const double *A, const i32 &LDA,
                  i32 &INFO);
void BIO_READ_Z2(const i32 &UNIT, const i32 &M, const i32 &N, zc *A, const i32 &LDA, i32 &INFO);
void BIO_WRITE_Z2(const i32 &UNIT, const i32 &M, const i32 &N, const zc *A, const i32 &LDA,
                  i32 &INFO);
}  // namespace bio
void OPEN_YJ_RO(std::string_view FN, i32 *UNITS, i32 &INFO);
void OPEN_UZS_WO(std::string_view FN, i32 *UNITS, i32 &INFO);
void BCLOSEN(const i32 &NU, i32 *UNITS, i32 &INFO);

// ---------------------------------------------------------------- zkgrun
// FN is returned without its trailing blanks.
void READCL(std::string &FN, i32 &N, i32 &N_2, i32 &ID_NCP, i32 &ID_TRU, i32 &INFO);
void ZREAD_YJ(const i32 *UNITS, zc *Y, i32 *J, const i32 &M, const i32 &N, i32 &INFO);
void ZWRITE_UZS(const i32 *UNITS, const zc *U, const zc *Z, const double *SY, const i32 &M,
                const i32 &N, i32 &INFO);
// The program: returns its exit status (stops exit through the run time).
int zkgrun();

}  // namespace zkg

#endif  // ZKG_H
