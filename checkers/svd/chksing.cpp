// The SVD residual checkers' main program: see chksing.h.
#include <string>
#include <type_traits>

#include "alloc.h"
#include "args.h"
#include "bio.h"
#include "chksing.h"
#include "crmath.h"
#include "rt.h"

namespace chk_svd {

namespace {

// Checks a computed SVD by forming U S and V^H in binary128 and passing them with G to residual,
// whose result is divided by the norm of G. G, U and V are read in the working type through the
// buffer w and then widened, while the singular values are read directly as binary128. The columns
// of u are scaled in place, so u no longer holds U when residual is called.
template <class W>
constexpr char letter() {
  // Keeps the distance from the start of the alphabet: 'D' is 3 past 'A' and becomes 'd'.
  return static_cast<char>(gen_common::kind_letter<W>() - 'A' + 'a');
}

// The inner dimension is n, since a is m x n and b is n x n. Columns are stored without gaps, so
// each leading dimension equals the row count.
quad residual(i64 m, i64 n, const quad *a, const quad *b, quad *c) {
  return PQGEMM(m, n, n, a, m, b, n, c, m);
}
quad residual(i64 m, i64 n, const qcx *a, const qcx *b, qcx *c) {
  return PXGEMM(m, n, n, a, m, b, n, c, m);
}

// Reads the data set named by `text` (trailing blanks dropped) into a; a
// failure writes its status in 11 characters and stops with " <routine>(tag)".
template <class T>
void read_set(const std::string &text, i64 m, i64 n, bool matrix, T *a, const char *tag) {
  gen_common::move_set(false, rt::trim_right(text), m, n, matrix, a,
                       [tag, matrix](gen_common::SetStep step, i64 st) {
                         gen_common::stop_status(
                             st, 11, "",
                             " " + gen_common::set_routine<T>(false, matrix, step) +
                                 gen_common::enclosed('(', tag, ')'));
                       });
}

}  // namespace

template <class W>
int chksing() {
  using Q = std::conditional_t<gen_common::is_cx_v<W>, qcx, quad>;
  const std::string usage = std::string(1, letter<W>()) + "chksing.exe M N FNG FNU FNS FNV";
  i64 M, N, INFO;
  std::string FNG, FNU, FNS, FNV;
  READCL(usage, M, N, FNG, FNU, FNS, FNV, INFO);
  if (INFO != 0) gen_common::stop_status(INFO, 2, "", " READCL");

  // G, widened, with its sum of squares.
  auto w = gen_common::zeroed<W>(M, N, "G");
  read_set(FNG, M, N, true, w.get(), "FNG");
  auto g = gen_common::zeroed<Q>(M, N, "GQ");
  qla::wreal sum = 0;
  for (i64 k = 0; k < M * N; ++k) {
    g[k] = gen_common::widened(w[k]);
    sum = gen_common::add_squares(sum, qla::wk(g[k]));
  }
  // Taken now because residual receives g as a writable argument.
  const qla::wreal gnorm = cr_sqrtq(sum);

  read_set(FNU, M, N, true, w.get(), "FNU");
  auto u = gen_common::zeroed<Q>(M, N, "UQ");
  for (i64 k = 0; k < M * N; ++k) u[k] = gen_common::widened(w[k]);
  w.reset();

  // V^H: entry (k, j) is conj(V(j, k)), the sign flipped in the working type.
  w = gen_common::zeroed<W>(N, N, "V");
  read_set(FNV, N, N, true, w.get(), "FNV");
  auto vh = gen_common::zeroed<Q>(N, N, "VH");
  for (i64 j = 0; j < N; ++j)
    for (i64 k = 0; k < N; ++k) {
      // With N = 3, j = 0 and k = 2 this reads w[6], which is V(0, 2), and stores it in vh[2],
      // which is entry (2, 0).
      const W &v = w[j + k * N];
      if constexpr (gen_common::is_cx_v<W>)
        vh[k + j * N] = qcx{v.re, -v.im};
      else
        vh[k + j * N] = v;
    }
  w.reset();

  auto s = gen_common::zeroed<quad>(N, "S");
  read_set(FNS, 1, N, false, s.get(), "FNS");
  for (i64 j = 0; j < N; ++j) {
    const qla::wreal sj = s[j];
    for (i64 i = 0; i < M; ++i) {
      auto &x = *qla::wk(&u[i + j * M]);
      // The terms with 0 belong to the full complex product with sj + 0i. They matter for entries
      // that are not finite: an infinite x.re makes x.re * 0, and with it the imaginary part, a
      // NaN. Both parts are computed before the assignment, so each uses the old x.
      if constexpr (gen_common::is_cx_v<W>)
        x = qla::wcx{x.re * sj - x.im * 0, x.re * 0 + x.im * sj};
      else
        x = x * sj;
    }
  }
  s.reset();

  const qla::wreal r = residual(M, N, u.get(), vh.get(), g.get());
  // A zero G with a zero residual reports 0 instead of the NaN of 0 / 0. A zero G with a nonzero
  // residual still divides and gives infinity.
  const quad value = qla::api((gnorm == 0 && r == 0) ? r : r / gnorm);
  if constexpr (std::is_same_v<gen_common::real_t<W>, float>)
    rt::write_line(6, rt::fmt_ES(value, 16, 9, 2));
  else
    rt::write_line(6, rt::fmt_ES(value, 25, 17, 3));
  rt::flush(6);
  return 0;
}

template int chksing<float>();
template int chksing<double>();
template int chksing<qzt::cx<float>>();
template int chksing<qzt::cx<double>>();

}  // namespace chk_svd
