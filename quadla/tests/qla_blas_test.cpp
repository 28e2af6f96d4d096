// Binary128 BLAS levels 1 to 3: the edge cases that fix the operation order,
// argument checks reported through XERBLA, and agreement with the double
// reference BLAS on exactly representable data.
#include <quadmath.h>

#include <cmath>
#include <random>

#include "qla_test.h"

extern "C" {
// Double-precision reference routines called with the Fortran convention: each argument is passed
// by address, and a routine with CHARACTER arguments takes one trailing std::size_t length for
// each of them. The rank-1 updates dger_ and zgerc_ have no such argument, so they take no length.
void dgemv_(const char *, const i64 *, const i64 *, const double *, const double *, const i64 *,
            const double *, const i64 *, const double *, double *, const i64 *, std::size_t);
void zgemv_(const char *, const i64 *, const i64 *, const zd *, const zd *, const i64 *,
            const zd *, const i64 *, const zd *, zd *, const i64 *, std::size_t);
void dger_(const i64 *, const i64 *, const double *, const double *, const i64 *, const double *,
           const i64 *, double *, const i64 *);
void zgerc_(const i64 *, const i64 *, const zd *, const zd *, const i64 *, const zd *,
            const i64 *, zd *, const i64 *);
void dsymv_(const char *, const i64 *, const double *, const double *, const i64 *,
            const double *, const i64 *, const double *, double *, const i64 *, std::size_t);
void zhemv_(const char *, const i64 *, const zd *, const zd *, const i64 *, const zd *,
            const i64 *, const zd *, zd *, const i64 *, std::size_t);
void dsyr_(const char *, const i64 *, const double *, const double *, const i64 *, double *,
           const i64 *, std::size_t);
void zher_(const char *, const i64 *, const double *, const zd *, const i64 *, zd *, const i64 *,
           std::size_t);
void dsyr2_(const char *, const i64 *, const double *, const double *, const i64 *,
            const double *, const i64 *, double *, const i64 *, std::size_t);
void zher2_(const char *, const i64 *, const zd *, const zd *, const i64 *, const zd *,
            const i64 *, zd *, const i64 *, std::size_t);
}

