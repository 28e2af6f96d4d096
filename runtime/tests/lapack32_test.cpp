// XERBLA and LSAME with the 32-bit-index LAPACK: LAPACK itself calls ours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "qzt/testing/scratch.h"
#include "rt.h"

// Provokes an argument error inside LAPACK and captures standard output to check the XERBLA
// message, then calls xerbla_ directly and compares characters through lsame_. Character lengths
// are passed by value after the other arguments.
extern "C" void dpotrf_(const char *uplo, const std::int32_t *n, double *a, const std::int32_t *lda,
                        std::int32_t *info, std::size_t uplo_len);
extern "C" void xerbla_(const char *srname, const std::int32_t *info, std::size_t srname_len);

namespace {

TEST(Lapack32, XerblaPrintsAndReturns) {
  std::int32_t n = 2, lda = 1, info = 0;  // LDA < N: argument 4
  double a[4] = {4, 0, 0, 4};
  std::int32_t big = 123;
  const std::string out = qt::capture_fd(1, [&] {
    dpotrf_("L", &n, a, &lda, &info, 1);
    xerbla_("DGESVJ      ", &big, 12);  // blank-padded name, a number wider than I2
  });
  // dpotrf_ hands back -4 only if xerbla_ returns to it instead of ending the process.
  EXPECT_EQ(info, -4);
  EXPECT_EQ(out,
            " ** On entry to DPOTRF parameter number  4 had an illegal value\n"
            " ** On entry to DGESVJ parameter number ** had an illegal value\n");
}

TEST(Lapack32, Lsame) {
  struct {
    char a, b;
    int want;
  } const cases[] = {{'a', 'A', 1}, {'U', 'u', 1}, {'U', 'U', 1}, {'x', 'y', 0},
                     {'L', 'U', 0}, {'1', '1', 1}, {'[', '{', 0}};
  // '[' and '{' differ by the same bit as a letter's two cases, so merely masking that bit would
  // wrongly match them.
  for (const auto &c : cases) EXPECT_EQ(lsame_(&c.a, &c.b, 1, 1), c.want) << c.a << c.b;
}

}  // namespace
