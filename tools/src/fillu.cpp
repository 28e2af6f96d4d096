// fillu.cpp: ?FILLU, a complex array filled part by part with uniform draws.
#include "fillu.h"

namespace tools {

template <class R>
void fillu(const int &m, const int &n, qzt::cx<R> *a) {
  if (n < 1 || 2 * std::int64_t(m) < 1) return;
  const std::int64_t count = std::int64_t(m) * n;
  for (std::int64_t k = 0; k < count; ++k) {
    a[k].re = draw<R>();
    a[k].im = draw<R>();
  }
}

#define QZT_FILLU_INSTANTIATE(NAME, R) template void fillu<R>(const int &, const int &, qzt::cx<R> *);
QZT_FILLU_ENTRIES(QZT_FILLU_INSTANTIATE)

}  // namespace tools

#define QZT_FILLU_DEFINE(NAME, R) \
  extern "C" QZT_FILLU_SIGNATURE(NAME, R) { tools::fillu<R>(*m, *n, a); }
QZT_FILLU_ENTRIES(QZT_FILLU_DEFINE)
