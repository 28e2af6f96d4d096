// orchk.cpp: the J-orthogonality checkers.  See orchk.h.
#include "orchk.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "chk_common.h"
#include "dataset/sets.h"
#include "mmmsq.h"
#include "osj_types.h"
#include "rt.h"
#include "tool_args.h"

namespace tools {

namespace {

using dataset::alloc_zeroed;
using dataset::Buf;
using i64 = std::int64_t;
using quad = __float128;
using cquad = qzt::cx<quad>;

// Exact conversions to binary128, exact negation, the (conjugate) transpose
// of an entry, and a real number as an entry.
inline quad wide(float x) { return x; }
inline quad wide(double x) { return x; }
// Widening each part keeps the entry complex, and the return type of these overloads is what
// selects Q in orchk.
template <class R>
cquad wide(const qzt::cx<R> &x) {
  return {wide(x.re), wide(x.im)};
}
inline quad negated(quad x) { return -x; }
inline cquad negated(const cquad &x) { return {-x.re, -x.im}; }
inline quad transposed(quad x) { return x; }
// Conjugating here is what turns the plain index swap in orchk into U^H.
inline cquad transposed(const cquad &x) { return {x.re, -x.im}; }
inline void set_real(quad &x, int v) { x = v; }
inline void set_real(cquad &x, int v) { x = {quad(v), quad(0)}; }

// C(1:q,1:q) += A(1:q,1:p) B(1:p,1:q) in binary128.
inline void multiply_add(int p, int q, const quad *a, int lda, const quad *b, int ldb, quad *c,
                         int ldc) {
  XMMMSQ(&p, &q, a, &lda, b, &ldb, c, &ldc);
}
inline void multiply_add(int p, int q, const cquad *a, int lda, const cquad *b, int ldb, cquad *c,
                         int ldc) {
  WMMMSQ(&p, &q, a, &lda, b, &ldb, c, &ldc);
}

}  // namespace

// The last two characters give way to J, so "test.YU" becomes "test.J"; a name of one or two
// characters becomes just "J".
std::string sign_set_name(const std::string &name) {
  if (name.empty()) rt::stop("FILENAME");
  return name.size() <= 2 ? std::string("J") : name.substr(0, name.size() - 2) + "J";
}

template <class T>
int orchk(const char *usage) {
  using R = osj::real_t<T>;
  using Q = decltype(wide(T{}));
  if (rt::arg_count() != 3) rt::stop(usage);
  const std::int32_t n = rt::read_i32(number_arg(1));
  if (n < 1) rt::stop("N");
  const std::int32_t k = rt::read_i32(number_arg(2));
  // A value of -1 asks for JPOS to be read from the sign-set file; zero or more is JPOS itself.
  if (k < -1) rt::stop("JPOS");
  const std::string name = name_arg(3, "OPEN");
  // A JPOS above N makes U taller than wide: N = 3 with JPOS = 5 reads a 5 by 3 matrix.
  const std::int32_t m = std::max(k, n);
  const i64 M = m, N = n;

  const Buf<T> u = dataset::read_new<T>(name, M * N, "U", "OPEN", "READ", "CLOSE");
  const std::int32_t jpos = k == -1 ? dataset::read_jpos(sign_set_name(name), n) : k;
  // J_N has only N signs, so the count of positive ones is capped, while the rows of U still use
  // the full jpos.
  const i64 jp = std::min(jpos, n);

  // X = J_M U, Y = U^T (U^H), C = -J_N.
  Buf<Q> x = alloc_zeroed<Q>(static_cast<std::uint64_t>(M * N), "X");
  Buf<Q> y = alloc_zeroed<Q>(static_cast<std::uint64_t>(N * M), "Y");
  Buf<Q> c = alloc_zeroed<Q>(static_cast<std::uint64_t>(N * N), "C");
  // One pass fills both factors. Y is N by M with leading dimension N, hence the swapped index.
  for (i64 j = 0; j < N; ++j)
    for (i64 i = 0; i < M; ++i) {
      const Q w = wide(u[i + j * M]);
      x[i + j * M] = i < jpos ? w : negated(w);
      y[j + i * N] = transposed(w);
    }
  // Starting from -J_N lets the accumulating product leave U^H*J_M*U - J_N in C. For U = I, N = 2
  // and JPOS = 1, diag(1,-1) meets diag(-1,1) and C is zero.
  for (i64 j = 0; j < N; ++j) set_real(c[j + j * N], j < jp ? -1 : 1);
  multiply_add(m, n, y.get(), n, x.get(), m, c.get(), n);

  q128 h = 0;
  // Off-diagonal entries count as well, since they too must vanish for a J-orthogonal U.
  for (i64 e = 0; e < N * N; ++e) h = fold(h, c[e]);
  write_flushed(value_field<R>(h));
  return 0;
}

// Another element type would also need its own wide overload, because Q is deduced from it.
template int orchk<float>(const char *);
template int orchk<double>(const char *);
template int orchk<qzt::cx<float>>(const char *);
template int orchk<qzt::cx<double>>(const char *);

}  // namespace tools
