// The GSVD pair generators' main program: see mkpair.h.
#include "mkpair.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "alloc.h"
#include "crmath.h"
#include "gendat.h"
#include "genframe.h"
#include "readcl.h"
#include "rt.h"
#include "seeds.h"
#include "genlam.h"

namespace gen_pair {

namespace {

using gen_common::Step;

// What differs between the two programs.
struct Member {
  // line1, line23 and line24 are the usage lines that depend on the element type; gendat is the
  // label printed when the construction fails.
  std::string_view line1, line23, line24, gendat;
};

// Declared without a general definition, so a W that has no specialization below does not build.
template <class W>
const Member &member();
template <>
const Member &member<double>() {
  // The static local is built on the first call and lives to the end of the run, so the reference
  // kept in mkpair stays valid.
  static const Member m{
      "dmkpair.exe SIGMA_F SIGMA_G LAMBDA_X SEEDIX N FILE [ SIG|LAM_PARAMS ]",
      "FILE.Y  : double precision(N,N); F = U_F \\Sigma_F X",
      "FILE.W  : double precision(N,N); G = U_G \\Sigma_G X", "DGENDAT"};
  return m;
}
template <>
const Member &member<qzt::cx<double>>() {
  static const Member m{
      "zmkpair.exe SIGMA_F SIGMA_G LAMBDA_X SEEDIX N FILE [ SIG|LAM_PARAMS ]",
      "FILE.Y  : double complex(N,N); F = U_F \\Sigma_F X",
      "FILE.W  : double complex(N,N); G = U_G \\Sigma_G X", "ZGENDAT"};
  return m;
}

// The two overloads give mkpair one name to call; the element types of b1 and f select the real or
// the complex routine.
void GENDAT(i64 n, i64 *s, const quad *sf, const quad *sg, const quad *lx, quad *b1, double *f,
            quad *b2, double *g, quad *xb, quad *w, i64 &info) {
  DGENDAT(n, s, sf, sg, lx, b1, f, b2, g, xb, w, info);
}
void GENDAT(i64 n, i64 *s, const quad *sf, const quad *sg, const quad *lx, qcx *b1,
            qzt::cx<double> *f, qcx *b2, qzt::cx<double> *g, qcx *xb, qcx *w, i64 &info) {
  ZGENDAT(n, s, sf, sg, lx, b1, f, b2, g, xb, w, info);
}

// One spectrum from its code or its file; a failed routine stops with its
// status and `label`.  With `positive`, a count of positive values below N
// stops with the line "NPOS < N" and `label`.
void spectrum(const gen_common::GenFrame &fr, i64 n, i64 *iseed, const std::string &text, i64 idist,
              double eps, double scale, bool positive, double *v, const char *label) {
  i64 npos = 0, info = 0;
  // Code 0 means that text is a file name; eps, scale and the seed then play no part, and the seed
  // goes on unchanged to the next user.
  if (idist != 0)
    gen_common::DGENLAM(n, iseed, idist, eps, scale, v, npos, info);
  else
    gen_common::DTXTLAM(text, n, v, npos, info);
  // The status is tested before the count, because npos says nothing useful after a failed
  // routine.
  if (info != 0) fr.stop(Step::spectrum, info, label);
  // For n = 5 and four positive values npos is 4 and the run stops here. The division sf / sg and
  // the normalisation in mkpair rely on this check.
  if (positive && npos != n) fr.stop_line((rt::FreeLine() << npos << "<" << n).str(), label);
}

}  // namespace

// Each stage reports through INFO, which is tested before the next stage uses its output, so the
// data sets are written only after the construction has succeeded.
template <class W>
int mkpair() {
  using Q = std::conditional_t<gen_common::is_cx_v<W>, qcx, quad>;
  const Member &mb = member<W>();
  const std::vector<std::string_view> usage{
      mb.line1,
      ">> COMMAND LINE (INPUT) ARGUMENTS <<",
      "SIGMA_F : \\Sigma_F; 1, 3, or FILENAME",
      "SIGMA_G : \\Sigma_G; 1, 3, or FILENAME",
      "LAMBDA_X: \\Lambda_X; 1, 2, 3, or FILENAME",
      "IDIST123: 1 [uniform (0,1)], 2 [uniform(-1,1)], or 3 [normal(0,1)]",
      "FILENAME: SIG|LAM.txt: max 252 chars, >= N lines [each line = one real value]",
      "SEEDIX  : index of hard-coded pRNG seed (see seedix); 1 or 2",
      "N       : order of the output matrix: > 0",
      "FILE    : output file name prefix: max 252 chars",
      "SIG|LAM ; SIG|LAM_PARAMS if SIG|LAM is IDIST123",
      " EPS_F  : \\sigma'_i survives iff |\\sigma'_i| > EPS_F",
      " SCALE_F: final \\sigma_i = \\sigma'_i * SCALE_F",
      " EPS_G  : \\sigma'_i survives iff |\\sigma'_i| > EPS_G",
      " SCALE_G: final \\sigma_i = \\sigma'_i * SCALE_G",
      " EPS_X  : \\lambda'_i survives iff |\\lambda'_i| > EPS_X",
      " SCALE_X: final \\lambda_i = \\lambda'_i * SCALE_X",
      "<< OUTPUT DATASETS >>",
      "FILE.SY : double precision(N); \\Sigma_F normalized: \\sigma_F^2 + \\sigma_G^2 = 1",
      "FILE.SW : double precision(N); \\Sigma_G normalized: \\sigma_F^2 + \\sigma_G^2 = 1",
      "FILE.SS : double precision(N); \\Sigma: \\sigma_F / \\sigma_G",
      "FILE.LX : double precision(N); \\Lambda_X as read/generated",
      mb.line23,
      mb.line24};
  const gen_common::GenFrame fr(gen_common::GenStyle{}, usage, 252);

  std::string SIGMA_F, SIGMA_G, LAMBDA_X, FILE;
  i64 SEEDIX, N, IDIST_F, IDIST_G, IDIST_X, INFO;
  double EPS_F, SCALE_F, EPS_G, SCALE_G, EPS_X, SCALE_X;
  READCL(fr, SIGMA_F, SIGMA_G, LAMBDA_X, SEEDIX, N, FILE, IDIST_F, EPS_F, SCALE_F, IDIST_G, EPS_G,
         SCALE_G, IDIST_X, EPS_X, SCALE_X, INFO);
  if (INFO != 0) fr.stop(Step::readcl, INFO, "READCL");
  // One seed array serves sigma_F, sigma_G, lambda_X and then GENDAT, so changing the order of
  // these calls changes the generated data for the same command line.
  i64 iseed[4];
  gen_common::SEEDIX(SEEDIX, iseed, INFO);
  if (INFO != 0) fr.stop(Step::seed, INFO, "SEEDIX");

  auto sf = gen_common::zeroed<double>(N, "SIGMA_F");
  spectrum(fr, N, iseed, SIGMA_F, IDIST_F, EPS_F, SCALE_F, true, sf.get(), "SIGMA_F");
  auto sg = gen_common::zeroed<double>(N, "SIGMA_G");
  spectrum(fr, N, iseed, SIGMA_G, IDIST_G, EPS_G, SCALE_G, true, sg.get(), "SIGMA_G");
  auto ss = gen_common::zeroed<double>(N, "SS");
  // The quotient must be taken before the loop below overwrites sf and sg with their normalised
  // values. Every sg[i] is positive here, so there is no division by zero.
  for (i64 i = 0; i < N; ++i) ss[i] = sf[i] / sg[i];
  auto lx = gen_common::zeroed<double>(N, "LAMBDA_X");
  // lambda_X may hold zeros and negative values, so the count of positive values is not checked.
  spectrum(fr, N, iseed, LAMBDA_X, IDIST_X, EPS_X, SCALE_X, false, lx.get(), "LAMBDA_X");

  auto f = gen_common::zeroed<W>(N, N, "F");
  auto g = gen_common::zeroed<W>(N, N, "G");
  auto b1 = gen_common::zeroed<Q>(N, N, "B1");
  auto b2 = gen_common::zeroed<Q>(N, N, "B2");
  auto xb = gen_common::zeroed<Q>(N, N, "XB");
  auto sfq = gen_common::zeroed<quad>(N, "SFQ");
  auto sgq = gen_common::zeroed<quad>(N, "SGQ");
  auto lxq = gen_common::zeroed<quad>(N, "LXQ");
  // The pair normalised in binary128 (sigma_F^2 + sigma_G^2 = 1); the
  // construction takes these quotients, the data sets their binary64
  // roundings.
  for (i64 i = 0; i < N; ++i) {
    // Widening binary64 to binary128 is exact, so the first rounding happens in the hypotenuse.
    // lambda_X is only widened, not divided by h.
    sfq[i] = sf[i];
    sgq[i] = sg[i];
    lxq[i] = lx[i];
    // With sf = 3 and sg = 4, h is 5 and the pair becomes 0.6 and 0.8, while ss keeps 0.75. Both
    // values are positive, so h is never zero.
    const quad h = cr_hypotq(sfq[i], sgq[i]);
    sfq[i] = sfq[i] / h;
    sgq[i] = sgq[i] / h;
    // FILE.SY and FILE.SW get these rounded values, so their squares sum to 1 only to about
    // binary64 precision.
    sf[i] = static_cast<double>(sfq[i]);
    sg[i] = static_cast<double>(sgq[i]);
  }
  auto work = gen_common::zeroed<Q>(3, N, "WORK");
  GENDAT(N, iseed, sfq.get(), sgq.get(), lxq.get(), b1.get(), f.get(), b2.get(), g.get(),
         xb.get(), work.get(), INFO);
  if (INFO != 0) fr.stop(Step::construction, INFO, mb.gendat);
  // The binary128 arrays are released before any output, since f and g already hold the results in
  // the working type.
  work.reset();
  sfq.reset();
  sgq.reset();
  lxq.reset();
  b1.reset();
  b2.reset();
  xb.reset();

  // G goes to .W with sigma_G in .SW, and F goes to .Y with sigma_F in .SY. Each array is freed
  // once it has been written.
  fr.write_set<W>(FILE, ".W", "W", N, N, g.get(), true);
  g.reset();
  fr.write_set<W>(FILE, ".Y", "Y", N, N, f.get(), true);
  f.reset();
  fr.write_set<double>(FILE, ".LX", "LX", 1, N, lx.get(), false);
  lx.reset();
  fr.write_set<double>(FILE, ".SS", "SS", 1, N, ss.get(), false);
  ss.reset();
  fr.write_set<double>(FILE, ".SW", "SW", 1, N, sg.get(), false);
  sg.reset();
  fr.write_set<double>(FILE, ".SY", "SY", 1, N, sf.get(), false);
  return 0;
}

// The header only declares the template, so the programs link against these instantiations. A new
// W also needs a member specialization and a GENDAT overload.
template int mkpair<double>();
template int mkpair<qzt::cx<double>>();

}  // namespace gen_pair
