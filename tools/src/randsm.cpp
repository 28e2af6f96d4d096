// randsm.cpp: the Gram builders with seeded random start.
#include "randsm.h"

#include <cstdint>
#include <string>

#include "dataset/sets.h"
#include "fillu.h"
#include "gram_core.h"
#include "gram_write.h"
#include "qzt/cx.h"
#include "rt.h"
#include "tool_args.h"

namespace tools {

namespace {

// Y(1:N, 1:N) in storage order, one draw per real number.
template <class R>
void fill_y(int n, R *y) {
  // Widened before the product, since 46341 * 46341 = 2147488281 already exceeds a 32-bit int.
  const std::int64_t count = std::int64_t(n) * n;
  for (std::int64_t k = 0; k < count; ++k) y[k] = draw<R>();
}
// On an equal match a plain function wins over the template, so complex arrays come here; the
// template would need draw of a complex type, which is not defined.
void fill_y(int n, qzt::cx<float> *y) { CFILLU(&n, &n, y); }
void fill_y(int n, qzt::cx<double> *y) { ZFILLU(&n, &n, y); }
void fill_y(int n, qzt::cx<crq::q128> *y) { WFILLU(&n, &n, y); }

}  // namespace

template <class T>
int randsm() {
  const std::int32_t n = rt::seed_arguments({6, 11}, rt::OrderRead::after_seed_line);
  if (n <= 0) rt::stop("N <= 0");
  constexpr bool quad = dataset::detail::is_quad_v<T>;
  const std::string tag = quad ? "(AX)" : "(A)";
  // Argument 1 is both the order and the stem of the output name: 100 gives 100.A, or 100.AX in
  // binary128.
  const std::string prefix = name_arg(1, "BFOPEN" + tag);
  // The binary128 writers count elements in 32 bits: 46340^2 < 2^31 - 1.
  if (quad && n > 46340) rt::stop("WRITE" + tag);
  const std::uint64_t count = std::uint64_t(n) * std::uint64_t(n);
  dataset::Buf<T> y = dataset::alloc_zeroed<T>(count, "Y");
  fill_y(n, y.get());
  dataset::Buf<T> a = dataset::alloc_zeroed<T>(count, "A");
  // A must not share storage with Y, whose columns are read again while A is being filled.
  gram<T>(n, y.get(), a.get());
  gram_write(prefix + (quad ? ".AX" : ".A"), tag, a.get(), static_cast<std::int64_t>(count));
  return 0;
}

// The template's body is in this source file, so a further element type needs its own line here.
template int randsm<float>();
template int randsm<double>();
template int randsm<crq::q128>();
template int randsm<qzt::cx<float>>();
template int randsm<qzt::cx<double>>();
template int randsm<qzt::cx<crq::q128>>();

}  // namespace tools
