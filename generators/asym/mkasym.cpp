// The skew-symmetric generators' main program: see mkasym.h.
#include "mkasym.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "alloc.h"
#include "gendat.h"
#include "genframe.h"
#include "genusage.h"
#include "lambda.h"
#include "readcl.h"
#include "rt.h"
#include "seeds.h"

namespace gen_asym {

namespace {

using gen_common::Step;
using zd = qzt::cx<double>;

// What differs between the two programs.
struct Member {
  // The three usage lines that differ, numbered by their place in the block that usage() builds,
  // and the label on which a failed construction stops.
  std::string_view line1, line8, line14, gendat;
  // Handed to READCL, which then refuses an odd K: the real construction stores its nonzero values
  // as pairs (x, -x).
  bool even_k;
};

// Has no general definition, so a new W needs its own specialization before mkasym can be built
// for it.
template <class W>
const Member &member();
template <>
const Member &member<double>() {
  static const Member m{"dmkasym.exe LAMBDA SEEDIX N K FILE [ LAMBDA_PARAMS ]",
                        "K       : rank of the output matrix: >= 0, even, <= N",
                        "FILE.S  : double precision(N,N); a skew-symmetric matrix S", "DGENDAT",
                        true};
  return m;
}
template <>
const Member &member<zd>() {
  static const Member m{"zmkasym.exe LAMBDA SEEDIX N K FILE [ LAMBDA_PARAMS ]",
                        "K       : rank of the output matrix: 0 <= K <= N",
                        "FILE.S  : double complex(N,N); a skew-Hermitian matrix S", "ZGENDAT",
                        false};
  return m;
}

// The usage block: the lines shared with the LAMBDA SEEDIX N FILE families
// (lambda_usage() holds their lines 2 to 12) and this family's own.
std::vector<std::string_view> usage(const Member &mb) {
  const std::vector<std::string_view> &c = gen_common::lambda_usage();
  return {mb.line1,
          c[0],
          "LAMBDA  : \\Lambda_S; 1, 2, 3, or FILENAME",
          c[2],
          "FILENAME: LAMBDA.txt: max 253 chars [each line = one real value]",
          c[4],
          c[5],
          mb.line8,
          "FILE    : output file name prefix: max 253 chars",
          c[7],
          c[8],
          c[9],
          c[10],
          mb.line14,
          "FILE.L  : double precision(N); \\Lambda_S as read/generated"};
}

// The unnamed first argument carries no information but its type, which picks the real or complex
// routine; the remaining lists are identical, so overloading could not tell them apart otherwise.
void GENLAM(double, i64 n, i64 k, i64 *s, i64 idist, double eps, double scale, double *l,
            i64 &info) {
  DGENLAM(n, k, s, idist, eps, scale, l, info);
}
void GENLAM(zd, i64 n, i64 k, i64 *s, i64 idist, double eps, double scale, double *l,
            i64 &info) {
  ZGENLAM(n, k, s, idist, eps, scale, l, info);
}
void TXTLAM(double, const std::string &fn, i64 n, i64 &nk, double *l, i64 &info) {
  DTXTLAM(fn, n, nk, l, info);
}
void TXTLAM(zd, const std::string &fn, i64 n, i64 &nk, double *l, i64 &info) {
  ZTXTLAM(fn, n, nk, l, info);
}
// No type tag is needed here, because the types of sq, a and w already separate the two overloads.
void GENDAT(i64 n, i64 *s, const quad *lq, quad *sq, double *a, quad *w, i64 &info) {
  DGENDAT(n, s, lq, sq, a, w, info);
}
void GENDAT(i64 n, i64 *s, const quad *lq, qcx *sq, zd *a, qcx *w, i64 &info) {
  ZGENDAT(n, s, lq, sq, a, w, info);
}

}  // namespace

// The order of the steps is fixed by iseed: SEEDIX fills it, a random spectrum advances it, and
// the similarity inside GENDAT continues from there. With a spectrum file nothing is drawn in
// between, so the similarity starts from the seed as SEEDIX made it.
template <class W>
int mkasym() {
  using Q = std::conditional_t<gen_common::is_cx_v<W>, qcx, quad>;
  const Member &mb = member<W>();
  const gen_common::GenFrame fr(gen_common::GenStyle{}, usage(mb), 253);

  std::string LAMBDA, FILE;
  i64 SEEDIX, N, K, IDIST, INFO;
  double EPS, SCALE;
  READCL(fr, mb.even_k, LAMBDA, SEEDIX, N, K, FILE, IDIST, EPS, SCALE, INFO);
  if (INFO != 0) fr.stop(Step::readcl, INFO, "READCL");
  i64 iseed[4];
  gen_common::SEEDIX(SEEDIX, iseed, INFO);
  if (INFO != 0) fr.stop(Step::seed, INFO, "SEEDIX");

  auto lambda = gen_common::zeroed<double>(N, "LAMBDA");
  // GENLAM returns no count, so NK starts as K and only TXTLAM overwrites it. For K = 4 and a file
  // with a single nonzero pair, INFO is 0 but NK is 2, and the test below stops the program.
  i64 NK = K;
  if (IDIST != 0)
    GENLAM(W{}, N, K, iseed, IDIST, EPS, SCALE, lambda.get(), INFO);
  else
    TXTLAM(W{}, LAMBDA, N, NK, lambda.get(), INFO);
  if (INFO != 0 || NK != K) fr.stop_line((rt::FreeLine() << INFO << NK).str(), "LAMBDA");

  auto s = gen_common::zeroed<W>(N, N, "S");
  auto sq = gen_common::zeroed<Q>(N, N, "SQ");
  auto lq = gen_common::zeroed<quad>(N, "LQ");
  // Every binary64 value is also a binary128 value, so the construction uses exactly the numbers
  // written to FILE.L.
  for (i64 i = 0; i < N; ++i) lq[i] = lambda[i];
  auto work = gen_common::zeroed<Q>(2, N, "WORK");
  GENDAT(N, iseed, lq.get(), sq.get(), s.get(), work.get(), INFO);
  if (INFO != 0) fr.stop(Step::construction, INFO, mb.gendat);
  // From here on only s and lambda are needed. sq takes twice the bytes of s, so it is released
  // before the output starts.
  work.reset();
  lq.reset();
  sq.reset();

  fr.write_set<W>(FILE, ".S", "S", N, N, s.get(), true);
  s.reset();
  fr.write_set<double>(FILE, ".L", "L", 1, N, lambda.get(), false);
  return 0;
}

// The template body is visible only in this source file, so the two main programs link against
// these instantiations.
template int mkasym<double>();
template int mkasym<qzt::cx<double>>();

}  // namespace gen_asym
