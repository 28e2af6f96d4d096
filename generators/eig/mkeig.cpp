// The eigenproblem generators' main program: see mkeig.h.
#include "mkeig.h"

#include <string>
#include <string_view>
#include <vector>

#include "alloc.h"
#include "gendat.h"
#include "genframe.h"
#include "genusage.h"
#include "readcl.h"
#include "rt.h"

namespace gen_eig {

namespace {

using gen_common::Step;

// What differs between the four programs.
struct Member {
  std::string_view line1, line13, line14;
  // The suffix and tag pairs go to write_set for the matrix (asfx, atag) and the eigenvalues
  // (lsfx, ltag); gendat is the routine name reported when the construction fails.
  std::string_view asfx, atag, lsfx, ltag, gendat;
};

template <class W>
const Member &member();
template <>
const Member &member<float>() {
  static const Member m{"smkeig.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]",
                        "FILE.a  : real(N,N); a symmetric matrix A",
                        "FILE.l  : real(N); \\Lambda_A as read/generated",
                        ".a", "A", ".l", "L", "SGENDAT"};
  return m;
}
template <>
const Member &member<double>() {
  static const Member m{"dmkeig.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]",
                        "FILE.A  : double precision(N,N); a symmetric matrix A",
                        "FILE.L  : double precision(N); \\Lambda_A as read/generated",
                        ".A", "A", ".L", "L", "DGENDAT"};
  return m;
}
template <>
const Member &member<qzt::cx<float>>() {
  static const Member m{"cmkeig.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]",
                        "FILE.a  : complex(N,N); a Hermitian matrix A",
                        "FILE.l  : real(N); \\Lambda_A as read/generated",
                        ".a", "a", ".l", "l", "CGENDAT"};
  return m;
}
template <>
const Member &member<qzt::cx<double>>() {
  static const Member m{"zmkeig.exe LAMBDA SEEDIX N FILE [ LAMBDA_PARAMS ]",
                        "FILE.A  : double complex(N,N); a Hermitian matrix A",
                        "FILE.L  : double precision(N); \\Lambda_A as read/generated",
                        ".A", "A", ".L", "L", "ZGENDAT"};
  return m;
}

// Overloads on the types of aq and a let the one template body reach the routine that matches W.
void GENDAT(i64 n, i64 *s, const quad *d, quad *aq, float *a, quad *w, i64 &info) {
  SGENDAT(n, s, d, aq, a, w, info);
}
void GENDAT(i64 n, i64 *s, const quad *d, quad *aq, double *a, quad *w, i64 &info) {
  DGENDAT(n, s, d, aq, a, w, info);
}
void GENDAT(i64 n, i64 *s, const quad *d, qcx *aq, qzt::cx<float> *a, qcx *w, i64 &info) {
  CGENDAT(n, s, d, aq, a, w, info);
}
void GENDAT(i64 n, i64 *s, const quad *d, qcx *aq, qzt::cx<double> *a, qcx *w, i64 &info) {
  ZGENDAT(n, s, d, aq, a, w, info);
}

// Each width just holds sign, leading digit, point, fraction, E, exponent sign and exponent:
// 1+1+1+9+1+1+2 = 16 here and 1+1+1+17+1+1+3 = 25 for double. More digits need a larger width.
std::string printed(float v) { return rt::fmt_ES(v, 16, 9, 2); }
std::string printed(double v) { return rt::fmt_ES(v, 25, 17, 3); }

}  // namespace

template <class W>
int mkeig() {
  using R = gen_common::real_t<W>;
  using Q = std::conditional_t<gen_common::is_cx_v<W>, qcx, quad>;
  const Member &mb = member<W>();
  std::vector<std::string_view> usage{mb.line1};
  for (std::string_view l : gen_common::lambda_usage()) usage.push_back(l);
  usage.push_back(mb.line13);
  usage.push_back(mb.line14);
  gen_common::GenStyle style;
  style.usage_channel = 0;
  const gen_common::GenFrame fr(style, usage, 252);

  std::string FILE;
  i64 N, INFO, iseed[4];
  // Must come before the allocations, since it sets N; iseed comes back already advanced by the
  // draws of a random spectrum, and the construction continues from there.
  auto lambda = lambda_start<R>(fr, N, FILE, iseed);

  auto a = gen_common::zeroed<W>(N, N, "A");
  auto aq = gen_common::zeroed<Q>(N, N, "AQ");
  auto dq = gen_common::zeroed<quad>(N, "DQ");
  // Widening to binary128 is exact, so the matrix is built from the same values that are written
  // and printed below.
  for (i64 i = 0; i < N; ++i) dq[i] = lambda[i];
  auto work = gen_common::zeroed<Q>(2, N, "WORK");
  GENDAT(N, iseed, dq.get(), aq.get(), a.get(), work.get(), INFO);
  if (INFO != 0) fr.stop(Step::construction, INFO, mb.gendat);
  // The binary128 arrays are finished with and are released before the output; for double, aq
  // alone takes 16 N^2 bytes against 8 N^2 for a.
  work.reset();
  dq.reset();
  aq.reset();

  fr.write_set<W>(FILE, mb.asfx, mb.atag, N, N, a.get(), true);
  a.reset();
  // R, not W: the eigenvalues are real for the Hermitian programs as well.
  fr.write_set<R>(FILE, mb.lsfx, mb.ltag, 1, N, lambda.get(), false);
  for (i64 i = 0; i < N; ++i) rt::write_line(6, printed(lambda[i]));
  rt::flush(6);
  return 0;
}

// The template body is visible only here, so the main programs link against these instantiations;
// a new W needs a line here, a member specialisation and a GENDAT overload.
template int mkeig<float>();
template int mkeig<double>();
template int mkeig<qzt::cx<float>>();
template int mkeig<qzt::cx<double>>();

}  // namespace gen_eig
