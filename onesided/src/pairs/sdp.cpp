// sdp.cpp: scaled dot product xSDP.
#include "sdp.h"

#include "sdp_core.h"

namespace osj {

namespace {

// Argument checks in the order of the routine; returns the status.
template <class R> inline int check(int m, R nx, R ny, int info) {
  // The negated comparisons reject NaN as well as zero and negative norms. The last failing test
  // wins, so NX = 0 and NY = 0 give -4. When all pass, INFO comes back as it was, even if
  // negative.
  if (!(ny > 0)) info = -5;
  if (!(nx > 0)) info = -4;
  if (m < 0) info = -1;
  return info;
}

}  // namespace

template <class W>
W sdp(const int &m, const W *x, const W *y, const real_t<W> &nx,
      const real_t<W> &ny, int &info) {
  info = check(m, nx, ny, info);
  if (info < 0) return dot::zero<W>();
  if constexpr (lanes::has_lanes_v<W>) {
    return dot::one_lanes<W>(m, x, y, nx, ny, info > 0);
  } else {
    W s;
    dot::many<W, 1>(m, &x, &y, &nx, &ny, &s, info > 0);
    return s;
  }
}

template <class W>
void sdp_multi(int k, const int &m, const W *x, const W *const *y,
               const real_t<W> &nx, const real_t<W> *ny, W *val, int &info) {
  int st = info;
  // All K entries of NY are read before K is tested against its limit, so NY must hold K values
  // even for a K that is rejected.
  for (int j = k - 1; j >= 0; --j) {
    const int sj = check(m, nx, ny[j], info);
    if (sj < 0) st = sj;
  }
  // A K out of range shares the code -1 with M < 0.
  if (st < 0 || k < 1 || k > 4) {
    info = st < 0 ? st : -1;
    return;
  }
  // The shared column and its norm are repeated so that the kernel for separate pairs can be used.
  const W *xs[4] = {x, x, x, x};
  const real_t<W> nxs[4] = {nx, nx, nx, nx};
  dot::many_k<W>(k, m, xs, y, nxs, ny, val, info > 0);
}

template <class W>
void sdp_many(int k, const int &m, const W *const *x, const W *const *y,
              const real_t<W> *nx, const real_t<W> *ny, W *val, int &info) {
  int st = info;
  // Counting down lets the lowest failing index write ST last: a bad NX[1] and a bad NY[3] give
  // -4, not -5.
  for (int j = k - 1; j >= 0; --j) {
    const int sj = check(m, nx[j], ny[j], info);
    if (sj < 0) st = sj;
  }
  if (st < 0 || k < 1 || k > 8) {
    info = st < 0 ? st : -1;
    return;
  }
  const bool recip = info > 0;
  if constexpr (std::is_same_v<W, double>) {
    dot::many_xy_d(k, m, x, y, nx, ny, val, recip);
  } else {
    // Blocks of at most four: K = 6 runs as 4 and then 2, each block being its own pass over the
    // rows.
    for (int b = 0; b < k; b += 4) {
      const int kk = k - b < 4 ? k - b : 4;
      dot::many_k<W>(kk, m, x + b, y + b, nx + b, ny + b, val + b, recip);
    }
  }
}

// The template bodies are defined in this source, so other translation units can link only to the
// types instantiated here.
#define QZT_SDP_INSTANTIATE(NAME, W)                                                           \
  template W sdp<W>(const int &, const W *, const W *, const real_t<W> &, const real_t<W> &,   \
                    int &);                                                                    \
  template void sdp_multi<W>(int, const int &, const W *, const W *const *, const real_t<W> &, \
                             const real_t<W> *, W *, int &);                                   \
  template void sdp_many<W>(int, const int &, const W *const *, const W *const *,              \
                            const real_t<W> *, const real_t<W> *, W *, int &);
QZT_SDP_ENTRIES(QZT_SDP_INSTANTIATE)

}  // namespace osj

// Each scalar argument is dereferenced before any check runs, so none of these pointers may be
// null.
#define QZT_SDP_DEFINE(NAME, W) \
  extern "C" QZT_SDP_SIGNATURE(NAME, W) { return osj::sdp<W>(*m, x, y, *nx, *ny, *info); }
QZT_SDP_ENTRIES(QZT_SDP_DEFINE)
