// Benchmark of the test-data generators and checkers at order n (default
// 500): the construction of dmkeig (QLAGSY), zmkeig (XLAGHE), dmksing and
// zmksing (QLAROR/XLAROR "L" then "R" on an n x n matrix), dmkhyp and zmkhyp
// (QLAGSY/XLAGHE, then QSIF/XHIF), dmkpair and zmkpair (QLAGSY/XLAGHE, two
// QLAROR/XLAROR "L" and two QGEMM/XGEMM), dmkasym (QLARGE) and zmkasym
// (XLARGE, with the skew projections), and the products of dchksing (G -
// U S V^T), dunichk (U^T U - I), dchkpair (two residuals) and dchkhyp (one),
// each against the double-precision LAPACK routines that do the same work.
// A digest of every result shows that builds and changes keep the bits.
// Usage: generators_bench [n]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "pair/chkpair.h"
#include "svd/chksing.h"
#include "hyp/gendat.h"
#include "pair/gendat.h"
#include "svd/gendat.h"
#include "lapack64.h"
#include "rt.h"
#include "orthogonality/unichk.h"

#include "asym/gendat.h"
#include "eig/gendat.h"
#include "bench_util.h"

namespace {

using bench::digest;
using bench::now;
using i64 = std::int64_t;
using quad = __float128;
using zd = qzt::cx<double>;

// The ratio is t / tref, so it tells how many times longer the generator or checker takes than the
// LAPACK routines. The digest is padded to 16 hex digits, which lets the output of two builds be
// compared column by column.
void line(const char *what, double t, double tref, unsigned long long d) {
  std::printf("%-34s %8.3f s; LAPACK %7.3f s; ratio %6.0f; digest %016llx\n", what, t, tref,
              t / tref, d);
  // The flush shows each result as soon as it is there, even when the output goes to a pipe; at
  // large orders the blocks take long.
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  // A result of 0 means that order has already printed the usage line, so main only has to leave.
  const i64 n = bench::order(argc, argv, "generators_bench");
  if (n == 0) return 1;
  const std::size_t nn = static_cast<std::size_t>(n * n);
  std::vector<double> d(n);
  std::vector<quad> dq(n);
  // The eigenvalues have distinct magnitudes from 1 to below 2, and every third one is negative,
  // which makes the matrices indefinite. For n = 500 they start -1, 1.002, 1.004, -1.006. The copy
  // to dq is exact, since binary128 holds every binary64 value, so both sides start from the same
  // spectrum.
  for (i64 i = 0; i < n; ++i) {
    d[i] = (i % 3 == 0 ? -1.0 : 1.0) * (1.0 + double(i) / n);
    dq[i] = d[i];
  }
  // The number of subdiagonals DLAGSY and ZLAGHE are to leave. With n - 1, the largest value they
  // accept, the matrix stays full and no time goes into reducing it to a band.
  const i64 k = n - 1;
  i64 info = 0;

  {  // dmkeig
    std::vector<quad> aq(nn), w(2 * n);
    std::vector<double> a(nn), ad(nn), wd(2 * n);
    // LAPACK's generators want seed entries in 0..4095 with the last one odd, and they advance the
    // seed in place. The separate sd gives the reference a fixed start, whatever the measured
    // generator does with s.
    i64 s[4] = {2741, 1223, 1987, 541}, sd[4] = {2741, 1223, 1987, 541};
    double t0 = now();
    gen_eig::DGENDAT(n, s, dq.data(), aq.data(), a.data(), w.data(), info);
    const double t = now() - t0;
    t0 = now();
    dlagsy_(&n, &k, d.data(), ad.data(), &n, sd, wd.data(), &info);
    // The digest is taken of a, the array filled by the measured generator. LAPACK's ad is only
    // timed.
    line("dmkeig  DGENDAT (QLAGSY)", t, now() - t0, digest(a));
  }
  {  // zmkeig
    std::vector<qcx> aq(nn), w(2 * n);
    std::vector<qzt::cx<double>> a(nn);
    std::vector<zd> ad(nn), wd(2 * n);
    i64 s[4] = {2741, 1223, 1987, 541}, sd[4] = {2741, 1223, 1987, 541};
    double t0 = now();
    // A Hermitian matrix has real eigenvalues, so the complex case takes the same dq, and the
    // reference below the same d.
    gen_eig::ZGENDAT(n, s, dq.data(), aq.data(), a.data(), w.data(), info);
    const double t = now() - t0;
    t0 = now();
    zlaghe_(&n, &k, d.data(), ad.data(), &n, sd, wd.data(), &info);
    line("zmkeig  ZGENDAT (XLAGHE)", t, now() - t0, digest(a));
  }
  {  // dmkasym: pairs (x, -x) in 2 x 2 blocks, one QLARGE, the projection
    std::vector<quad> sq(nn), w(2 * n), lq(n);
    std::vector<double> a(nn), ad(nn, 0.0), wd(2 * n);
    // Each step sets one pair in lq and the matching block (0, -x; x, 0) in the column-major ad,
    // whose eigenvalues are i x and -i x. With d[0] = -1, lq starts -1, 1. For odd n the last
    // entry of lq and the last row and column of ad keep their initial zeros, as a real
    // skew-symmetric matrix of odd order has a zero eigenvalue.
    for (i64 j = 0; j + 1 < n; j += 2) {
      lq[j] = dq[j];
      lq[j + 1] = -dq[j];
      ad[(j + 1) + j * n] = d[j];
      ad[j + (j + 1) * n] = -d[j];
    }
    i64 s[4] = {2741, 1223, 1987, 541}, sd[4] = {2741, 1223, 1987, 541};
    double t0 = now();
    gen_asym::DGENDAT(n, s, lq.data(), sq.data(), a.data(), w.data(), info);
    const double t = now() - t0;
    t0 = now();
    // DLARGE multiplies ad by a random orthogonal matrix from the left and by its transpose from
    // the right, in place. That keeps the eigenvalues and, up to rounding, the skew symmetry.
    dlarge_(&n, ad.data(), &n, sd, wd.data(), &info);
    line("dmkasym DGENDAT (QLARGE)", t, now() - t0, digest(a));
  }
  {  // zmkasym: i diag(lambda), one XLARGE, the projection
    std::vector<qcx> sq(nn), w(2 * n);
    std::vector<zd> a(nn), ad(nn, zd{0, 0}), wd(2 * n);
    // The complex case needs no 2 x 2 blocks: a purely imaginary diagonal is already
    // skew-Hermitian, and a unitary similarity keeps it so.
    for (i64 j = 0; j < n; ++j) ad[j + j * n] = zd{0, d[j]};
    i64 s[4] = {2741, 1223, 1987, 541}, sd[4] = {2741, 1223, 1987, 541};
    double t0 = now();
    gen_asym::ZGENDAT(n, s, dq.data(), sq.data(), a.data(), w.data(), info);
    const double t = now() - t0;
    t0 = now();
    zlarge_(&n, ad.data(), &n, sd, wd.data(), &info);
    line("zmkasym ZGENDAT (XLARGE)", t, now() - t0, digest(a));
  }
  std::vector<double> sv(n);
  // Singular values must not be negative, so these have the magnitudes of d without its signs.
  for (i64 i = 0; i < n; ++i) sv[i] = 1.0 + double(i) / n;
  // Declared outside the block because the checker blocks further down take their operands from
  // it. The dmksing block has to run before them.
  std::vector<double> g(nn);
  {  // dmksing
    std::vector<quad> gq(nn), w(3 * n);
    // DLAROR needs a workspace of 3 max(m, n) entries, more than the 2n of DLAGSY.
    std::vector<double> gd(nn), wd(3 * n);
    i64 s[4] = {3281, 123, 456, 333}, sd[4] = {3281, 123, 456, 333};
    double t0 = now();
    gen_svd::DGENDAT(n, n, s, sv.data(), gq.data(), g.data(), w.data(), info);
    const double t = now() - t0;
    // gd was zero-filled, so it becomes diag(sv). The "N" in the DLAROR calls keeps this content;
    // "I" would replace it by the identity.
    for (i64 j = 0; j < n; ++j) gd[j + j * n] = sv[j];
    t0 = now();
    dlaror_("L", "N", &n, &n, gd.data(), &n, sd, wd.data(), &info, 1, 1);
    // The second call goes on with the seed the first one left in sd, so the right factor is not a
    // repeat of the left one.
    dlaror_("R", "N", &n, &n, gd.data(), &n, sd, wd.data(), &info, 1, 1);
    line("dmksing DGENDAT (QLAROR L, R)", t, now() - t0, digest(g));
  }
  {  // zmksing
    std::vector<qcx> gq(nn), w(3 * n);
    std::vector<qzt::cx<double>> gz(nn);
    std::vector<zd> gd(nn), wd(3 * n);
    i64 s[4] = {3281, 123, 456, 333}, sd[4] = {3281, 123, 456, 333};
    double t0 = now();
    gen_svd::ZGENDAT(n, n, s, sv.data(), gq.data(), gz.data(), w.data(), info);
    const double t = now() - t0;
    for (i64 j = 0; j < n; ++j) gd[j + j * n] = zd{sv[j], 0};
    t0 = now();
    zlaror_("L", "N", &n, &n, gd.data(), &n, sd, wd.data(), &info, 1, 1);
    zlaror_("R", "N", &n, &n, gd.data(), &n, sd, wd.data(), &info, 1, 1);
    line("zmksing ZGENDAT (XLAROR L, R)", t, now() - t0, digest(gz));
  }
  {  // dchksing: C := C - A B with A = U diag(S), B = V^T; dunichk: U^T U - I
    std::vector<quad> a(nn), b(nn), c(nn), e(nn);
    std::vector<double> ad(nn), bd(nn), cd(nn);
    // The operands are dense entries of g read at different strides, not the factors of a
    // decomposition, so the residual is not near zero. For n = 500, nn is 250000, which shares no
    // factor with 7 or 13, so both strides visit every entry once. The binary128 copies are exact,
    // so both products work on the same numbers.
    for (std::size_t i = 0; i < nn; ++i) {
      ad[i] = g[i];
      bd[i] = g[(i * 7) % nn];
      cd[i] = g[(i * 13) % nn];
      a[i] = ad[i];
      b[i] = bd[i];
      c[i] = cd[i];
    }
    double t0 = now();
    const quad r = chk_svd::PQGEMM(n, n, n, a.data(), n, b.data(), n, c.data(), n);
    const double t = now() - t0;
    const double mone = -1, one = 1;
    t0 = now();
    dgemm_("N", "N", &n, &n, &n, &mone, ad.data(), &n, bd.data(), &n, &one, cd.data(), &n, 1, 1);
    // The checker returns a single binary128 value. digest takes a vector, so the value is wrapped
    // in one of length 1 and its 16 bytes are hashed.
    line("dchksing PQGEMM (C - A B)", t, now() - t0, digest(std::vector<quad>{r}));
    t0 = now();
    const quad u = chk_orth::PQGEMM(n, n, a.data(), n, e.data(), n);
    const double tu = now() - t0;
    const double zero = 0;
    t0 = now();
    // The zero beta makes DGEMM overwrite cd without using its old content, so the residual left
    // there by the previous product does not matter.
    dgemm_("T", "N", &n, &n, &n, &one, ad.data(), &n, ad.data(), &n, &zero, cd.data(), &n, 1, 1);
    line("dunichk PQGEMM (U^T U - I)", tu, now() - t0, digest(std::vector<quad>{u}));
  }
  {  // dmkhyp: QLAGSY, then QSIF (the count line goes to standard output)
    std::vector<quad> aq(nn), w(2 * n);
    // wd serves both reference routines: DLAGSY uses 2n entries of it, and DSYTRF gets all 64 n,
    // which leaves room for blocks of up to 64 columns.
    std::vector<double> a(nn), ad(nn), wd(64 * n);
    std::vector<i64> j(n), iw(3 * n);
    i64 s[4] = {2741, 1223, 1987, 541}, sd[4] = {2741, 1223, 1987, 541};
    double t0 = now();
    gen_hyp::DGENDAT(n, s, dq.data(), aq.data(), a.data(), j.data(), iw.data(), w.data(), info);
    const double t = now() - t0;
    const i64 lw = 64 * n;
    t0 = now();
    dlagsy_(&n, &k, d.data(), ad.data(), &n, sd, wd.data(), &info);
    // DSYTRF factors the lower triangle in place with symmetric pivoting, which suits an
    // indefinite matrix; a Cholesky factorization would fail on the negative eigenvalues.
    dsytrf_("L", &n, ad.data(), &n, iw.data(), wd.data(), &lw, &info, 1);
    line("dmkhyp  DGENDAT (QLAGSY, QSIF)", t, now() - t0, digest(a));
  }
  {  // zmkhyp: XLAGHE, then XHIF
    std::vector<qcx> aq(nn), w(2 * n);
    std::vector<zd> a(nn), ad(nn), wd(64 * n);
    std::vector<i64> j(n), iw(3 * n);
    i64 s[4] = {2741, 1223, 1987, 541}, sd[4] = {2741, 1223, 1987, 541};
    double t0 = now();
    gen_hyp::ZGENDAT(n, s, dq.data(), aq.data(), a.data(), j.data(), iw.data(), w.data(), info);
    const double t = now() - t0;
    const i64 lw = 64 * n;
    t0 = now();
    zlaghe_(&n, &k, d.data(), ad.data(), &n, sd, wd.data(), &info);
    // ZHETRF is the Hermitian form; ZSYTRF would treat the matrix as complex symmetric.
    zhetrf_("L", &n, ad.data(), &n, iw.data(), wd.data(), &lw, &info, 1);
    line("zmkhyp  ZGENDAT (XLAGHE, XHIF)", t, now() - t0, digest(a));
  }
  // The normalised pair of the GSVD generators: sigma_F^2 + sigma_G^2 = 1.
  std::vector<double> sfd(n), sgd(n);
  std::vector<quad> sfq(n), sgq(n);
  for (i64 i = 0; i < n; ++i) {
    // The angle runs from 0.1 to below 1.4, short of pi / 2, so cosine and sine both stay
    // positive. For n = 500, i = 250 gives t = 0.75 and the pair 0.732, 0.682. The binary128
    // arrays copy the rounded values, so there too the squares sum to 1 only to binary64 accuracy.
    const double t = 0.1 + 1.3 * double(i) / n;
    sfd[i] = std::cos(t);
    sgd[i] = std::sin(t);
    sfq[i] = sfd[i];
    sgq[i] = sgd[i];
  }
  {  // dmkpair: QLAGSY, two QLAROR "L", two QGEMM
    std::vector<quad> b1(nn), b2(nn), xb(nn), w(3 * n);
    std::vector<double> f(nn), g2(nn), xd(nn), fd(nn), gd(nn), pd(nn), wd(3 * n);
    i64 s[4] = {3281, 123, 456, 333}, sd[4] = {3281, 123, 456, 333};
    double t0 = now();
    gen_pair::DGENDAT(n, s, sfq.data(), sgq.data(), dq.data(), b1.data(), f.data(), b2.data(),
                     g2.data(), xb.data(), w.data(), info);
    const double t = now() - t0;
    const double one = 1, zero = 0;
    t0 = now();
    // The reference forms the shared factor X in xd first, then F = (Q1 diag(sfd)) X and G = (Q2
    // diag(sgd)) X, with Q1 and Q2 from the two DLAROR calls.
    dlagsy_(&n, &k, d.data(), xd.data(), &n, sd, wd.data(), &info);
    for (i64 i = 0; i < n; ++i) fd[i + i * n] = sfd[i];
    dlaror_("L", "N", &n, &n, fd.data(), &n, sd, wd.data(), &info, 1, 1);
    dgemm_("N", "N", &n, &n, &n, &one, fd.data(), &n, xd.data(), &n, &zero, pd.data(), &n, 1, 1);
    for (i64 i = 0; i < n; ++i) gd[i + i * n] = sgd[i];
    dlaror_("L", "N", &n, &n, gd.data(), &n, sd, wd.data(), &info, 1, 1);
    // The second product is stored in fd, which is free by now because the product into pd has
    // already used it. DGEMM's output must not overlap its inputs, so this call cannot move ahead
    // of that one.
    dgemm_("N", "N", &n, &n, &n, &one, gd.data(), &n, xd.data(), &n, &zero, fd.data(), &n, 1, 1);
    std::vector<double> fg(f);
    // Joining g2 to f gives one digest for both matrices, so a change in either one shows.
    fg.insert(fg.end(), g2.begin(), g2.end());
    line("dmkpair DGENDAT (LAGSY,LAROR,GEMM)", t, now() - t0, digest(fg));
  }
  {  // zmkpair: XLAGHE, two XLAROR "L", two XGEMM
    std::vector<qcx> b1(nn), b2(nn), xb(nn), w(3 * n);
    std::vector<zd> f(nn), g2(nn), xd(nn), fd(nn), gd(nn), pd(nn), wd(3 * n);
    i64 s[4] = {3281, 123, 456, 333}, sd[4] = {3281, 123, 456, 333};
    double t0 = now();
    gen_pair::ZGENDAT(n, s, sfq.data(), sgq.data(), dq.data(), b1.data(), f.data(), b2.data(),
                     g2.data(), xb.data(), w.data(), info);
    const double t = now() - t0;
    const zd one{1, 0}, zero{0, 0};
    t0 = now();
    zlaghe_(&n, &k, d.data(), xd.data(), &n, sd, wd.data(), &info);
    for (i64 i = 0; i < n; ++i) fd[i + i * n] = zd{sfd[i], 0};
    zlaror_("L", "N", &n, &n, fd.data(), &n, sd, wd.data(), &info, 1, 1);
    zgemm_("N", "N", &n, &n, &n, &one, fd.data(), &n, xd.data(), &n, &zero, pd.data(), &n, 1, 1);
    for (i64 i = 0; i < n; ++i) gd[i + i * n] = zd{sgd[i], 0};
    zlaror_("L", "N", &n, &n, gd.data(), &n, sd, wd.data(), &info, 1, 1);
    zgemm_("N", "N", &n, &n, &n, &one, gd.data(), &n, xd.data(), &n, &zero, fd.data(), &n, 1, 1);
    std::vector<zd> fg(f);
    fg.insert(fg.end(), g2.begin(), g2.end());
    line("zmkpair ZGENDAT (LAGHE,LAROR,GEMM)", t, now() - t0, digest(fg));
  }
  {  // dchkpair: Y - (YU SY) ZZ and W - (WV SW) ZZ; dchkhyp: the first alone
    std::vector<quad> a(nn), b(nn), c(nn), c2(nn), work(1);
    std::vector<double> ad(nn), bd(nn), cd(nn);
    for (std::size_t i = 0; i < nn; ++i) {
      ad[i] = g[(i * 5) % nn];
      bd[i] = g[(i * 11) % nn];
      cd[i] = g[(i * 3) % nn];
      a[i] = ad[i];
      b[i] = bd[i];
      // Each residual gets its own copy of cd, so the second one does not depend on what the first
      // leaves in c.
      c[i] = c2[i] = cd[i];
    }
    const i64 one = 1;
    quad r1 = 0, r2 = 0;
    double t0 = now();
    chk_pair::PXGEMM(n, n, n, a.data(), n, b.data(), n, c.data(), n, work.data(), one, r1);
    // t0 is not reset between the two calls: th is the time of the first residual and t that of
    // both. The reference is timed the same way with tref and tref2, so one block supplies two
    // lines.
    const double th = now() - t0;
    chk_pair::PXGEMM(n, n, n, a.data(), n, b.data(), n, c2.data(), n, work.data(), one, r2);
    const double t = now() - t0;
    const double mone = -1, done = 1;
    t0 = now();
    dgemm_("N", "N", &n, &n, &n, &mone, ad.data(), &n, bd.data(), &n, &done, cd.data(), &n, 1, 1);
    const double tref = now() - t0;
    // This product starts from the cd the first one updated. Only its time is used, and the amount
    // of work is the same.
    dgemm_("N", "N", &n, &n, &n, &mone, ad.data(), &n, bd.data(), &n, &done, cd.data(), &n, 1, 1);
    const double tref2 = now() - t0;
    line("dchkpair PXGEMM (two residuals)", t, tref2, digest(std::vector<quad>{r1, r2}));
    line("dchkhyp PXGEMM (one residual)", th, tref, digest(std::vector<quad>{r1}));
  }
  return 0;
}
