// zstep: the procedure record (ZPROC_INIT), the pair weights (ZMAGF2T,
// ZMAGF2H), the build of a step (ZSTEP_BUILD), its transformation
// (ZSTEP_TRANSF), one step with its step line (ZSTEP_EXEC), the step loop
// (ZSTEP_LOOP) and the final J Z^H J (JZHJ).
#include <cmath>
#include <cstdint>
#include <string>

#include "rt.h"
#include "zkg.h"

namespace zkg {

namespace {

constexpr double kTol = 0.75;  // bound on |tanh| of every hyperbolic rotation

inline std::size_t off(i32 i, i32 j, i32 ld) {  // 1-based (i, j)
  return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(ld) +
         static_cast<std::size_t>(i - 1);
}

inline bool nonzero(const zc &z) { return z.re != 0 || z.im != 0; }

inline bool is_num(double w) { return w == w; }

inline double no_work(i32 N, i32 p, i32 q) {
  return QUIET_NAN(static_cast<i32>(static_cast<i64>(p - 1) * N + q - 1));
}

// Tests 1-6 of a pair's block: off-diagonal not zero, diagonal complex or
// with its sign bit set.  All are evaluated.
inline bool needs_work(const zc &gpp, const zc &gqp, const zc &gpq, const zc &gqq) {
  const bool t1 = nonzero(gqp), t2 = nonzero(gpq);
  const bool t3 = gpp.im != 0, t4 = gqq.im != 0;
  const bool t5 = std::signbit(gpp.re), t6 = std::signbit(gqq.re);
  return t1 | t2 | t3 | t4 | t5 | t6;
}

// Sets to zero every off-diagonal entry of G whose parts have vanishing
// squares (the entries of the pairs of weight 0).
void clear_weightless(i32 N, zc *G, i32 LDG) {
  for (i32 j = 1; j <= N; ++j)
    for (i32 i = 1; i <= N; ++i) {
      zc &g = G[off(i, j, LDG)];
      if (i != j && nonzero(g) && g.re * g.re == 0 && g.im * g.im == 0) g = {0, 0};
    }
}

// The longest column of Z a hyperbolic rotation may leave.  The rounding
// errors of Z^H J Z = J grow with the squared length of the columns: at
// 2^13 they reach about 2^-27, half the digits.  Rotations that make Z so
// long have no hyperbolic SVD to converge to (Y J Y^H of lower rank than Y,
// as with a column repeated under signs that differ), or one that binary64
// cannot deliver.
constexpr double kLongZ = 0x1p13;

// The two measures below are formed in the x87 extended format, whose
// exponent range holds every product and square of binary64 values: they
// raise no underflow or overflow flag that the run would not raise anyway
// (the flags show in the program's stop messages).
using ext = long double;

// Whether the right factor T2 would make column X or Y of Z longer than
// kLongZ.
bool too_long(const zc *T2, i32 N, const zc *X, const zc *Y) {
  ext sx = 0, sy = 0;
  for (i64 k = 0; k < N; ++k) {
    const ext xre = X[k].re, xim = X[k].im, yre = Y[k].re, yim = Y[k].im;
    const ext a = (xre * T2[0].re - xim * T2[0].im) + (yre * T2[1].re - yim * T2[1].im);
    const ext b = (xre * T2[0].im + xim * T2[0].re) + (yre * T2[1].im + yim * T2[1].re);
    const ext c = (xre * T2[2].re - xim * T2[2].im) + (yre * T2[3].re - yim * T2[3].im);
    const ext d = (xre * T2[2].im + xim * T2[2].re) + (yre * T2[3].im + yim * T2[3].re);
    sx += a * a + b * b;
    sy += c * c + d * d;
  }
  const ext lim = static_cast<ext>(kLongZ) * kLongZ;
  return sx > lim || sy > lim;
}

// The squared Frobenius norm of the off-diagonal part of G.
ext off_mass(i32 N, const zc *G, i32 LDG) {
  ext s = 0;
  for (i32 j = 1; j <= N; ++j)
    for (i32 i = 1; i <= N; ++i)
      if (i != j) {
        const ext re = G[off(i, j, LDG)].re, im = G[off(i, j, LDG)].im;
        s += re * re + im * im;
      }
  return s;
}

void log_time(i32 logu, const char *label, i64 count) {
  std::string line(label);
  line += rt::fmt_F(seconds(count), 12, 6);
  line += " s";
  rt::write_line(logu, line);
}

std::string fmt_secs12(double s) { return rt::fmt_F(s, 12, 6); }

}  // namespace

void ZPROC_INIT(const i32 &KPROC, i32 &ID_NCP, i32 &ID_TRU, ZPROC &R, i32 &INFO) {
  if (KPROC <= 0) {
    INFO = -1;
    return;
  }
  if (ID_NCP < 0) {
    INFO = -2;
    return;
  }
  if (ID_TRU < 0) {
    INFO = -3;
    return;
  }
  INFO = 0;
  switch (ID_NCP) {
    case 0:
      if (KPROC == 1) {
        R.NCP = AW_NCP2;
        ID_NCP = 2;
      } else {
        R.NCP = AW_NCP1;
        ID_NCP = 1;
      }
      break;
    case 1: R.NCP = AW_NCP1; break;
    case 2: R.NCP = AW_NCP2; break;
    case 3: R.NCP = AW_NCP3; break;
    default:
      R.NCP = nullptr;
      INFO = -2;
  }
  switch (ID_TRU) {
    case 0:
      R.TRU = TRU1;
      ID_TRU = 1;
      break;
    case 1: R.TRU = TRU1; break;
    case 2: R.TRU = TRU2; break;
    default:
      R.TRU = nullptr;
      INFO = -3;
  }
  R.SRT = KPROC == 1 ? AW_SRT2 : AW_SRT1;
}

double ZMAGF2T(const i32 &N, const i32 &p, const i32 &q, const zc *G, const i32 &LDG,
               const i32 *J) {
  const i32 s = J[p - 1] + J[q - 1];
  if (s != 2 && s != -2) return no_work(N, p, q);
  const zc &gpp = G[off(p, p, LDG)], &gqp = G[off(q, p, LDG)];
  const zc &gpq = G[off(p, q, LDG)], &gqq = G[off(q, q, LDG)];
  bool work = needs_work(gpp, gqp, gpq, gqq);
  const bool order = s == 2 ? gpp.re < gqq.re : gqq.re < gpp.re;
  work = work | order;
  if (work) return DASUM4(gqp.re, gqp.im, gpq.re, gpq.im);
  return no_work(N, p, q);
}

namespace {

// The weight of a hyperbolic pair: by how much its right transformation
// lowers the squared Frobenius norm of the off-diagonal part of G, and with
// whole also that of its diagonal, so of all of columns p and q.
double hyp_weight(i32 N, i32 p, i32 q, const zc *G, i32 LDG, const i32 *J, bool whole) {
  const zc &gpp = G[off(p, p, LDG)], &gqp = G[off(q, p, LDG)];
  const zc &gpq = G[off(p, q, LDG)], &gqq = G[off(q, q, LDG)];
  if (!needs_work(gpp, gqp, gpq, gqq)) return no_work(N, p, q);
  zc A2[4] = {gpp, gqp, gpq, gqq}, U2[4], Z2[4];
  const i32 J2[2] = {J[p - 1], J[q - 1]};
  i32 st;
  ZHSVD2(A2, J2, U2, Z2, kTol, st);
  if (st < 0) return no_work(N, p, q);
  if (!(st & kKernel)) return 0.0;
  if (!(st & kRight)) return DASUM4(gqp.re, gqp.im, gpq.re, gpq.im);
  const zc zero{0, 0};
  const bool part = st & kLimited;
  const double w = ABODNZF2(Z2, N, G + off(1, p, LDG), G + off(1, q, LDG),
                            part ? A2[1] : zero, part ? A2[2] : zero, p, q);
  if (!whole) return w;
  // The left transformation keeps the norm of every column: the block's
  // new diagonal is all that is left to count.
  const double m1 = ZMOD(gpp), m2 = ZMOD(gqq), n1 = ZMOD(A2[0]), n2 = ZMOD(A2[3]);
  return w + ((m1 - n1) * (m1 + n1) + (m2 - n2) * (m2 + n2));
}

}  // namespace

double ZMAGF2H(const i32 &N, const i32 &p, const i32 &q, const zc *G, const i32 &LDG,
               const i32 *J) {
  return hyp_weight(N, p, q, G, LDG, J, false);
}

double ZMAGF2N(const i32 &N, const i32 &p, const i32 &q, const zc *G, const i32 &LDG,
               const i32 *J) {
  return hyp_weight(N, p, q, G, LDG, J, true);
}

void ZSTEP_BUILD(const i32 &STEP, const i32 &N, const zc *G, const i32 &LDG, const i32 *J,
                 const i32 &NP, const i32 *P, const i32 *Q, const ZPROC &R, const i32 &NAW,
                 AW *aw, const i32 &NTR, const i32 &N_2, i32 &NT, i32 *IX, i64 &T,
                 const bool &NORMW) {
  NT = 0;
  i32 logu = -1;
  if (STEP < 0) T = -1;
  else if (N < 0) T = -2;
  else if (LDG < N) T = -4;
  else if (NP < 0) T = -6;
  // The sort uses the records behind the numeric ones as work space.
  else if (static_cast<i64>(NAW) < 2 * static_cast<i64>(NP)) T = -10;
  else if (NTR < 0 || NTR > NP) T = -12;
  else if (N_2 < 0) T = -13;
  else T = 0;
  if (T < 0) return;
  T = GET_SYS_TIME();
  i32 nw = 0;
  if (N != 0 && NP != 0 && N_2 != 0) {
    const double most_negative = -1.7976931348623157e308;
    for (i32 k = 1; k <= NP; ++k) {
      AW &r = aw[k - 1];
      r.P = P[k - 1];
      r.Q = Q[k - 1];
      r.B = r.Q - r.P;
      r.I = k;
      if (k <= NTR) {
        r.W = ZMAGF2T(N, r.P, r.Q, G, LDG, J);
      } else {
        r.W = NORMW ? ZMAGF2N(N, r.P, r.Q, G, LDG, J) : ZMAGF2H(N, r.P, r.Q, G, LDG, J);
        if (r.W < most_negative) r.W = QUIET_NAN(k);
      }
      if (is_num(r.W)) ++nw;
    }
  }
  if (nw > 0) {
    if (nw < NP) {  // the numeric records to the front
      i32 i = 1, j = NP;
      for (;;) {
        while (j > i && !is_num(aw[j - 1].W)) --j;
        if (i >= j) break;
        bool met = false;
        while (is_num(aw[i - 1].W)) {
          if (++i == j) {
            met = true;
            break;
          }
        }
        if (met) break;
        const AW t = aw[i - 1];
        aw[i - 1] = aw[j - 1];
        aw[j - 1] = t;
        ++i;
        --j;
        if (i >= j) break;
      }
    }
    logu = OPEN_LOG("ZSTEP_BUILD", STEP);
    // An empty member (a code ZPROC_INIT refused) fails like its routine.
    i64 t = -1;
    if (R.SRT != nullptr) R.SRT(nw, NAW, aw, t);
    if (t < 0) {
      T = -11;
      CLOSE_LOG(logu);
      return;
    }
    if (logu != -1) {
      log_time(logu, "SRT: ", t);
      AW_OUT(logu, "", nw, aw, 0, IX, t);
    }
    const i32 ntmax = nw < N_2 ? nw : N_2;
    t = -1;
    if (R.NCP != nullptr) R.NCP(N, nw, NAW, aw, ntmax, NT, IX, t);
    if (t < 0) {
      T = -13;
      NT = 0;
      CLOSE_LOG(logu);
      return;
    }
    if (logu != -1) log_time(logu, "NCP: ", t);
  }
  T = GET_SYS_TLAP(T);
  if (logu != -1) {
    log_time(logu, "ALL: ", T);
    i64 t;
    AW_OUT(logu, "", nw, aw, NT, IX, t);
    CLOSE_LOG(logu);
  }
}

void ZSTEP_TRANSF(const i32 &N, zc *U, const i32 &LDU, zc *G, const i32 &LDG, zc *Z,
                  const i32 &LDZ, const i32 *J, double *SY, const i32 &NP, AW *aw, const i32 &NT,
                  const i32 *IX, TXR *TX, i32 &K) {
  SY[0] = -0.0;
  SY[1] = 0;
  SY[2] = 0;
  K = 0;
  if (NT < 1) return;
  // Row phase: every block as it stood at the start of the step.
  bool failed = false;
  i32 last_bad = 0;
  for (i32 k = 1; k <= NT; ++k) {
    AW &r = aw[IX[k - 1] - 1];
    const i32 p = r.P, q = r.Q;
    zc A2[4] = {G[off(p, p, LDG)], G[off(q, p, LDG)], G[off(p, q, LDG)], G[off(q, q, LDG)]};
    const i32 J2[2] = {J[p - 1], J[q - 1]};
    zc U2[4];
    i32 st;
    ZHSVD2(A2, J2, U2, TX[k - 1].Z2, kTol, st);
    // A hyperbolic rotation that would take a column of Z past kLongZ has
    // no use: the block has no hyperbolic rotation at this precision.
    if (st >= 0 && (st & kRight) && J2[0] != J2[1] &&
        too_long(TX[k - 1].Z2, N, Z + off(1, p, LDZ), Z + off(1, q, LDZ))) {
      const zc B2[4] = {G[off(p, p, LDG)], G[off(q, p, LDG)], G[off(p, q, LDG)],
                        G[off(q, q, LDG)]};
      st = ZHSVD2_LOWER(B2, J2) ? -11 : -10;
    }
    r.I = st;
    if (st < 0) {
      failed = true;
      last_bad = st;
      continue;
    }
    TX[k - 1].S2[0] = {A2[0].re, 0};
    TX[k - 1].S2[1] = {A2[3].re, 0};
    if (st & kLeft) {
      BA(U2, N, G + off(p, 1, LDG), G + off(q, 1, LDG), LDG);
      UH2(U2);
      AB(U2, N, U + off(1, p, LDU), U + off(1, q, LDU));
    }
  }
  // After a failure no column is transformed: U G Z^-1 still equals the
  // input, since Z is updated together with the columns of G.
  if (failed) {
    K = last_bad;
    return;
  }
  // Column phase.
  for (i32 k = 1; k <= NT; ++k) {
    const AW &r = aw[IX[k - 1] - 1];
    const i32 p = r.P, q = r.Q, st = r.I;
    if (st & kRight) {
      AB(TX[k - 1].Z2, N, G + off(1, p, LDG), G + off(1, q, LDG));
      AB(TX[k - 1].Z2, N, Z + off(1, p, LDZ), Z + off(1, q, LDZ));
    }
    if ((st & kKernel) && (st & (kLeft | kRight))) ++K;
    if (!(st & kLimited)) {
      G[off(p, p, LDG)] = TX[k - 1].S2[0];
      G[off(q, p, LDG)] = {0, 0};
      G[off(p, q, LDG)] = {0, 0};
      G[off(q, q, LDG)] = TX[k - 1].S2[1];
    }
  }
  // Statistics.
  i32 ntrig = 0, nhyp = 0;
  double sw = -0.0;
  for (i32 k = 1; k <= NT; ++k) {
    const AW &r = aw[IX[k - 1] - 1];
    if (!(r.I & (kLeft | kRight))) continue;
    sw += r.W;
    if (J[r.P - 1] == J[r.Q - 1])
      ++ntrig;
    else
      ++nhyp;
  }
  SY[0] = sw;
  SY[1] = ntrig;
  SY[2] = nhyp;
}

void ZSTEP_EXEC(const i32 &STEP, const i32 &N, zc *U, const i32 &LDU, zc *G, const i32 &LDG,
                zc *Z, const i32 &LDZ, const i32 *J, double *SY, const i32 &NP, const i32 *P,
                const i32 *Q, const ZPROC &R, const i32 &NAW, AW *aw, const i32 &NTR,
                const i32 &N_2, i32 *IX, i32 &NT, TXR *TX, i32 &ZRUN, const i32 &ZMAX,
                const bool &NORMW, i32 &INFO) {
  // The rest of a line of a step that transforms nothing.
  std::string tail_none(1, ',');
  tail_none += fmt_secs12(0.0);
  tail_none += ',';
  tail_none += rt::fmt_I(-1, 11);
  tail_none += ',';
  tail_none += rt::fmt_ES(-0.0, 25, 17, 3);
  tail_none += ',';
  tail_none += rt::fmt_I(0, 11);
  tail_none += ',';
  tail_none += rt::fmt_I(0, 11);
  rt::write(0, rt::fmt_I(STEP, 11) + ",");
  rt::flush(0);
  NT = 0;
  i64 T;
  ZSTEP_BUILD(STEP, N, G, LDG, J, NP, P, Q, R, NAW, aw, NTR, N_2, NT, IX, T, NORMW);
  if (T < 0) {
    INFO = static_cast<i32>(T);
    rt::write_line(0, rt::fmt_I(INFO, 11) + "," + fmt_secs12(-0.0) + tail_none);
    rt::flush(0);
    NT = 0;
    return;
  }
  INFO = 0;
  rt::write(0, rt::fmt_I(NT, 11) + ",");
  rt::flush(0);
  if (NT <= 0) {
    rt::write_line(0, fmt_secs12(seconds(T)) + tail_none);
    rt::flush(0);
    return;
  }
  // A pair of weight 0 has off-diagonal entries whose squares vanish.  Steps
  // of such pairs end a run within about a sweep, each pair's entries
  // cleared once; when they go on for longer (repeated singular values,
  // where the rotations only move these entries around), the entries are
  // set to zero and only exchanges and phases are left to do.
  bool weightless = true;
  for (i32 k = 1; k <= NT; ++k)
    if (aw[IX[k - 1] - 1].W != 0) weightless = false;
  ZRUN = weightless ? ZRUN + 1 : 0;
  if (ZRUN > ZMAX) clear_weightless(N, G, LDG);
  rt::write(0, fmt_secs12(seconds(T)) + ",");
  rt::flush(0);
  const i64 t0 = GET_SYS_TIME();
  i32 K;
  ZSTEP_TRANSF(N, U, LDU, G, LDG, Z, LDZ, J, SY, NP, aw, NT, IX, TX, K);
  const i64 t = GET_SYS_TLAP(t0);
  rt::write_line(0, fmt_secs12(seconds(t)) + "," + rt::fmt_I(K, 11) + "," +
                        rt::fmt_ES(SY[0], 25, 17, 3) + "," +
                        rt::fmt_I(static_cast<i64>(SY[1]), 11) + "," +
                        rt::fmt_I(static_cast<i64>(SY[2]), 11));
  rt::flush(0);
  // The iteration goes on while a build chooses pairs: a step of swaps and
  // phase fixes transforms no pair by a kernel (K = 0) yet changes G.
  if (K < 0) NT = K;
}

i32 step_limit(const i32 &NP, const i32 &N_2) {
  const i64 per = N_2 > 0 ? N_2 : 1;
  const i64 steps = NP > 0 ? (static_cast<i64>(NP) + per - 1) / per : 1;
  const i64 lim = 100 * steps;
  return lim > INT32_MAX ? INT32_MAX : static_cast<i32>(lim);
}

namespace {

void set_identity(i32 N, zc *A, i32 LDA) {
  for (i32 j = 1; j <= N; ++j)
    for (i32 i = 1; i <= N; ++i) A[off(i, j, LDA)] = {i == j ? 1.0 : 0.0, 0.0};
}

// Every entry finite; with offdiag, also every off-diagonal entry zero.
bool sound(i32 N, const zc *G, i32 LDG, bool offdiag) {
  for (i32 j = 1; j <= N; ++j)
    for (i32 i = 1; i <= N; ++i) {
      const zc &g = G[off(i, j, LDG)];
      if (!std::isfinite(g.re) || !std::isfinite(g.im)) return false;
      if (offdiag && i != j && nonzero(g)) return false;
    }
  return true;
}

// Steps whose chosen pairs all weigh 0 that a run takes in a row before
// their entries are set to zero: four sweeps, 4 ceil(NP / N_2), at most
// 2^31 - 1.  Inside the scaling window such steps end a run within about
// one and a half sweeps.
i32 weightless_limit(i32 NP, i32 N_2) {
  const i64 per = N_2 > 0 ? N_2 : 1;
  const i64 lim = 4 * ((static_cast<i64>(NP > 0 ? NP : 0) + per - 1) / per);
  return lim > INT32_MAX ? INT32_MAX : static_cast<i32>(lim);
}

// Steps in a row in which the off-diagonal part of G does not halve before
// the hyperbolic pairs are weighed by their whole columns: four sweeps.
// The same count as weightless_limit.
i32 stall_limit(i32 NP, i32 N_2) { return weightless_limit(NP, N_2); }

}  // namespace

void ZSTEP_LOOP(const i32 &N, zc *U, const i32 &LDU, zc *G, const i32 &LDG, zc *Z,
                const i32 &LDZ, const i32 *J, double *SY, const i32 &NP, const i32 *P,
                const i32 *Q, const ZPROC &R, const i32 &NAW, AW *aw, const i32 &N_2, i32 *IX,
                const i32 &NTR, TXR *TX, i32 &INFO) {
  if (N < 3) INFO = -1;
  else if (LDU < N) INFO = -3;
  else if (LDG < N) INFO = -5;
  else if (LDZ < N) INFO = -7;
  else if (NP < 0) INFO = -10;
  else if (static_cast<i64>(NAW) < 2 * static_cast<i64>(NP)) INFO = -14;
  else if (N_2 < 0) INFO = -16;
  else if (NTR < 0 || NTR > NP) INFO = -18;
  else INFO = 0;
  if (INFO != 0) return;
  set_identity(N, U, LDU);
  set_identity(N, Z, LDZ);
  i32 es = 0, zrun = 0;
  if (!sound(N, G, LDG, false)) {
    INFO = kBadG;
  } else {
    ZSCALEG(N, G, LDG, es);
    rt::write_line(0, "\"STEP\",\"OLDLEN\",\"BUILDs\",\"TRANSFs\",\"NEWLEN\",\"NORMF2D\",\"TRIG\",\"HYP\"");
    rt::flush(0);
    const i32 limit = step_limit(NP, N_2), zmax = weightless_limit(NP, N_2);
    const i32 smax = stall_limit(NP, N_2);
    // The off-diagonal mass at the last step that halved it, and the steps
    // since.  Lowering it pair by pair can get stuck: every hyperbolic pair
    // left would raise it, and the steps go to pairs of vanishing weight.
    // The squared norm of G as a whole has no such trap (over J-unitary
    // right factors it is least at the hyperbolic SVD), so a stuck run
    // weighs the hyperbolic pairs by it until the off-diagonal mass halves.
    ext ref = -1;
    i32 since = 0;
    bool normw = false;
    i32 step = 0;
    for (;;) {
      if (NTR < NP) {  // only pairs of different signs get stuck
        const ext mass = off_mass(N, G, LDG);
        if (!(ref > 0) || mass <= ref / 2) {
          ref = mass;
          since = 0;
          normw = false;
        } else if (since < smax) {
          ++since;
        } else {
          normw = true;
        }
      }
      i32 nt = 0, einfo = 0;
      ZSTEP_EXEC(step, N, U, LDU, G, LDG, Z, LDZ, J, SY, NP, P, Q, R, NAW, aw, NTR, N_2, IX, nt,
                 TX, zrun, zmax, normw, einfo);
      if (einfo >= 0 && nt > 0) {
        if (++step >= limit) {
          INFO = kStepLimit;
          break;
        }
        continue;
      }
      if (nt < 0)
        INFO = nt;
      else if (einfo < 0)
        INFO = einfo;
      else
        INFO = step;
      break;
    }
    // A normal end leaves a real diagonal: a pair that no rotation could
    // reduce, or a value that overflowed, is reported, not dropped.
    if (INFO >= 0 && !sound(N, G, LDG, true)) INFO = kBadG;
  }
  // The singular values of the input: those of G times 2^-es (YU and ZZ
  // are the same for both).
  bool finite = true;
  for (i32 i = 1; i <= N; ++i) {
    const double d = G[off(i, i, LDG)].re;
    SY[i - 1] = es != 0 ? std::ldexp(d, -es) : d;
    if (!std::isfinite(SY[i - 1])) finite = false;
    G[off(i, i, LDG)] = {0, 0};
  }
  if (INFO >= 0 && !finite) INFO = kBadG;
  JZHJ(N, Z, LDZ, J, NP, P, Q);
}

void JZHJ(const i32 &N, zc *Z, const i32 &LDZ, const i32 *J, const i32 &NP, const i32 *P,
          const i32 *Q) {
  if (N <= 0) return;
  for (i32 k = 0; k < NP; ++k) {
    const i32 p = P[k], q = Q[k];
    zc &a = Z[off(p, q, LDZ)], &b = Z[off(q, p, LDZ)];
    zc na{b.re, -b.im}, nb{a.re, -a.im};
    if (J[p - 1] != J[q - 1]) {
      na = {-na.re, -na.im};
      nb = {-nb.re, -nb.im};
    }
    a = na;
    b = nb;
  }
  for (i32 i = 1; i <= N; ++i) Z[off(i, i, LDZ)].im = -Z[off(i, i, LDZ)].im;
}

}  // namespace zkg
