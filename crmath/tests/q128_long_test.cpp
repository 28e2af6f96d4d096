// The long sweep of the binary128 operations (CTest label "long", not run
// in CI): ten million operand pairs of every kind per operation against
// the platform's operator, one in twenty also against MPFR; as many
// exact-product additions and as many fmas against cr_fmaq; a million
// runs of each vector loop against the same loop on the platform's
// operators.
#include <gtest/gtest.h>

#include "q128_check.hpp"

using namespace q128check;

namespace {

constexpr long N = 10000000;

class Q128Sweep : public ::testing::TestWithParam<Op> {};

TEST_P(Q128Sweep, MatchesPlatformAndMpfr) {
  const Op op = GetParam();
  std::mt19937_64 g(1000 + op);
  long bad = 0;
  for (long i = 0; i < N && bad < 10; ++i) {
    Q x, y;
    draw(g, op, x, y);
    const auto r = agrees(op, x, y, i % 20 == 0);
    if (!r) {
      ++bad;
      ADD_FAILURE() << r.message();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, Q128Sweep, ::testing::ValuesIn(OPS),
                         [](const auto &info) { return std::string("op") + std::to_string(info.param); });

TEST(Q128FmaDdSweep, MatchesCrFmaqAndMpfr) {
  std::mt19937_64 g(2000);
  long bad = 0;
  for (long i = 0; i < N && bad < 10; ++i) {
    const double x = draw_double(g), y = draw_double(g);
    const auto r = agrees_fma_dd(x, y, draw_addend(g, x, y), i % 20 == 0);
    if (!r) {
      ++bad;
      ADD_FAILURE() << r.message();
    }
  }
}

TEST(Q128FmaSweep, MatchesCrFmaqAndMpfr) {
  std::mt19937_64 g(3000);
  long bad = 0;
  for (long i = 0; i < N && bad < 10; ++i) {
    Q x, y, z;
    draw_fma(g, x, y, z);
    const auto r = agrees_fma(x, y, z, i % 20 == 0);
    if (!r) {
      ++bad;
      ADD_FAILURE() << r.message();
    }
  }
}

TEST(Q128LoopsSweep, MatchThePlatformOperators) { check_loops(5000, 1000000); }

}  // namespace
