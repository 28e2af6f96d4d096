// The hyperbolic-SVD generators' main program: see mkhyp.h.
#include "mkhyp.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "alloc.h"
#include "gendat.h"
#include "genframe.h"
#include "genusage.h"
#include "rt.h"
#include "eig/readcl.h"

namespace gen_hyp {

namespace {

using gen_common::Step;

// What differs between the two programs.
struct Member {
  // line1 opens the usage block and line13 describes the factor file; the lines for .J and .LY are
  // the same for both programs and are added in mkhyp.
  std::string_view line1, line13, gendat;
};

template <class W>
const Member &member();
template <>
const Member &member<double>() {
  static const Member m{"dmkhyp.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]",
                        "FILE.Y  : double precision(N,N); a factor F (A = F^T J F)", "DGENDAT"};
  return m;
}
template <>
const Member &member<qzt::cx<double>>() {
  static const Member m{"zmkhyp.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]",
                        "FILE.Y  : double complex(N,N); a factor F (A = F^H J F)", "ZGENDAT"};
  return m;
}

// Chosen by the types of aq and g, so mkhyp can call one name for both programs.
void GENDAT(i64 n, i64 *s, const quad *d, quad *aq, double *g, i64 *j, i64 *iw, quad *w,
            i64 &info) {
  DGENDAT(n, s, d, aq, g, j, iw, w, info);
}
void GENDAT(i64 n, i64 *s, const quad *d, qcx *aq, qzt::cx<double> *g, i64 *j, i64 *iw, qcx *w,
            i64 &info) {
  ZGENDAT(n, s, d, aq, g, j, iw, w, info);
}

}  // namespace

template <class W>
int mkhyp() {
  using Q = std::conditional_t<gen_common::is_cx_v<W>, qcx, quad>;
  const Member &mb = member<W>();
  std::vector<std::string_view> usage{mb.line1};
  for (std::string_view l : gen_common::lambda_usage()) usage.push_back(l);
  usage.push_back(mb.line13);
  usage.push_back("FILE.J  : integer*8(N); diagonal of the sign matrix J");
  usage.push_back("FILE.LY : double precision(N); \\Lambda_A as read/generated");
  const gen_common::GenFrame fr(gen_common::GenStyle{}, usage, 252);

  std::string FILE;
  i64 N, INFO, iseed[4];
  // The spectrum is double for the complex program too, because the eigenvalues are real. N is set
  // here, so the allocations have to follow.
  auto lambda = gen_eig::lambda_start<double>(fr, N, FILE, iseed);

  auto g = gen_common::zeroed<W>(N, N, "G");
  auto j = gen_common::zeroed<i64>(N, "J");
  auto aq = gen_common::zeroed<Q>(N, N, "AQ");
  auto dq = gen_common::zeroed<quad>(N, "DQ");
  for (i64 i = 0; i < N; ++i) dq[i] = lambda[i];
  auto iwork = gen_common::zeroed<i64>(3, N, "IWORK");
  auto work = gen_common::zeroed<Q>(2, N, "WORK");
  // The count line goes to standard output inside this call, ahead of a stop for a failed
  // factorisation.
  GENDAT(N, iseed, dq.get(), aq.get(), g.get(), j.get(), iwork.get(), work.get(), INFO);
  // The data sets must stay behind this test: after a failure g may not have been filled, and j
  // may not describe it.
  if (INFO != 0) fr.stop(Step::construction, INFO, mb.gendat);
  // Only g, j and lambda are still needed; the workspace and the binary128 arrays, aq being the
  // largest, are released before the output starts.
  work.reset();
  iwork.reset();
  dq.reset();
  aq.reset();

  fr.write_set<i64>(FILE, ".J", "J", 1, N, j.get(), false);
  j.reset();
  fr.write_set<W>(FILE, ".Y", "Y", N, N, g.get(), true);
  g.reset();
  // lambda holds the values the matrix was built from, in the order lambda_start returned them,
  // not eigenvalues recomputed from the rounded factor.
  fr.write_set<double>(FILE, ".LY", "LY", 1, N, lambda.get(), false);
  return 0;
}

// The main programs see only the declaration of mkhyp, so each supported W has to be instantiated
// here.
template int mkhyp<double>();
template int mkhyp<qzt::cx<double>>();

}  // namespace gen_hyp
