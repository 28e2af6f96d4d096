// jstep: the pair enumerations TRU1 (column-cyclic) and TRU2 (row-cyclic),
// which list every pair p < q once, the pairs of equal signs first, and the
// number of pairs per step JSTEP_LEN.
#include "zkg.h"

namespace zkg {

namespace {

// Places the pairs in the order visit() gives them: equal signs from the
// front, different signs from the back.
template <class Visit>
void enumerate(const i32 &N, const i32 *J, const i32 &NP, i32 *P, i32 *Q, i32 *CNT, i32 &INFO,
               Visit visit) {
  CNT[0] = CNT[1] = 0;
  if (N < 0) {
    INFO = -1;
    return;
  }
  // Every pair must find its place: NP < N(N-1)/2 would leave the lists
  // incomplete.
  if (NP < 0 || static_cast<i64>(NP) < static_cast<i64>(N) * (N - 1) / 2) {
    INFO = -3;
    return;
  }
  INFO = 0;
  if (N < 2) return;
  for (i32 i = 0; i < N; ++i) {
    if (J[i] == -1)
      ++CNT[1];
    else if (J[i] == 1)
      ++CNT[0];
    else {
      INFO = -2;
      return;
    }
  }
  i64 front = 1, back = NP;
  visit([&](i32 p, i32 q) {
    if (J[p - 1] == J[q - 1]) {
      P[front - 1] = p;
      Q[front - 1] = q;
      ++front;
    } else {
      P[back - 1] = p;
      Q[back - 1] = q;
      --back;
    }
  });
  INFO = static_cast<i32>(front - 1);
}

}  // namespace

void TRU1(const i32 &N, const i32 *J, const i32 &NP, i32 *P, i32 *Q, i32 *CNT, i32 &INFO) {
  enumerate(N, J, NP, P, Q, CNT, INFO, [&](auto place) {
    for (i32 q = 2; q <= N; ++q)
      for (i32 p = 1; p < q; ++p) place(p, q);
  });
}

void TRU2(const i32 &N, const i32 *J, const i32 &NP, i32 *P, i32 *Q, i32 *CNT, i32 &INFO) {
  enumerate(N, J, NP, P, Q, CNT, INFO, [&](auto place) {
    for (i32 p = 1; p < N; ++p)
      for (i32 q = p + 1; q <= N; ++q) place(p, q);
  });
}

i32 JSTEP_LEN(const i32 &N, const i32 &N_2) {
  const i32 h = N / 2;
  if (N_2 == 0) return h > 0 ? h : 0;
  const i32 m = N_2 > 0 ? N_2 : 0;
  return m < h ? m : h;
}

}  // namespace zkg
