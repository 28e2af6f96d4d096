// orchk.cpp: the J-orthogonality checkers.  See orchk.h.
#include "orchk.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>

#include "chk_common.h"
#include "dataset/sets.h"
#include "mmmsq.h"
#include "osj_types.h"
#include "q128_sums.h"
#include "rt.h"
#include "tool_args.h"

namespace tools {

namespace {

using dataset::alloc_zeroed;
using dataset::Buf;
using i64 = std::int64_t;
using quad = __float128;
using cquad = qzt::cx<quad>;

// Exact negation, the (conjugate) transpose of an entry, and a real number
// as an entry of the binary128 result.
template <class T>
inline T negated(const T &x) {
  if constexpr (osj::is_complex_v<T>)
    return {-x.re, -x.im};
  else
    return -x;
}
template <class T>
inline T transposed(const T &x) {
  if constexpr (osj::is_complex_v<T>)
    return {x.re, -x.im};
  else
    return x;
}
// C += Y X for real U without a NaN, with Y = U^T and X = J_M U given as X:
// entry (k, i) takes the exact products U(j,k) X(j,i) = +-U(j,k) U(j,i) in
// the order j = 1..M, and entry (i, k) the same products in the same order,
// so the upper triangle is the lower one copied (a NaN operand might give a
// NaN of another payload with the factors exchanged, so none may be in U).
// The result is XMMMSQ's on the widened Y and X, bit for bit.
template <class R>
void multiply_add_symmetric(i64 m, i64 n, const R *u, const R *x, quad *c_) {
  crq::q128 *c = reinterpret_cast<crq::q128 *>(c_);
  crq::lower_fma_dd(m, n, u, x, c, n);
  for (i64 i = 0; i < n; ++i)
    for (i64 k = i + 1; k < n; ++k) c[i + k * n] = c[k + i * n];
}

inline void set_real(quad &x, int v) { x = v; }
inline void set_real(cquad &x, int v) { x = {quad(v), quad(0)}; }

}  // namespace

std::string sign_set_name(const std::string &name) {
  if (name.empty()) rt::stop("FILENAME");
  return name.size() <= 2 ? std::string("J") : name.substr(0, name.size() - 2) + "J";
}

template <class T>
int orchk(const char *usage) {
  using R = osj::real_t<T>;
  using Q = std::conditional_t<osj::is_complex_v<T>, cquad, quad>;
  if (rt::arg_count() != 3) rt::stop(usage);
  const std::int32_t n = rt::read_i32(number_arg(1));
  if (n < 1) rt::stop("N");
  const std::int32_t k = rt::read_i32(number_arg(2));
  if (k < -1) rt::stop("JPOS");
  const std::string name = name_arg(3, "OPEN");
  const std::int32_t m = std::max(k, n);
  const i64 M = m, N = n;

  const Buf<T> u = dataset::read_new<T>(name, M * N, "U", "OPEN", "READ", "CLOSE");
  const std::int32_t jpos = k == -1 ? dataset::read_jpos(sign_set_name(name), n) : k;
  const i64 jp = std::min(jpos, n);

  // X = J_M U, Y = U^T (U^H), C = -J_N; C += Y X by XMMMSQ (WMMMSQ) on
  // the exact widenings of X and Y, which are kept in U's type.
  Buf<T> x = alloc_zeroed<T>(static_cast<std::uint64_t>(M * N), "X");
  Buf<T> y = alloc_zeroed<T>(static_cast<std::uint64_t>(N * M), "Y");
  Buf<Q> c = alloc_zeroed<Q>(static_cast<std::uint64_t>(N * N), "C");
  for (i64 j = 0; j < N; ++j)
    for (i64 i = 0; i < M; ++i) {
      const T w = u[i + j * M];
      x[i + j * M] = i < jpos ? w : negated(w);
      y[j + i * N] = transposed(w);
    }
  for (i64 j = 0; j < N; ++j) set_real(c[j + j * N], j < jp ? -1 : 1);
  bool nan = false;
  if constexpr (!osj::is_complex_v<T>)
    for (i64 e = 0; e < M * N; ++e) nan = nan || u[e] != u[e];
  if (!osj::is_complex_v<T> && !nan) {
    if constexpr (!osj::is_complex_v<T>) multiply_add_symmetric(M, N, u.get(), x.get(), c.get());
  } else {
    tsj::mmmsq_exact(m, n, y.get(), n, x.get(), m, c.get(), n);
  }

  q128 h = 0;
  for (i64 e = 0; e < N * N; ++e) h = fold(h, c[e]);
  write_flushed(value_field<R>(h));
  return 0;
}

template int orchk<float>(const char *);
template int orchk<double>(const char *);
template int orchk<qzt::cx<float>>(const char *);
template int orchk<qzt::cx<double>>(const char *);

}  // namespace tools
