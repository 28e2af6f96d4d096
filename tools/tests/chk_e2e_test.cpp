// End to end: dosdrv on 40 x 25 matrices with a known SVD and a known
// hyperbolic SVD (singular values in [1, 10], built in binary128 and
// rounded once), then dsvcmp and dorchk on its outputs: every column
// residual, their maximum, the global residual, the orthogonality of U
// (K = M) and the J-orthogonality of V (K = -1, the signature from T.J) are
// below 1e-13.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "qzt/testing/matrix.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace {

using namespace qt;

// The values of a table: every line after the header, in order.
std::vector<double> table_values(const std::string &out, std::vector<long> &index) {
  std::vector<double> v;
  std::istringstream in(out);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    index.push_back(std::strtol(line.substr(0, 11).c_str(), nullptr, 10));
    v.push_back(std::strtod(line.substr(12).c_str(), nullptr));
  }
  return v;
}

TEST(ChkEndToEnd, SolverOutputsChecked) {
  const int m = 40, n = 25;
  for (int jpos : {n, 10}) {
    SCOPED_TRACE("JPOS " + std::to_string(jpos));
    Scratch sc("chke2e");
    Input in = known(m, n, jpos, false, 2024 + jpos, 10);
    for (quad &x : in.re.a) x *= 10;  // singular values 10^(1 - j/(n-1))
    sc.write("T.Y", round_to<double>(in.re));
    // The signature from T.J (JPOS -1): jpos entries +1, then -1.
    std::vector<std::int64_t> signs(n, -1);
    for (int i = 0; i < jpos; ++i) signs[i] = 1;
    sc.write("T.J", signs);
    const RunResult s = sc.run("dosdrv", {std::to_string(m), std::to_string(n), "-1", "0", "T"});
    ASSERT_TRUE(exists(sc.path("T.YV"))) << s.err;

    const RunResult r = sc.run("dsvcmp", {std::to_string(m), std::to_string(n), "T"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::vector<long> index;
    const std::vector<double> v = table_values(r.out, index);
    ASSERT_EQ(v.size(), static_cast<std::size_t>(n + 2));
    double largest = 0;
    for (int j = 0; j < n; ++j) {
      EXPECT_EQ(index[j], j + 1);
      EXPECT_GE(v[j], 0);
      EXPECT_LT(v[j], 1e-13) << "column " << j + 1;
      if (v[j] > largest) largest = v[j];
    }
    EXPECT_EQ(v[n], largest);
    EXPECT_EQ(index[n + 1], 0);
    EXPECT_GT(v[n + 1], 0);
    EXPECT_LT(v[n + 1], 1e-13);

    for (const char *k_factor : {"40 T.YU", "-1 T.YV"}) {
      SCOPED_TRACE(k_factor);
      std::vector<std::string> args = qt::words(k_factor);
      args.insert(args.begin(), std::to_string(n));
      const RunResult o = sc.run("dorchk", args);
      EXPECT_EQ(o.err, "");
      ASSERT_EQ(o.out.size(), 26u);
      const double h = std::strtod(o.out.c_str(), nullptr);
      EXPECT_GT(h, 0);
      EXPECT_LT(h, 1e-13);
    }
  }
}

}  // namespace
