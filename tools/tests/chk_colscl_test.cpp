// The column scalers against MPFR: every entry of FN.YX is the exact
// y 2^(L + U(j-1)) rounded once to binary128 (exact in range) and every
// entry of FN.X its rounding to binary64, for L = U = 0 (the exact copy),
// L = -1 with U = 1, a large and a very negative L, and exponents whose
// 32-bit sums would wrap; J plays no part.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chk_util.h"
#include "qzt/testing/oracle.h"

namespace {

using namespace chkt;

const int kM = 4, kN = 4;

// y 2^e rounded to nearest in R, e any 64-bit exponent.
template <class R>
R scaled(double y, std::int64_t e) {
  qt::detail::RangeKeeper keep;
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  qt::Mp x(y, 53);
  mpfr_mul_2si(x.v, x.v, static_cast<long>(e), MPFR_RNDN);
  return qt::get<R>(x.v);
}

// The parts of Y, column-major (real and imaginary interleaved for a
// complex member).
std::vector<double> parts(bool complex) {
  const std::vector<double> v = {1,   -1.5,    0.75,  -0.0,    0x1p-1074, DBL_MAX,
                                 -3 * 0x1p-1000, 0.1, 1e300, -1e-300, 5, 1 + 0x1p-52,
                                 2.5, -0x1p-1022, 3e-310, -7.25};
  if (!complex) return v;
  std::vector<double> c;
  for (std::size_t k = 0; k < v.size(); ++k) {
    c.push_back(v[k]);
    c.push_back(-v[v.size() - 1 - k]);
  }
  return c;
}

TEST(Colscl, EntriesAgainstMpfr) {
  const std::int64_t big = 2147483647;
  struct Case {
    std::int64_t l, u;
  } const cases[] = {{0, 0}, {-1, 1}, {2000, 0}, {-1100, 0}, {big, -big}, {-big, big}, {-7, -300}};
  for (const Member m : {Member{"dxcolscl", 8, false}, Member{"zwcolscl", 8, true}}) {
    const std::vector<double> y = parts(m.complex);
    const int per = m.complex ? 2 : 1;
    for (const Case &c : cases) {
      std::string outs[2];
      for (int jarg : {0, kN}) {
        SCOPED_TRACE(std::string(m.prog) + " L=" + std::to_string(c.l) + " U=" + std::to_string(c.u) +
                     " J=" + std::to_string(jarg));
        Scratch sc("colscl");
        sc.write("T.Y", y);
        const RunResult r = sc.run(m.prog, {std::to_string(kM), std::to_string(kN), std::to_string(jarg),
                                            std::to_string(c.l), std::to_string(c.u), "T"});
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, "");
        const std::vector<quad> yx = sc.read<quad>("T.YX");
        const std::vector<double> x = sc.read<double>("T.X");
        ASSERT_EQ(yx.size(), y.size());
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t k = 0; k < y.size(); ++k) {
          const std::int64_t col = static_cast<std::int64_t>(k / per / kM);
          const std::int64_t e = c.l + c.u * col;
          EXPECT_TRUE(qt::same(yx[k], scaled<quad>(y[k], e))) << "part " << k;
          EXPECT_TRUE(qt::same(x[k], scaled<double>(y[k], e))) << "part " << k;
        }
        if (c.l == 0 && c.u == 0) {  // the exact copy, bit for bit
          EXPECT_EQ(sc.text("T.X"), sc.text("T.Y"));
        }
        outs[jarg == 0 ? 0 : 1] = sc.text("T.YX") + sc.text("T.X");
      }
      EXPECT_EQ(outs[0], outs[1]);
    }
  }
}

}  // namespace
