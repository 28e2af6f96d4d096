// The orthogonality checkers' main program: see unichk.h.
#include <string>
#include <type_traits>

#include "alloc.h"
#include "args.h"
#include "bio.h"
#include "crmath.h"
#include "rt.h"
#include "unichk.h"

namespace chk_orth {

namespace {

// Reads U in its working type, widens it into x and prints the square root of the squared defect
// that the Gram routines return. Complex data goes to PXGEMM with x alone, real data to
// exact_gram_defect with both u and x. A nonzero INFO or a failed read step stops the run before
// any sum is formed.
template <class W>
constexpr char letter() {
  return static_cast<char>(gen_common::kind_letter<W>() - 'A' + 'a');
}

quad norm_of(const qcx *x, const i64 &m, const i64 &n, qcx *e) { return PXGEMM(m, n, x, m, e, n); }

}  // namespace

template <class W>
int unichk() {
  using Q = std::conditional_t<gen_common::is_cx_v<W>, qcx, quad>;
  const std::string usage = std::string(1, letter<W>()) + "unichk.exe FN M N";
  std::string FN;
  i64 M, N, INFO;
  READCL(usage, FN, M, N, INFO);
  if (INFO != 0) gen_common::stop_status(INFO, 2, "", " READCL");

  auto u = gen_common::zeroed<W>(M, N, "U");
  gen_common::move_set(false, rt::trim_right(FN), M, N, true, u.get(),
                       [](gen_common::SetStep step, i64) {
                         rt::stop(gen_common::set_routine<W>(false, true, step));
                       });

  auto x = gen_common::zeroed<Q>(M, N, "X");
  for (i64 k = 0; k < M * N; ++k) x[k] = gen_common::widened(u[k]);
  // The complex path needs only x from here on, so u is freed before e is allocated. The real path
  // keeps it: exact_gram_defect forms its products from u and turns to x only when an entry of u
  // is not finite.
  if constexpr (gen_common::is_cx_v<W>) u.reset();
  auto e = gen_common::zeroed<Q>(N, N, "E");
  quad r;
  if constexpr (gen_common::is_cx_v<W>)
    r = cr_sqrtq(norm_of(x.get(), M, N, e.get()));
  else
    r = cr_sqrtq(exact_gram_defect(M, N, u.get(), x.get(), e.get()));
  if constexpr (std::is_same_v<gen_common::real_t<W>, float>)
    rt::write_line(6, rt::fmt_ES(r, 16, 9, 2));
  else
    rt::write_line(6, rt::fmt_ES(r, 25, 17, 3));
  rt::flush(6);
  return 0;
}

template int unichk<float>();
template int unichk<double>();
template int unichk<qzt::cx<float>>();
template int unichk<qzt::cx<double>>();

}  // namespace chk_orth
