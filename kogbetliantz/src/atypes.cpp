// atypes: pair-weight records: the NaN marker, the order of records, the
// merge sort and its timed entry points, the three selections of disjoint
// pairs and the comma-separated dump of records.
#include <cstdint>
#include <cstring>
#include <vector>

#include "rt.h"
#include "zkg.h"

namespace zkg {

namespace {

// Only a NaN differs from itself. A build told to assume there are no NaNs could fold this to
// true, and marked records would then be selected.
inline bool is_num(double w) { return w == w; }

// Scratch of the selections (index markers, the trial's list), kept between
// calls so that a step allocates nothing once the largest size was met.
std::vector<i32> &used_scratch() {
  // One static for the whole program, not one per thread, so two selections must not run at once.
  static std::vector<i32> v;
  return v;
}
std::vector<i32> &list_scratch() {
  // Kept apart from used_scratch because AW_NCPT holds this list while AW_NCP2 fills the markers.
  static std::vector<i32> v;
  return v;
}

// Merges src[a..a+la) and src[b..b+lb) (0-based) into dst[c..), counting in
// nbf the records of the second run placed ahead of the first's.
inline void merge(const AW *src, i64 a, i64 la, i64 b, i64 lb, AW *dst, i64 c, i32 &nbf) {
  nbf = 0;
  const i64 end = c + la + lb, ea = a + la, eb = b + lb;
  i64 i = a, j = b, k = c;
  while (k < end) {
    if (i == ea) {
      while (k < end) dst[k++] = src[j++];
      break;
    }
    if (j == eb) {
      while (k < end) dst[k++] = src[i++];
      break;
    }
    // A positive result puts the second run's record first. Equal records go out together and are
    // not counted in nbf; both runs still hold a record here, so k cannot pass end.
    const i32 cmp = AW_CMP(src[i], src[j]);
    if (cmp < 0) {
      dst[k++] = src[i++];
    } else if (cmp > 0) {
      dst[k++] = src[j++];
      ++nbf;
    } else {
      dst[k++] = src[i++];
      dst[k++] = src[j++];
    }
  }
}

// Common argument tests of the selections; false when T holds a status.
// A selection starts with the first record, unless its weight is a NaN: a
// NaN record is never chosen (it only stands first when no record is a
// number, or at the head of a tail that AW_NCP3 tries).
inline bool ncp_args(i32 N, i32 NR, i32 NAW, i32 NTMAX, i32 &NT, i64 &T) {
  NT = 0;
  // The status is minus the position of the bad argument in the AW_NCP* lists; -4 is absent
  // because that argument is the array.
  if (N < 0) T = -1;
  else if (NR < 0) T = -2;
  else if (NAW < NR) T = -3;
  else if (NTMAX < 0) T = -5;
  else return true;
  return false;
}

inline bool share(const AW &a, const AW &b) {
  return a.P == b.P || a.P == b.Q || a.Q == b.P || a.Q == b.Q;
}

void timed_sort(const i32 &NR, const i32 &NAW, AW *aw, i64 &T, bool both_halves) {
  if (NR < 0) {
    T = -1;
    return;
  }
  // The sort needs the NR records behind the sorted ones as work space.
  if (static_cast<i64>(NAW) < 2 * static_cast<i64>(NR)) {
    T = -2;
    return;
  }
  T = 0;
  if (NR == 0) return;
  // T holds the start count until GET_SYS_TLAP turns it into the elapsed one.
  T = GET_SYS_TIME();
  AW_SORT(NR, aw, aw + NR);
  if (both_halves) {
    // Leaves a sorted copy in the second half as well, where AW_SRT2 leaves whatever the merges
    // put there. The copies count in the measured time.
    std::memcpy(static_cast<void *>(aw + NR), aw, sizeof(AW) * static_cast<std::size_t>(NR));
    std::memcpy(static_cast<void *>(aw), aw + NR, sizeof(AW) * static_cast<std::size_t>(NR));
  }
  T = GET_SYS_TLAP(T);
}

}  // namespace

double QUIET_NAN(const i32 &k) {
  // k becomes the payload: 5 gives 0x7FF8000000000005. A negative k is sign-extended and sets all
  // upper bits, which is still a quiet NaN.
  const std::uint64_t bits = 0x7FF8000000000000ULL | static_cast<std::uint64_t>(static_cast<i64>(k));
  double w;
  std::memcpy(&w, &bits, sizeof w);
  return w;
}

// Negative means a goes first: larger W, then larger B, P and Q; the magnitude tells which field
// decided. Equal W = 2 with B = 3 against B = 1 gives -2.
i32 AW_CMP(const AW &a, const AW &b) {
  if (a.W < b.W) return 1;
  if (a.W > b.W) return -1;
  if (a.W == b.W) {
    if (a.B < b.B) return 2;
    if (a.B > b.B) return -2;
    if (a.P < b.P) return 3;
    if (a.P > b.P) return -3;
    if (a.Q < b.Q) return 4;
    if (a.Q > b.Q) return -4;
    return 0;
  }
  // A NaN goes behind every number. Two NaNs give -5 whichever comes first, so merges keep their
  // order, but this is no strict ordering to hand to std::sort.
  return is_num(b.W) ? 5 : -5;
}

void AW_MERGE(const i32 &LA, const i32 &LB, const AW *aw, const i32 &IA, const i32 &IB, AW *WRK,
              const i32 &IC, i32 &NBF) {
  NBF = 0;
  if (IC >= static_cast<i64>(IC) + LA + LB) return;
  merge(aw, i64{IA} - 1, LA, i64{IB} - 1, LB, WRK, i64{IC} - 1, NBF);
}

// Bottom-up merge sort: runs of w records are merged in pairs between aw and WRK, which swap roles
// after each pass. WRK needs room for NR records and must not overlap aw.
void AW_SORT(const i32 &NR, AW *aw, AW *WRK) {
  if (NR < 2) return;
  const i64 n = NR;
  AW *src = aw, *dst = WRK;
  i32 nbf;
  for (i64 w = 1; w < n; w *= 2) {
    for (i64 s = 0; s < n; s += 2 * w) {
      // The last run may be short or have no partner. With n = 5 and w = 2, s = 4 gives la = 1, lb
      // = 0, a plain copy; w = 4 then merges 4 and 1.
      const i64 la = s + w < n ? w : n - s;
      const i64 lb = s + w >= n ? 0 : (s + 2 * w <= n ? w : n - s - w);
      merge(src, s, la, s + w, lb, dst, s, nbf);
    }
    AW *t = src;
    src = dst;
    dst = t;
  }
  // After an odd number of passes the result lies in WRK: n = 5 takes three.
  if (src == WRK)
    std::memcpy(static_cast<void *>(aw), WRK, sizeof(AW) * static_cast<std::size_t>(n));
}

void AW_SRT1(const i32 &NR, const i32 &NAW, AW *aw, i64 &T) { timed_sort(NR, NAW, aw, T, true); }

void AW_SRT2(const i32 &NR, const i32 &NAW, AW *aw, i64 &T) { timed_sort(NR, NAW, aw, T, false); }

// Greedy choice that overwrites the weights of colliding records with NaN markers, so aw is
// changed. Pairs (1,2), (1,3), (3,4) give IX = 1, 3 and mark record 2.
void AW_NCP1(const i32 &N, const i32 &NR, const i32 &NAW, AW *aw, const i32 &NTMAX, i32 &NT,
             i32 *IX, i64 &T) {
  if (!ncp_args(N, NR, NAW, NTMAX, NT, T)) return;
  T = GET_SYS_TIME();
  if (N != 0 && NR != 0 && NTMAX != 0 && is_num(aw[0].W)) {
    i32 k = 1;
    for (;;) {
      IX[NT++] = k;
      if (NT == NTMAX || k >= NR) break;
      i32 next = NR + 1;
      const AW &ck = aw[k - 1];
      // The scan runs to the end even once next is found, since every later record sharing an
      // index with ck must be marked.
      for (i32 h = k + 1; h <= NR; ++h) {
        AW &r = aw[h - 1];
        if (!is_num(r.W)) continue;
        if (share(r, ck))
          r.W = QUIET_NAN(h);
        else if (h < next)
          next = h;
      }
      if (next > NR) break;
      k = next;
    }
  }
  T = GET_SYS_TLAP(T);
}

// Makes the same choice as AW_NCP1 but leaves aw as it was, which lets AW_NCP3 try overlapping
// tails of one array. P and Q must lie in 1..N, as they index the markers.
void AW_NCP2(const i32 &N, const i32 &NR, const i32 &NAW, AW *aw, const i32 &NTMAX, i32 &NT,
             i32 *IX, i64 &T) {
  if (!ncp_args(N, NR, NAW, NTMAX, NT, T)) return;
  T = GET_SYS_TIME();
  if (N != 0 && NR != 0 && NTMAX != 0 && is_num(aw[0].W)) {
    std::vector<i32> &used = used_scratch();
    if (used.size() < static_cast<std::size_t>(N)) used.resize(static_cast<std::size_t>(N));
    // Marks of an earlier call would block free pairs.
    std::memset(used.data(), 0, sizeof(i32) * static_cast<std::size_t>(N));
    i32 k = 1, c = 1;
    for (;;) {
      IX[c - 1] = k;
      used[aw[k - 1].P - 1] = 1;
      used[aw[k - 1].Q - 1] = 1;
      NT = c;
      if (k >= NR) break;
      // No need to go back: a record passed over has a marked index or a NaN weight, and neither
      // changes during the call.
      i32 h = k + 1;
      for (; h <= NR; ++h) {
        const AW &r = aw[h - 1];
        if (is_num(r.W) && used[r.P - 1] == 0 && used[r.Q - 1] == 0) break;
      }
      if (h > NR) break;
      if (++c > NTMAX) break;
      k = h;
    }
  }
  T = GET_SYS_TLAP(T);
}

void AW_NCPT(double &WBEST, const i32 &OFF, const i32 &N, const i32 &NR, const i32 &NAW, AW *aw,
             const i32 &NTMAX, i32 &NT, i32 *IX, i32 &IBEST) {
  std::vector<i32> &L = list_scratch();
  if (L.size() < static_cast<std::size_t>(NTMAX)) L.resize(static_cast<std::size_t>(NTMAX));
  i32 m = 0;
  i64 t = 0;
  AW_NCP2(N, NR, NAW, aw, NTMAX, m, L.data(), t);
  // An empty trial leaves the best list and sum alone.
  if (t < 0 || m == 0) return;
  i32 v = 0;
  while (v < m && aw[L[v] - 1].W > 0) ++v;
  double s1 = 0, s2 = 0;
  // The weights descend, so both loops add from the smallest magnitude outwards, which limits
  // rounding error.
  for (i32 i = v; i >= 1; --i) s1 += aw[L[i - 1] - 1].W;
  for (i32 i = v + 1; i <= m; ++i) s2 += aw[L[i - 1] - 1].W;
  const double S = s1 + s2;
  // The negated test also holds while WBEST is the initial NaN, so the first trial that chooses a
  // pair is taken. On equal sums the earlier start wins.
  const bool take = !(S <= WBEST) || (S == WBEST && OFF + 1 < IBEST);
  if (!take) return;
  NT = m;
  // L counts from the tail's first record; adding OFF gives positions in the whole array.
  for (i32 i = 0; i < m; ++i) IX[i] = L[i] + OFF;
  WBEST = S;
  IBEST = OFF + 1;
}

void AW_NCP3(const i32 &N, const i32 &NR, const i32 &NAW, AW *aw, const i32 &NTMAX, i32 &NT,
             i32 *IX, i64 &T) {
  if (!ncp_args(N, NR, NAW, NTMAX, NT, T)) return;
  T = GET_SYS_TIME();
  if (N != 0 && NR != 0 && NTMAX != 0) {
    double wbest = QUIET_NAN(NTMAX);
    i32 ibest = NR + 1;
    // The greedy list from the top need not have the largest sum: weights 5 for (2,3), 4 for (3,4)
    // and 4 for (1,2) give 5 from off = 0, but 8 from off = 1.
    for (i32 off = 0; off < NR; ++off)
      AW_NCPT(wbest, off, N, NR - off, NAW - off, aw + off, NTMAX, NT, IX, ibest);
  }
  T = GET_SYS_TLAP(T);
}

void AW_OUT(const i32 &LOGU, std::string_view HDR, const i32 &NR, const AW *aw, const i32 &NT,
            const i32 *IX, i64 &T) {
  // -1 is the unit that OPEN_LOG returns on failure and CLOSE_LOG leaves behind, so nothing is
  // written without an open log.
  if (LOGU == -1) {
    T = -1;
    return;
  }
  if (NR < 0) {
    T = -3;
    return;
  }
  if (NT < 0) {
    T = -5;
    return;
  }
  T = GET_SYS_TIME();
  const std::string_view hdr = rt::trim_right(HDR);
  if (!hdr.empty())
    rt::write_line(LOGU, hdr);
  else
    rt::write_line(LOGU, NT > 0 ? "\"I\",\"J\",\"W\",\"P\",\"Q\",\"B\"" : "\"J\",\"W\",\"P\",\"Q\",\"B\"");
  std::string line;
  auto record = [&](i32 j) {
    const AW &r = aw[j - 1];
    line += rt::fmt_I(j, 11);
    line += ',';
    line += rt::fmt_ES(r.W, 25, 17, 3);
    line += ',';
    line += rt::fmt_I(r.P, 11);
    line += ',';
    line += rt::fmt_I(r.Q, 11);
    line += ',';
    line += rt::fmt_I(r.B, 11);
  };
  // With NT = 0 all NR records are listed and the leading "I" column is dropped, matching the
  // default header. IX entries are 1-based and are not checked against NR.
  if (NT > 0) {
    for (i32 i = 1; i <= NT; ++i) {
      line = rt::fmt_I(i, 11);
      line += ',';
      record(IX[i - 1]);
      rt::write_line(LOGU, line);
    }
  } else {
    for (i32 j = 1; j <= NR; ++j) {
      line.clear();
      record(j);
      rt::write_line(LOGU, line);
    }
  }
  T = GET_SYS_TLAP(T);
}

}  // namespace zkg
