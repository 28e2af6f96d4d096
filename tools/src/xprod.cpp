// xprod.cpp: the Gram builders from a named data set.
#include "xprod.h"

#include <cstdint>
#include <string>

#include "dataset/sets.h"
#include "gram_core.h"
#include "gram_write.h"
#include "qzt/cx.h"
#include "rt.h"
#include "tool_args.h"

namespace tools {

// Forms the Gram matrix of an N x N array in three steps: read it whole, compute into a second
// buffer of the same size, write the result. Each step runs only after the one before it has
// succeeded, since a failure stops the program.
template <class T>
int xprod(const char *usage) {
  if (rt::arg_count() != 2) rt::stop(usage);
  const std::int32_t n = rt::read_i32(rt::arg(1));
  if (n <= 0) rt::stop("N <= 0");
  const std::string fn = name_arg(2, "FN");
  if (fn.empty()) rt::stop("FN");
  // Both factors are widened before the product: N = 65536 gives 2^32 elements, too many for 32
  // bits.
  const std::uint64_t count = std::uint64_t(n) * std::uint64_t(n);
  dataset::Buf<T> y = dataset::alloc_zeroed<T>(count, "Y");
  const int u = dataset::open_or_stop(fn + ".Y", "RO", "BFOPEN(Y)");
  if (dataset::transfer(u, y.get(), static_cast<std::int64_t>(count), false) != 0)
    rt::stop("READ(Y)");
  dataset::close_or_stop(u, "CLOSE(Y)");
  dataset::Buf<T> a = dataset::alloc_zeroed<T>(count, "A");
  gram<T>(n, y.get(), a.get());
  gram_write(fn + ".A", "(A)", a.get(), static_cast<std::int64_t>(count));
  return 0;
}

template int xprod<double>(const char *);
template int xprod<qzt::cx<double>>(const char *);

}  // namespace tools
