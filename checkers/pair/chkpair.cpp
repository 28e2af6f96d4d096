// The GSVD and hyperbolic-SVD residual checkers' main program: see
// chkpair.h.
#include <string>
#include <type_traits>

#include "alloc.h"
#include "args.h"
#include "chkpair.h"
#include "crmath.h"
#include "pbio.h"
#include "rt.h"

namespace chk_pair {

namespace {

// Measures in binary128 how far Y, and for a pair also W, lies from its factored product. For each
// matrix, check takes the norm and a widened copy from widen_norm, folds the singular values into
// the left factor with scaled, and lets PXGEMM subtract the product with ZZ. The buffers buf and s
// are refilled from one data set to the next, so each set must be widened or used before the next
// read.
template <class W>
using quad_of = std::conditional_t<gen_common::is_cx_v<W>, qcx, quad>;

template <class W>
std::string usage(const char *family) {
  // For example, double with family "chkpair" gives "dchkpair.exe FN M N".
  return std::string(gen_common::is_cx_v<W> ? "z" : "d") + family + ".exe FN M N";
}

// The M x N (or N-vector) data set FILE<sfx> into a.
template <class W>
void read_matrix(const std::string &file, const char *sfx, i64 m, i64 n, W *a) {
  i64 nb = 0;
  chk_common::pread_or_stop(file, sfx, [&](i64 fd, i64 &info) { BREAD2(fd, a, m, n, nb, info); });
}
void read_vector(const std::string &file, const char *sfx, i64 n, double *a) {
  i64 nb = 0;
  chk_common::pread_or_stop(file, sfx, [&](i64 fd, i64 &info) { BREAD1(fd, a, n, nb, info); });
}

// q := w widened, with the squares accumulated in acc[0] from 0; returns
// the Frobenius norm.
template <class W>
quad widen_norm(i64 count, const W *w, quad_of<W> *q, quad *acc) {
  qla::wreal s = 0;
  for (i64 k = 0; k < count; ++k) {
    q[k] = gen_common::widened(w[k]);
    s = gen_common::add_squares(s, qla::wk(q[k]));
  }
  acc[0] = qla::api(s);
  // Adding s to 0 follows residual's sum over WORK, so both norms are formed by the same steps.
  return qla::api(cr_sqrtq(0 + s));
}

// a := u diag(s): column j of u times s(j), the complex product with s(j) + 0i.
template <class W>
void scaled(i64 m, i64 n, const W *u, const double *s, quad_of<W> *a) {
  using qla::operator*;
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < m; ++i) {
      if constexpr (gen_common::is_cx_v<W>)
        a[i + j * m] = qla::api(qla::wk(gen_common::widened(u[i + j * m])) * qla::wcx{s[j], 0});
      else
        a[i + j * m] = qla::api(qla::wk(gen_common::widened(u[i + j * m])) * qla::wreal(s[j]));
    }
}

void result(const char *label, quad v) {
  rt::write_line(6, label + rt::fmt_ES(v, 25, 17, 3));
  rt::flush(6);
}

// One body of the four programs: the pair (Y, W) or the matrix Y alone.
template <class W>
int check(bool pair) {
  using Q = quad_of<W>;
  std::string FN;
  i64 M, N, INFO;
  READCL(usage<W>(pair ? "chkpair" : "chkhyp"), FN, M, N, INFO);
  if (INFO != 0) gen_common::stop_status(INFO, 2, " ", "READCL");
  const std::string file(rt::trim_right(FN));

  auto buf = gen_common::zeroed<W>(M, N, "BUF");
  read_matrix(file, ".Y", M, N, buf.get());
  // One cell serves the whole run: widen_norm stores its sum of squares there, and PXGEMM clears
  // it before accumulating its own.
  auto acc = gen_common::zeroed<quad>(1, "ACC");
  auto yq = gen_common::zeroed<Q>(M, N, "YQ");
  const quad ynorm = widen_norm(M * N, buf.get(), yq.get(), acc.get());
  result("|| Y ||_F =", ynorm);
  // Stays empty for a single matrix; only the pair branches touch it.
  gen_common::Array<Q> wq;
  quad wnorm = 0;
  if (pair) {
    read_matrix(file, ".W", M, N, buf.get());
    wq = gen_common::zeroed<Q>(M, N, "WQ");
    wnorm = widen_norm(M * N, buf.get(), wq.get(), acc.get());
    result("|| W ||_F =", wnorm);
  }

  auto s = gen_common::zeroed<double>(N, "S");
  read_vector(file, ".SY", N, s.get());
  read_matrix(file, ".YU", M, N, buf.get());
  auto ay = gen_common::zeroed<Q>(M, N, "AY");
  scaled(M, N, buf.get(), s.get(), ay.get());
  gen_common::Array<Q> aw;
  if (pair) {
    read_vector(file, ".SW", N, s.get());
    read_matrix(file, ".WV", M, N, buf.get());
    aw = gen_common::zeroed<Q>(M, N, "AW");
    scaled(M, N, buf.get(), s.get(), aw.get());
  }
  s.reset();
  buf.reset();
  // ZZ is N x N, which can exceed the old M x N buffer: M = 4 and N = 6 need 36 entries where 24
  // were held. Freeing the old one first keeps the two from being held together.
  buf = gen_common::zeroed<W>(N, N, "BUF");
  read_matrix(file, ".ZZ", N, N, buf.get());
  auto zq = gen_common::zeroed<Q>(N, N, "ZQ");
  for (i64 k = 0; k < N * N; ++k) zq[k] = gen_common::widened(buf[k]);
  buf.reset();

  const i64 one = 1;
  quad res = 0;
  // PXGEMM overwrites yq with the residual, so ynorm had to be taken while yq still held Y. The
  // factor zq is only read, which lets the pair branch below use it again.
  PXGEMM(M, N, N, ay.get(), M, zq.get(), N, yq.get(), M, acc.get(), one, res);
  result("|| Y - (YU * SY) * ZZ ||_F             =", res);
  // A zero norm has no case of its own: 0 / 0 gives a NaN, and a nonzero residual over 0 gives an
  // infinity.
  result("|| Y - (YU * SY) * ZZ ||_F / || Y ||_F =", res / ynorm);
  if (pair) {
    PXGEMM(M, N, N, aw.get(), M, zq.get(), N, wq.get(), M, acc.get(), one, res);
    result("|| W - (WV * SW) * ZZ ||_F             =", res);
    result("|| W - (WV * SW) * ZZ ||_F / || W ||_F =", res / wnorm);
  }
  return 0;
}

}  // namespace

template <class W>
int chkpair() {
  return check<W>(true);
}
template <class W>
int chkhyp() {
  return check<W>(false);
}

template int chkpair<double>();
template int chkpair<qzt::cx<double>>();
template int chkhyp<double>();
template int chkhyp<qzt::cx<double>>();

}  // namespace chk_pair