namespace {

using qla::qabs;
// IEEE division of 1 by +0 gives +infinity.
const qreal kInf = 1 / qreal(0);

// Position reported by XERBLA for routine name, or 0 when nothing was reported.
template <class F>
i64 reported(const char *name, F call) {
  // File descriptor 1 is captured while call runs. The name is matched as a substring and the
  // position is parsed right after the word "number", where atoll skips the blanks. A message that
  // has the name but not that word gives -1, which matches no expected position.
  const std::string out = qt::capture_fd(1, call);
  if (out.find(name) == std::string::npos) return 0;
  const size_t p = out.find("number");
  return p == std::string::npos ? -1 : std::atoll(out.c_str() + p + 6);
}

// The variables n, inc and inc2 are reused throughout and passed by address, so each block depends
// on the values last assigned above it. Check them before moving or inserting a call.
TEST(QlaBlas, Level1EdgeCases) {
  i64 n, inc, inc2;
  // IQAMAX.
  struct Iq { std::vector<qreal> x; i64 n, inc, r; } iq[] = {
      {{1, -3, 3}, 3, 1, 2}, {{nanq(""), 5}, 2, 1, 1}, {{2, nanq(""), 5}, 3, 1, 3},
      {{4}, 1, 0, 0}, {{4}, 1, 1, 1}, {{4}, 0, 1, 0}, {{1, 9, 2, 7}, 2, 2, 2}};
  // Of equal magnitudes the first wins, so {1, -3, 3} gives 2. A leading NaN keeps position 1
  // because no comparison with it succeeds, while a later NaN is passed over. The result counts
  // vector elements, not storage: {1, 9, 2, 7} with stride 2 sees 1 and 2 and gives 2. Stride 0 or
  // n = 0 gives 0.
  for (auto &c : iq) EXPECT_EQ(iqamax_(&c.n, c.x.data(), &c.inc), c.r);
  // QNRM2 and QXNRM2.
  const qreal big = ldexpq(1, 16000);
  // Squaring 2^16000 would overflow, as binary128 ends just below 2^16384, so the row with two
  // such values demands scaling inside the norm. One infinity gives infinity, but two give NaN.
  // Where nan is set, r is not looked at.
  struct Nr { std::vector<qreal> x; qreal r; bool nan; } nr[] = {
      {{-7}, 7, false}, {{3, 4}, 5, false}, {{0, 0, 0}, 0, false},
      {{big, big}, big * qt::Op<qreal>().sqrt(2), false}, {{1, kInf, 2}, kInf, false},
      {{kInf, 1, kInf}, 0, true}, {{1, nanq(""), 2}, 0, true}};
  inc = 1;
  for (auto &c : nr) {
    n = c.x.size();
    const qreal r = qnrm2_(&n, c.x.data(), &inc);
    // A NaN is the one value unequal to itself. Its sign and payload are left unchecked; the other
    // rows go through qt::same instead of ==.
    if (c.nan) EXPECT_TRUE(r != r);
    else EXPECT_TRUE(qt::same(r, c.r)) << qt::hex(qt::bits(r));
  }
  qcx z1[1] = {{3, 4}}, z2[1] = {{0, -2}};
  n = 1;
  EXPECT_TRUE(qxnrm2_(&n, z1, &inc) == 5);
  EXPECT_TRUE(qxnrm2_(&n, z2, &inc) == 2);
  inc2 = 0;
  EXPECT_TRUE(qxnrm2_(&n, z1, &inc2) == 0);
  // Scaling multiplies every element.
  qreal x1[2] = {kInf, 1};
  const qreal zero = 0, two = 2;
  n = 2;
  // There is no shortcut for a zero factor: infinity * 0 must come out as NaN, not as a cleared
  // element.
  qscal_(&n, &zero, x1, &inc);
  EXPECT_TRUE(x1[0] != x1[0] && x1[1] == 0);
  qcx zx[1] = {{kInf, 0}};
  const qcx one_c{1, 0};
  n = 1;
  // Written out, the real part is inf*1 - 0*0 = inf and the imaginary part is inf*0 + 0*1 = NaN. A
  // shortcut for a factor of one would leave the imaginary part 0 and fail here.
  xscal_(&n, &one_c, zx, &inc);
  EXPECT_TRUE(zx[0].re == kInf && zx[0].im != zx[0].im);
  qcx zy[1] = {{1, kInf}};
  // The real factor multiplies each part separately. As a complex product with (2, 0), the real
  // part would be 1*2 - inf*0 = NaN instead of 2.
  xqscal_(&n, &two, zy, &inc);
  EXPECT_TRUE(zy[0].re == 2 && zy[0].im == kInf);
  // AXPY quick returns and NaN.
  qreal ax[2] = {kInf, 1}, ay[2] = {1, 2};
  const qreal mzero = -0.0Q, qnan = nanq("");
  n = 2;
  // Negative zero compares equal to zero, so the call returns early; otherwise infinity * -0 would
  // turn ay[0] into NaN.
  qaxpy_(&n, &mzero, ax, &inc, ay, &inc);
  EXPECT_TRUE(ay[0] == 1 && ay[1] == 2);
  // A NaN factor is not equal to zero, so it must not take the early return, and it spreads to
  // both elements.
  qaxpy_(&n, &qnan, ax, &inc, ay, &inc);
  EXPECT_TRUE(ay[0] != ay[0] && ay[1] != ay[1]);
  qcx cx1[1] = {{kInf, 0}}, cy1[1] = {{1, 1}};
  const qcx zmz{0, -0.0Q};
  n = 1;
  // Both parts of the factor are zeros, one of them negative, which still counts as a zero factor.
  // Without the early return the infinity in cx1 would produce NaN.
  xaxpy_(&n, &zmz, cx1, &inc, cy1, &inc);
  EXPECT_TRUE(cy1[0].re == 1 && cy1[0].im == 1);
  // QAXPY with INCY = 0 adds all products into DY(1).
  qreal px[3] = {1, 2, 3}, py[1] = {10};
  n = 3;
  inc2 = 0;
  // With stride 0 each step reads back the element that the step before has stored: 10 + 2*1 + 2*2
  // + 2*3 = 22.
  qaxpy_(&n, &two, px, &inc, py, &inc2);
  EXPECT_TRUE(py[0] == 22);
  // QDOT with a negative increment pairs DX(3) with DY(1).
  qreal dx[3] = {1, 1e-40Q, -1}, dy[3] = {1, 1, 1};
  i64 im1 = -1;
  // The products are added in the order -1, 1e-40, 1. The middle one is far below the spacing of
  // binary128 numbers near 1 and is lost, so the sum is 0. The expected value is computed in the
  // same order for that reason.
  const qreal dot = qdot_(&n, dx, &im1, dy, &inc);
  EXPECT_TRUE(qt::same(dot, ((qreal(-1) + 1e-40Q) + 1)));
  qreal ex[3] = {1e40Q, 1, -1e40Q}, ey[3] = {1, 1, 1};
  EXPECT_TRUE(qdot_(&n, ex, &im1, ey, &inc) == 0);  // (-1e40 + 1) + 1e40 = 0
  // XDOTC conjugates the first vector.
  qcx ix[1] = {{0, 1}}, iy[1] = {{0, 1}};
  n = 1;
  // conj(i) * i = 1, whereas the unconjugated product would be -1.
  const qcx d = xdotc_(&n, ix, &inc, iy, &inc);
  EXPECT_TRUE(d.re == 1 && d.im == 0);
  n = 0;
  const qcx d0 = xdotc_(&n, ix, &inc, iy, &inc);
  EXPECT_TRUE(d0.re == 0 && d0.im == 0);
  // The modulus used here is the sum of the absolute parts, 3 + 4 = 7, not the Euclidean 5.
  const qcx m34{-3, 4};
  EXPECT_TRUE(qxabs1_(&m34) == 7);
  // QROT with C = 0, S = 1 maps (x, y) to (y, -x).
  qreal rx[1] = {2}, ry[1] = {5};
  const qreal c0 = 0, s1 = 1;
  n = 1;
  qrot_(&n, rx, &inc, ry, &inc, &c0, &s1);
  EXPECT_TRUE(rx[0] == 5 && ry[0] == -2);
  // QSWAP with INCX = 0.
  qreal sx[1] = {9}, sy[3] = {1, 2, 3};
  n = 3;
  inc2 = 0;
  // The single element of sx acts as a carry: 9 goes into sy[0] and 1 comes out, 1 goes into sy[1]
  // and 2 comes out, 2 goes into sy[2] and 3 stays in sx[0]. The result is a shift of sy by one
  // place.
  qswap_(&n, sx, &inc2, sy, &inc);
  EXPECT_TRUE(sy[0] == 9 && sy[1] == 1 && sy[2] == 2 && sx[0] == 3);
  // XLACGV.
  qcx cg[3] = {{1, 1}, {2, 2}, {3, 3}};
  n = 2;
  inc2 = 0;
  // Two steps at stride 0 conjugate the same element twice, which brings its imaginary part back
  // to 1.
  xlacgv_(&n, cg, &inc2);
  EXPECT_TRUE(cg[0].im == 1);
  n = 3;
  // A negative stride must still cover the same three elements, each once.
  xlacgv_(&n, cg, &im1);
  EXPECT_TRUE(cg[0].im == -1 && cg[1].im == -2 && cg[2].im == -3);
}

// In each table, pos is the number of the first illegal argument in calling order, and 0 marks a
// legal call that must report nothing. The real and complex routines share a row because their
// argument lists have the same layout.
TEST(QlaBlas, ArgumentChecks) {
  qreal a[16] = {}, x[4] = {}, y[4] = {};
  qcx za[16] = {}, zx[4] = {}, zy[4] = {};
  const qreal one = 1;
  const qcx cone{1, 0};
  // LDA is checked against max(1, M), so even M = 0 with LDA = 0 is rejected as argument 6. The
  // lower case letters show that the option is read without regard to case.
  struct G { const char *t; i64 m, n, lda, incx, incy, pos; } gv[] = {
      {"X", 2, 2, 2, 1, 1, 1}, {"N", -1, 2, 2, 1, 1, 2}, {"t", 2, -1, 2, 1, 1, 3},
      {"N", 0, 2, 0, 1, 1, 6}, {"C", 2, 2, 2, 0, 1, 8}, {"N", 2, 2, 2, 1, 0, 11},
      {"n", 2, 2, 2, 1, 1, 0}};
  for (auto c : gv) {
    EXPECT_EQ(reported("QGEMV", [&] { qgemv_(c.t, &c.m, &c.n, &one, a, &c.lda, x, &c.incx, &one, y, &c.incy, 1); }), c.pos);
    EXPECT_EQ(reported("XGEMV", [&] { xgemv_(c.t, &c.m, &c.n, &cone, za, &c.lda, zx, &c.incx, &cone, zy, &c.incy, 1); }), c.pos);
  }
  // The first row has both M = -1 and INCX = 0, and the lower position, 1, must be the one
  // reported.
  struct R { i64 m, n, incx, incy, lda, pos; } gr[] = {
      {-1, 2, 0, 1, 2, 1}, {2, -1, 1, 1, 2, 2}, {2, 2, 0, 1, 2, 5}, {2, 2, 1, 0, 2, 7}, {2, 2, 1, 1, 1, 9}};
  for (auto c : gr) {
    EXPECT_EQ(reported("QGER", [&] { qger_(&c.m, &c.n, &one, x, &c.incx, y, &c.incy, a, &c.lda); }), c.pos);
    EXPECT_EQ(reported("XGERC", [&] { xgerc_(&c.m, &c.n, &cone, zx, &c.incx, zy, &c.incy, za, &c.lda); }), c.pos);
  }
  // The three routine families place the same fault at different positions, hence three expected
  // columns. With LDA = 1 and INCY = 0 for n = 2, symv reports LDA at 5 and syr reports LDA at 7,
  // but syr2 reports INCY at 7, which comes before its LDA at 9. In the last row syr reports
  // nothing because it has no INCY.
  struct S { const char *u; i64 n, lda, incx, incy, symv, syr, syr2; } sy[] = {
      {"X", 0, 1, 1, 1, 1, 1, 1},   {"U", -1, 1, 1, 1, 2, 2, 2}, {"L", 2, 1, 1, 0, 5, 7, 7}, {"L", 2, 1, 1, 1, 5, 7, 9},
      {"l", 2, 2, 0, 1, 7, 5, 5},   {"u", 2, 2, 1, 0, 10, 0, 7}};
  for (auto c : sy) {
    EXPECT_EQ(reported("QSYMV", [&] { qsymv_(c.u, &c.n, &one, a, &c.lda, x, &c.incx, &one, y, &c.incy, 1); }), c.symv);
    EXPECT_EQ(reported("XHEMV", [&] { xhemv_(c.u, &c.n, &cone, za, &c.lda, zx, &c.incx, &cone, zy, &c.incy, 1); }), c.symv);
    EXPECT_EQ(reported("QSYR", [&] { qsyr_(c.u, &c.n, &one, x, &c.incx, a, &c.lda, 1); }), c.syr);
    EXPECT_EQ(reported("XHER", [&] { xher_(c.u, &c.n, &one, zx, &c.incx, za, &c.lda, 1); }), c.syr);
    EXPECT_EQ(reported("QSYR2", [&] { qsyr2_(c.u, &c.n, &one, x, &c.incx, y, &c.incy, a, &c.lda, 1); }), c.syr2);
    EXPECT_EQ(reported("XHER2", [&] { xher2_(c.u, &c.n, &cone, zx, &c.incx, zy, &c.incy, za, &c.lda, 1); }), c.syr2);
  }
  // The smallest legal LDA and LDB depend on the transpose options. For M = 3, K = 2 and LDA = 2,
  // an untransposed A has 3 rows and fails at 8, while a transposed A has 2 rows and passes.
  // Likewise a transposed B has N = 3 rows, so LDB = 2 fails at 10.
  struct M { const char *ta, *tb; i64 m, n, k, lda, ldb, ldc, pos; } mm[] = {
      {"x", "N", 1, 1, 1, 1, 1, 1, 1}, {"N", "q", 1, 1, 1, 1, 1, 1, 2}, {"N", "N", -1, 1, 1, 1, 1, 1, 3},
      {"N", "N", 1, -1, 1, 1, 1, 1, 4}, {"N", "N", 1, 1, -1, 1, 1, 1, 5}, {"N", "N", 3, 1, 2, 2, 2, 3, 8},
      {"T", "N", 3, 1, 2, 2, 2, 3, 0}, {"N", "T", 1, 3, 2, 1, 2, 1, 10}, {"N", "N", 2, 1, 1, 2, 1, 1, 13},
      {"n", "c", 0, 0, 0, 1, 1, 1, 0}};
  for (auto c : mm) {
    // The first eight elements serve as both A and B, the last eight as C. C is refilled before
    // each row so that the check below starts from a known value.
    std::fill(a + 8, a + 16, qreal(5));
    EXPECT_EQ(reported("QGEMM", [&] { qgemm_(c.ta, c.tb, &c.m, &c.n, &c.k, &one, a, &c.lda, a, &c.ldb, &one, a + 8, &c.ldc, 1, 1); }), c.pos);
    EXPECT_EQ(reported("XGEMM", [&] { xgemm_(c.ta, c.tb, &c.m, &c.n, &c.k, &cone, za, &c.lda, za, &c.ldb, &cone, za + 8, &c.ldc, 1, 1); }), c.pos);
    // A call that reports an argument has to leave C as it was.
    if (c.pos != 0) {
      EXPECT_TRUE(a[8] == 5);
    }
  }
}

TEST(QlaBlas, Level2ZeroTestsAndRealDiagonals) {
  const i64 n = 2, one_i = 1;
  const qreal qnan = nanq("");
  // BETA = 0 writes +0 over NaN; ALPHA = 0 then reads neither A nor x.
  qreal a[4] = {qnan, qnan, qnan, qnan}, x[2] = {qnan, qnan}, y[2] = {qnan, kInf};
  const qreal zero = 0, one = 1, two = 2;
  qgemv_("N", &n, &n, &zero, a, &n, x, &one_i, &zero, y, &one_i, 1);
  EXPECT_TRUE(qt::same(y[0], qreal(0)) && qt::same(y[1], qreal(0)));
  // A zero x_j does not skip its column.
  qreal b[4] = {1, 2, kInf, 3}, xb[2] = {1, 0}, yb[2] = {0, 0};
  // The matrix is stored by columns, so the second column is (inf, 3) and meets x_2 = 0. The first
  // sum is 1*1 + inf*0 = NaN, which would be 1 if the column were skipped.
  qgemv_("N", &n, &n, &one, b, &n, xb, &one_i, &zero, yb, &one_i, 1);
  EXPECT_TRUE(yb[0] != yb[0]);
  // QGER skips a column with y_j = 0 even when x holds infinities.
  qreal g[4] = {1, 2, 3, 4}, gx[2] = {kInf, 1}, gy[2] = {0, 1};
  // The first column keeps 1 and 2, where inf*0 would have made a NaN. The second column becomes 3
  // + inf = inf and 4 + 1*1 = 5.
  qger_(&n, &n, &one, gx, &one_i, gy, &one_i, g, &n);
  EXPECT_TRUE(g[0] == 1 && g[1] == 2 && g[2] == kInf && g[3] == 5);
  // XHER with x_j = 0: the diagonal loses its imaginary part, nothing else changes.
  qcx h[4] = {{3, 5}, {1, 1}, {9, 9}, {4, 7}}, hx[2] = {{0, 0}, {1, 0}};
  // The second column is updated as usual: 4 + 2*1*1 = 6, and its imaginary 7 is dropped.
  xher_("L", &n, &two, hx, &one_i, h, &n, 1);
  EXPECT_TRUE(h[0].re == 3 && qt::same(h[0].im, qreal(0)) && h[1].re == 1 && h[1].im == 1);
  EXPECT_TRUE(h[3].re == 6 && qt::same(h[3].im, qreal(0)));
  qcx h2[4] = {{3, 5}, {1, 1}, {9, 9}, {4, 7}}, hy[2] = {{0, 0}, {0, 0}};
  const qcx ctwo{2, 0};
  // ALPHA is nonzero although both vectors are zero, so the call cannot leave through the ALPHA =
  // 0 exit and has to reach the code that makes the diagonal real.
  xher2_("L", &n, &ctwo, hy, &one_i, hy, &one_i, h2, &n, 1);
  EXPECT_TRUE(h2[0].re == 3 && qt::same(h2[0].im, qreal(0)) && qt::same(h2[3].im, qreal(0)) && h2[1].im == 1);
  // XHEMV ignores the imaginary parts of the diagonal.
  qcx m1[4] = {{2, 7}, {1, 1}, {0, 0}, {3, -4}}, m2[4] = {{2, 0}, {1, 1}, {0, 0}, {3, 0}};
  qcx vx[2] = {{1, 2}, {3, -1}}, v1[2], v2[2];
  const qcx cz{0, 0}, co{1, 0};
  // m1 and m2 differ only in the imaginary parts of the diagonal, so the two results must agree
  // bit for bit.
  xhemv_("L", &n, &co, m1, &n, vx, &one_i, &cz, v1, &one_i, 1);
  xhemv_("L", &n, &co, m2, &n, vx, &one_i, &cz, v2, &one_i, 1);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(qt::same(v1[i].re, v2[i].re) && qt::same(v1[i].im, v2[i].im));
  // XHER with an infinite imaginary part of x_j: the diagonal becomes (NaN, +0).
  qcx hh[1] = {{1, 0}}, hxi[1] = {{1, kInf}};
  const i64 n1 = 1;
  // The squared modulus alone would be 1 + inf = inf. NaN arises when the real ALPHA enters as the
  // complex number (1, 0), since 0 * inf is then one of the terms.
  xher_("U", &n1, &one, hxi, &one_i, hh, &n1, 1);
  EXPECT_TRUE(hh[0].re != hh[0].re && qt::same(hh[0].im, qreal(0)));
}

// Random data with 20-bit mantissas: every product is exact in binary128,
// so the binary128 routines and the double BLAS agree to double rounding.
struct Rng {
  // The fixed seed gives each new Rng the same sequence, so failures can be reproduced.
  std::mt19937_64 g{12345};
  // The remainder is made signed before 1000000 is subtracted; in unsigned arithmetic small values
  // would wrap round. Results are multiples of 2^-20 with magnitude at most 1000000/1048576, about
  // 0.954.
  double operator()() { return std::ldexp(double(int64_t(g() % 2000001) - 1000000), -20); }
};

// The subtraction is done in binary128, where d converts exactly, and only the difference is
// rounded to double. Callers pass a scale of 1, so the bounds are absolute.
double rel(qreal q, double d, double scale) { return std::fabs((double)(q - (qreal)d)) / scale; }

TEST(QlaBlas, Level2AgainstDoubleBlas) {
  Rng r;
  // LDA exceeds the row count, which leaves padding rows. The vectors hold 20 elements because the
  // longest access, 7 elements at stride 3, reaches the 19th.
  const i64 m = 7, n = 5, lda = 9;
  std::vector<double> a(lda * 9), x(20), y(20);
  for (auto &v : a) v = r();
  for (auto &v : x) v = r();
  for (auto &v : y) v = r();
  std::vector<zd> za(lda * 9), zx(20), zy(20);
  // The compiler may draw the two arguments of zd in either order. That does no harm here, since
  // both libraries are given the same za.
  for (size_t i = 0; i < za.size(); ++i) za[i] = zd(r(), r());
  for (size_t i = 0; i < zx.size(); ++i) { zx[i] = zd(r(), r()); zy[i] = zd(r(), r()); }
  // Widening a double to binary128 is exact, so both libraries start from equal inputs.
  auto q = [](const std::vector<double> &v) { return std::vector<qreal>(v.begin(), v.end()); };
  auto qz = [](const std::vector<zd> &v) {
    std::vector<qcx> o(v.size());
    for (size_t i = 0; i < v.size(); ++i) o[i] = qcx{v[i].real(), v[i].imag()};
    return o;
  };
  // These scalars, and the complex ones below, are exact binary fractions, so the double and
  // binary128 copies are the same numbers.
  const double al = 0.75, be = -1.5;
  const qreal qal = al, qbe = be;
  const zd zal(0.5, -1.25), zbe(-0.75, 0.25);
  const qcx qzal{0.5, -1.25}, qzbe{-0.75, 0.25};
  for (i64 incx : {1, -2}) for (i64 incy : {1, 3, -1}) {
    for (const char *t : {"N", "T", "C"}) {
      // Each call updates its vector in place, so both sides take a new copy of y for each option.
      auto ya = y;
      auto yq = q(y);
      dgemv_(t, &m, &n, &al, a.data(), &lda, x.data(), &incx, &be, ya.data(), &incy, 1);
      // The temporaries made by q(a) and q(x) live until the end of the full expression, which
      // covers the call. The output needs the named vector yq, because it is read afterwards.
      qgemv_(t, &m, &n, &qal, q(a).data(), &lda, q(x).data(), &incx, &qbe, yq.data(), &incy, 1);
      // All 20 elements are compared, including the gaps between strided ones, so a stray write
      // shows up too.
      for (int i = 0; i < 20; ++i) EXPECT_LT(rel(yq[i], ya[i], 1), 1e-13) << t;
      auto zya = zy; auto zyq = qz(zy);
      zgemv_(t, &m, &n, &zal, za.data(), &lda, zx.data(), &incx, &zbe, zya.data(), &incy, 1);
      xgemv_(t, &m, &n, &qzal, qz(za).data(), &lda, qz(zx).data(), &incx, &qzbe, zyq.data(), &incy, 1);
      for (int i = 0; i < 20; ++i)
        EXPECT_LT(rel(zyq[i].re, zya[i].real(), 1) + rel(zyq[i].im, zya[i].imag(), 1), 1e-13) << t;
    }
    {
      auto aa = a; auto aq = q(a);
      dger_(&m, &n, &al, x.data(), &incx, y.data(), &incy, aa.data(), &lda);
      qger_(&m, &n, &qal, q(x).data(), &incx, q(y).data(), &incy, aq.data(), &lda);
      // The comparison runs over the whole 9 by 9 array, so the padding rows and the unused
      // columns must come back unchanged.
      for (size_t i = 0; i < aa.size(); ++i) EXPECT_LT(rel(aq[i], aa[i], 1), 1e-13);
      auto zaa = za; auto zaq = qz(za);
      zgerc_(&m, &n, &zal, zx.data(), &incx, zy.data(), &incy, zaa.data(), &lda);
      xgerc_(&m, &n, &qzal, qz(zx).data(), &incx, qz(zy).data(), &incy, zaq.data(), &lda);
      for (size_t i = 0; i < zaa.size(); ++i)
        EXPECT_LT(rel(zaq[i].re, zaa[i].real(), 1) + rel(zaq[i].im, zaa[i].imag(), 1), 1e-13);
    }
    for (const char *u : {"U", "L"}) {
      auto ya = y; auto yq = q(y);
      // The matrix is random and not symmetric, so reading the triangle that UPLO does not select
      // would change the result.
      dsymv_(u, &n, &al, a.data(), &lda, x.data(), &incx, &be, ya.data(), &incy, 1);
      qsymv_(u, &n, &qal, q(a).data(), &lda, q(x).data(), &incx, &qbe, yq.data(), &incy, 1);
      for (int i = 0; i < 20; ++i) EXPECT_LT(rel(yq[i], ya[i], 1), 1e-13) << u;
      auto zya = zy; auto zyq = qz(zy);
      zhemv_(u, &n, &zal, za.data(), &lda, zx.data(), &incx, &zbe, zya.data(), &incy, 1);
      xhemv_(u, &n, &qzal, qz(za).data(), &lda, qz(zx).data(), &incx, &qzbe, zyq.data(), &incy, 1);
      for (int i = 0; i < 20; ++i)
        EXPECT_LT(rel(zyq[i].re, zya[i].real(), 1) + rel(zyq[i].im, zya[i].imag(), 1), 1e-13) << u;
      auto aa = a; auto aq = q(a);
      dsyr_(u, &n, &al, x.data(), &incx, aa.data(), &lda, 1);
      qsyr_(u, &n, &qal, q(x).data(), &incx, aq.data(), &lda, 1);
      for (size_t i = 0; i < aa.size(); ++i) EXPECT_LT(rel(aq[i], aa[i], 1), 1e-13);
      // The rank-2 update continues on the output of the rank-1 update in both libraries, so an
      // error from the first step carries into this comparison.
      dsyr2_(u, &n, &al, x.data(), &incx, y.data(), &incy, aa.data(), &lda, 1);
      qsyr2_(u, &n, &qal, q(x).data(), &incx, q(y).data(), &incy, aq.data(), &lda, 1);
      for (size_t i = 0; i < aa.size(); ++i) EXPECT_LT(rel(aq[i], aa[i], 1), 1e-13);
      auto zaa = za; auto zaq = qz(za);
      zher_(u, &n, &al, zx.data(), &incx, zaa.data(), &lda, 1);
      xher_(u, &n, &qal, qz(zx).data(), &incx, zaq.data(), &lda, 1);
      for (size_t i = 0; i < zaa.size(); ++i)
        EXPECT_LT(rel(zaq[i].re, zaa[i].real(), 1) + rel(zaq[i].im, zaa[i].imag(), 1), 1e-13);
      zher2_(u, &n, &zal, zx.data(), &incx, zy.data(), &incy, zaa.data(), &lda, 1);
      xher2_(u, &n, &qzal, qz(zx).data(), &incx, qz(zy).data(), &incy, zaq.data(), &lda, 1);
      for (size_t i = 0; i < zaa.size(); ++i)
        EXPECT_LT(rel(zaq[i].re, zaa[i].real(), 1) + rel(zaq[i].im, zaa[i].imag(), 1), 1e-13);
    }
  }
}

TEST(QlaBlas, GemmAgainstDoubleBlas) {
  Rng r;
  // A leading dimension of 8 is legal for each transpose option, as no operand has more than 7
  // rows, and it leaves padding in each column.
  const i64 m = 6, n = 5, k = 7, ld = 8;
  std::vector<double> a(ld * 8), b(ld * 8), c(ld * 8);
  std::vector<zd> za(ld * 8), zb(ld * 8), zc(ld * 8);
  for (size_t i = 0; i < a.size(); ++i) {
    a[i] = r(); b[i] = r(); c[i] = r();
    za[i] = zd(r(), r()); zb[i] = zd(r(), r()); zc[i] = zd(r(), r());
  }
  auto qz = [](const std::vector<zd> &v) {
    std::vector<qcx> o(v.size());
    for (size_t i = 0; i < v.size(); ++i) o[i] = qcx{v[i].real(), v[i].imag()};
    return o;
  };
  // The pairs cover overwriting C, a general update, scaling alone, plain accumulation, and
  // clearing.
  struct AB { double al, be; } abs[] = {{1, 0}, {0.5, -2}, {0, 2}, {-1.25, 1}, {0, 0}};
  for (auto s : abs)
    for (const char *ta : {"N", "T", "C"})
      for (const char *tb : {"n", "t", "c"}) {
        auto cd = c;
        std::vector<qreal> cq(c.begin(), c.end()), aq(a.begin(), a.end()), bq(b.begin(), b.end());
        const qreal qal = s.al, qbe = s.be;
        dgemm_(ta, tb, &m, &n, &k, &s.al, a.data(), &ld, b.data(), &ld, &s.be, cd.data(), &ld, 1, 1);
        qgemm_(ta, tb, &m, &n, &k, &qal, aq.data(), &ld, bq.data(), &ld, &qbe, cq.data(), &ld, 1, 1);
        for (size_t i = 0; i < cd.size(); ++i) EXPECT_LT(rel(cq[i], cd[i], 1), 1e-13) << ta << tb;
        auto zcd = zc;
        auto zcq = qz(zc);
        // The thirds and fifths are rounded in double. The binary128 scalars are therefore copied
        // from zal and zbe; dividing again in binary128 would give slightly different factors.
        const zd zal(s.al, s.be / 3), zbe(s.be, s.al / 5);
        const qcx qzal{zal.real(), zal.imag()}, qzbe{zbe.real(), zbe.imag()};
        zgemm_(ta, tb, &m, &n, &k, &zal, za.data(), &ld, zb.data(), &ld, &zbe, zcd.data(), &ld, 1, 1);
        xgemm_(ta, tb, &m, &n, &k, &qzal, qz(za).data(), &ld, qz(zb).data(), &ld, &qzbe, zcq.data(), &ld, 1, 1);
        // The whole of C is compared, so elements outside the 6 by 5 block must keep their input
        // values.
        for (size_t i = 0; i < zcd.size(); ++i)
          EXPECT_LT(rel(zcq[i].re, zcd[i].real(), 1) + rel(zcq[i].im, zcd[i].imag(), 1), 1e-13) << ta << tb;
      }
}

TEST(QlaBlas, GemmEdgeCases) {
  const i64 one_i = 1, two_i = 2, zero_i = 0;
  const qreal one = 1, zero = 0, two = 2, qnan = nanq("");
  // ALPHA = 0, BETA = 0 clears NaN; BETA = 2 doubles; K = 0 with BETA = 1 returns.
  qreal a[1] = {qnan}, b[1] = {0}, c[1] = {qnan};
  qgemm_("N", "N", &one_i, &one_i, &one_i, &zero, a, &one_i, b, &one_i, &zero, c, &one_i, 1, 1);
  EXPECT_TRUE(qt::same(c[0], qreal(0)));
  c[0] = 3;
  qgemm_("N", "N", &one_i, &one_i, &one_i, &zero, a, &one_i, b, &one_i, &two, c, &one_i, 1, 1);
  EXPECT_TRUE(c[0] == 6);
  // With K = 0 there is no product to add, but BETA = 2 must still be applied: 6 becomes 12.
  qgemm_("N", "N", &one_i, &one_i, &zero_i, &one, a, &one_i, b, &one_i, &two, c, &one_i, 1, 1);
  EXPECT_TRUE(c[0] == 12);
  qgemm_("N", "N", &one_i, &one_i, &zero_i, &one, a, &one_i, b, &one_i, &one, c, &one_i, 1, 1);
  EXPECT_TRUE(c[0] == 12);
  // No element of B is tested for zero: NaN*0 reaches C.
  c[0] = qnan;
  // BETA = 0 discards the NaN placed in C, so the NaN found afterwards can only come from the
  // product.
  qgemm_("N", "N", &one_i, &one_i, &one_i, &one, a, &one_i, b, &one_i, &zero, c, &one_i, 1, 1);
  EXPECT_TRUE(c[0] != c[0]);
  // XGEMM: BETA = (1, -0) leaves C unscaled, (1, 1e-30) scales it.
  qcx za[1] = {{0, 1}}, zb[1] = {{0, 1}}, zc[1] = {{kInf, 0}};
  const qcx zal{0, 0}, b1{1, -0.0Q}, b2{1, 1e-30Q}, zone{1, 0}, zzero{0, 0};
  // C stays (inf, 0) and gains i*i = -1, which leaves (inf, 0). Scaling by (1, -0) would have
  // formed inf * -0 and made the imaginary part NaN.
  xgemm_("N", "N", &one_i, &one_i, &one_i, &zone, za, &one_i, zb, &one_i, &b1, zc, &one_i, 1, 1);
  EXPECT_TRUE(zc[0].re == kInf && zc[0].im == 0);
  // ALPHA = 0 leaves only the scaling: the imaginary part becomes inf*1e-30 + 0*1 = inf.
  xgemm_("N", "N", &one_i, &one_i, &one_i, &zal, za, &one_i, zb, &one_i, &b2, zc, &one_i, 1, 1);
  EXPECT_TRUE(zc[0].re == kInf && zc[0].im == kInf);
  // conj(i) * conj(i) = -1.
  xgemm_("C", "C", &one_i, &one_i, &one_i, &zone, za, &one_i, zb, &one_i, &zzero, zc, &one_i, 1, 1);
  EXPECT_TRUE(zc[0].re == -1 && zc[0].im == 0);
  // QLASET on a 3 x 2 block.
  struct L { const char *u; qreal e[6]; } ls[] = {
      {"U", {2, 9, 9, 1, 2, 9}}, {"L", {2, 1, 1, 9, 2, 1}}, {"x", {2, 1, 1, 1, 2, 1}}};
  for (auto &l : ls) {
    qreal s[6] = {9, 9, 9, 9, 9, 9};
    const i64 m3 = 3;
    // The off-diagonal value is 1 and the diagonal value 2. In the column order of s the diagonal
    // sits at indices 0 and 4 and the only element above it at 3. Elements that keep 9 show what
    // the call must not touch; a letter other than U or L fills the whole block.
    qlaset_(l.u, &m3, &two_i, &one, &two, s, &m3, 1);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(s[i] == l.e[i]) << l.u << i;
  }
}

}  // namespace
