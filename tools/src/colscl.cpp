// colscl.cpp: the column scalers.  See colscl.h.
#include "colscl.h"

#include <cstdint>
#include <limits>
#include <string>

#include "dataset/sets.h"
#include "qzt/cx.h"
#include "q128.h"
#include "qzt/fp.h"
#include "rt.h"
#include "tool_args.h"

namespace tools {

namespace {

using quad = __float128;
using i64 = std::int64_t;

// Scaled by 2^e, scalbn's result (exact unless it overflows or leaves the
// normal range); rounded back to binary64.  Computed on crmath's binary128
// value type (the platform's results and flags); the data sets hold the
// same bits as __float128.
inline quad scaled(double y, int e) { return quad(qzt::fp<crq::q128>::scale(crq::q128(y), e)); }
inline qzt::cx<quad> scaled(const qzt::cx<double> &y, int e) {
  return {scaled(y.re, e), scaled(y.im, e)};
}
inline double narrowed(quad x) { return static_cast<double>(crq::q128(x)); }
inline qzt::cx<double> narrowed(const qzt::cx<quad> &x) { return {narrowed(x.re), narrowed(x.im)}; }

// Scaling by 2^40000 (2^-40000) takes any nonzero finite binary128 value
// beyond its range, so larger exponents give the same results.
constexpr i64 kExpClamp = 40000;

}  // namespace

template <class T>
int colscl() {
  using Q = decltype(scaled(T{}, 0));
  const std::string usage = usage_line(" M N J L U FN");
  if (rt::arg_count() != 6) rt::stop(usage);
  const std::int32_t m = rt::read_i32(number_arg(1));
  if (m < 1) rt::stop("M");
  const std::int32_t n = rt::read_i32(number_arg(2));
  // The writers take the element count as one 32-bit integer.
  if (n < 1 || n > m || i64(m) * n > std::numeric_limits<std::int32_t>::max()) rt::stop("N");
  const std::int32_t j = rt::read_i32(number_arg(3));
  if (j < 0 || j > n) rt::stop("J");
  const std::int32_t l = rt::read_i32(number_arg(4));
  const std::int32_t u = rt::read_i32(number_arg(5));
  const std::string fn = name_arg(6, "OPEN(Y)");
  const i64 M = m, N = n, mn = M * N;

  dataset::Buf<T> y = dataset::alloc_zeroed<T>(static_cast<std::uint64_t>(mn), "Y");
  dataset::read_set(fn, ".Y", y.get(), mn);
  dataset::Buf<Q> yx = dataset::alloc_zeroed<Q>(static_cast<std::uint64_t>(mn), "YX");
  for (i64 c = 0; c < N; ++c) {
    i64 e = l + u * c;
    e = e > kExpClamp ? kExpClamp : e < -kExpClamp ? -kExpClamp : e;
    for (i64 i = 0; i < M; ++i) yx[i + c * M] = scaled(y[i + c * M], static_cast<int>(e));
  }
  dataset::write_set(fn, ".YX", yx.get(), mn);
  for (i64 k = 0; k < mn; ++k) y[k] = narrowed(yx[k]);
  yx.reset();
  dataset::write_set(fn, ".X", y.get(), mn);
  return 0;
}

template int colscl<double>();
template int colscl<qzt::cx<double>>();

}  // namespace tools
