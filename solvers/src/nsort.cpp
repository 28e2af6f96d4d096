// nsort.cpp: ?NSORT, stable bubble sort of SV (with IX) into non-increasing
// order within the positive and the negative block.
#include "nsort.h"

#include <utility>

namespace osj {

namespace {
// Bubble passes over positions [lo, lo+len); pass c compares the first
// len-c neighbours.  Adds the exchanges to cnt after every pass.
template <class R> void bubble(int lo, int len, R *sv, int *ix, int &cnt) {
  for (int c = 1; c < len; ++c) {
    bool ex = false;
    for (int k = lo; k < lo + len - c; ++k) {
      if (sv[k] < sv[k + 1]) {  // strict: equal values stay, NaN never moves
        std::swap(sv[k], sv[k + 1]);
        std::swap(ix[k], ix[k + 1]);
        ++cnt;
        ex = true;
      }
    }
    if (!ex) break;
  }
}
}  // namespace

template <class R>
void nsort(const int &n, const int &jpos, R *sv, int *ix, int &info) {
  info = (jpos > n || jpos < 0) ? -2 : 0;
  if (n < 0) {
    info = -1;
    return;
  }
  if (info == -2 || n < 2) return;
  int cnt = 0;
  bubble(0, jpos, sv, ix, cnt);
  bubble(jpos, n - jpos, sv, ix, cnt);
  info = cnt;
}

template void nsort<float>(const int &, const int &, float *, int *, int &);
template void nsort<double>(const int &, const int &, double *, int *, int &);
template void nsort<__float128>(const int &, const int &, __float128 *, int *,
                                int &);

}  // namespace osj

extern "C" {
void SNSORT(const int *n, const int *jpos, float *sv, int *ix, int *info) {
  osj::nsort<float>(*n, *jpos, sv, ix, *info);
}
void DNSORT(const int *n, const int *jpos, double *sv, int *ix, int *info) {
  osj::nsort<double>(*n, *jpos, sv, ix, *info);
}
void XNSORT(const int *n, const int *jpos, __float128 *sv, int *ix,
            int *info) {
  osj::nsort<__float128>(*n, *jpos, sv, ix, *info);
}
}
