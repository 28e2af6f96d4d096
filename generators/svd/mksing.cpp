// The SVD generators' main program: see mksing.h.
#include "mksing.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "alloc.h"
#include "gendat.h"
#include "gensv.h"
#include "genframe.h"
#include "readcl.h"
#include "rt.h"
#include "seeds.h"
#include "genlam.h"

namespace gen_svd {

namespace {

using gen_common::Step;

// line1, line12 and line13 are the usage lines that vary with the working type; gendat is the
// label for a failed construction.
struct Member {
  std::string_view line1, line12, line13, gendat;
};

// Only the four specializations below exist, so mksing cannot be built for another W.
template <class W>
const Member &member();
template <>
const Member &member<float>() {
  static const Member m{"smksing.exe SIGMA SEEDIX M N FILE [ EPS SCALE ]",
                        "FILE.S: real(N); \\Sigma", "FILE.G: real(M,N); G = U \\Sigma V^T",
                        "SGENDAT"};
  return m;
}
template <>
const Member &member<double>() {
  static const Member m{"dmksing.exe SIGMA SEEDIX M N FILE [ EPS SCALE ]",
                        "FILE.S: double precision(N); \\Sigma",
                        "FILE.G: double precision(M,N); G = U \\Sigma V^T", "DGENDAT"};
  return m;
}
template <>
const Member &member<qzt::cx<float>>() {
  static const Member m{"cmksing.exe SIGMA SEEDIX M N FILE [ EPS SCALE ]",
                        "FILE.S: real(N); \\Sigma", "FILE.G: complex(M,N); G = U \\Sigma V^H",
                        "CGENDAT"};
  return m;
}
template <>
const Member &member<qzt::cx<double>>() {
  static const Member m{"zmksing.exe SIGMA SEEDIX M N FILE [ EPS SCALE ]",
                        "FILE.S: double precision(N); \\Sigma",
                        "FILE.G: double complex(M,N); G = U \\Sigma V^H", "ZGENDAT"};
  return m;
}

// These overloads map the element types to the matching routine. Sigma stays real for a complex
// matrix, so sv alone cannot tell SGENDAT from CGENDAT; gq and g do.
void GENDAT(i64 m, i64 n, i64 *s, const float *sv, quad *gq, float *g, quad *w, i64 &info) {
  SGENDAT(m, n, s, sv, gq, g, w, info);
}
void GENDAT(i64 m, i64 n, i64 *s, const double *sv, quad *gq, double *g, quad *w, i64 &info) {
  DGENDAT(m, n, s, sv, gq, g, w, info);
}
void GENDAT(i64 m, i64 n, i64 *s, const float *sv, qcx *gq, qzt::cx<float> *g, qcx *w, i64 &info) {
  CGENDAT(m, n, s, sv, gq, g, w, info);
}
void GENDAT(i64 m, i64 n, i64 *s, const double *sv, qcx *gq, qzt::cx<double> *g, qcx *w,
            i64 &info) {
  ZGENDAT(m, n, s, sv, gq, g, w, info);
}

}  // namespace

template <class W>
int mksing() {
  using R = gen_common::real_t<W>;
  using Q = std::conditional_t<gen_common::is_cx_v<W>, qcx, quad>;
  const Member &mb = member<W>();
  const std::vector<std::string_view> usage{
      mb.line1,
      ">> COMMAND LINE (INPUT) ARGUMENTS <<",
      "SIGMA : \\Sigma; 1=uniform(0,1), 3=abs(normal(0,1)), or FNAME",
      " FNAME: max 253 chars, >= N lines [each line = a positive value]",
      "SEEDIX: index of hard-coded pRNG seed (see seedix); 1 or 2",
      "M     : number of rows of the output matrix: >= N",
      "N     : number of columns order of the output matrix: > 0",
      "FILE  : output file name prefix: max 253 chars",
      " EPS  : \\sigma'_i survives iff |\\sigma'_i| > EPS",
      " SCALE: final \\sigma_i = \\sigma'_i * SCALE",
      "<< OUTPUT DATASETS >>",
      mb.line12,
      mb.line13};
  // READCL's statuses run from -7 to 1 and fit in two characters, whereas a spectrum status can be
  // the position of a value, up to N, and needs the wider field.
  gen_common::GenStyle style;
  style.width[static_cast<int>(Step::readcl)] = 2;
  style.width[static_cast<int>(Step::seed)] = 2;
  style.width[static_cast<int>(Step::spectrum)] = 11;
  style.width[static_cast<int>(Step::construction)] = 2;
  style.width[static_cast<int>(Step::dataset)] = 11;
  style.label_blank = true;
  const gen_common::GenFrame fr(style, usage, 253);

  std::string SIGMA, FILE;
  i64 IDIST, SEEDIX, M, N, INFO;
  R EPS, SCALE;
  // A zero INFO guarantees 1 <= N <= M, which the allocations and the construction below rely on.
  READCL<R>(fr, IDIST, SIGMA, SEEDIX, M, N, FILE, EPS, SCALE, INFO);
  if (INFO != 0) fr.stop(Step::readcl, INFO, "READCL");
  i64 iseed[4];
  gen_common::SEEDIX(SEEDIX, iseed, INFO);
  if (INFO != 0) fr.stop(Step::seed, INFO, "SEEDIX");

  auto sigma = gen_common::zeroed<R>(N, "SIGMA");
  // A code draws from iseed and moves it on. A file leaves the seed as SEEDIX set it, so the
  // construction then starts from that seed, and EPS and SCALE are still 0 and unused.
  if (IDIST != 0)
    gensv<R>(N, iseed, IDIST, EPS, SCALE, sigma.get(), INFO, gen_common::kDrawLimit);
  else
    txtsv<R>(SIGMA, N, sigma.get(), INFO);
  if (INFO != 0) fr.stop(Step::spectrum, INFO, "SIGMA");

  auto g = gen_common::zeroed<W>(M, N, "G");
  // The construction works in this binary128 copy and rounds it into g at the end. For W = double,
  // M = N = 1000, g takes 8 MB and gq 16 MB.
  auto gq = gen_common::zeroed<Q>(M, N, "GQ");
  // The workspace is 3M elements; M is the larger dimension, because READCL refuses N > M.
  auto work = gen_common::zeroed<Q>(3, M, "WORK");
  GENDAT(M, N, iseed, sigma.get(), gq.get(), g.get(), work.get(), INFO);
  // Stopping here keeps a failed construction from writing either data set.
  if (INFO != 0) fr.stop(Step::construction, INFO, mb.gendat);
  // The large binary128 arrays are no longer needed once g is filled, so they are freed before the
  // output starts.
  work.reset();
  gq.reset();

  fr.write_set<W>(FILE, ".G", "G", M, N, g.get(), true);
  g.reset();
  // sigma is passed to the construction as const, so FILE.S holds exactly the values that G was
  // built from, in the order drawn or read.
  fr.write_set<R>(FILE, ".S", "S", 1, N, sigma.get(), false);
  return 0;
}

// The programs see only the declaration in the header, so each working type they use must be
// instantiated here.
template int mksing<float>();
template int mksing<double>();
template int mksing<qzt::cx<float>>();
template int mksing<qzt::cx<double>>();

}  // namespace gen_svd
