// The program zkgrun, each run in its own scratch folder (the step logs go
// to the current folder): its stops, the decomposition end to end (checked
// in binary128 with the quadruple-precision BLAS and against LAPACK), the
// same bytes for equivalent options, the faults it must not repeat, and the
// step log.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "qla.h"
#include "qzt/testing/names.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

using qt::RunResult;
using qt::Scratch;
using zd = std::complex<double>;
using i64 = std::int64_t;

extern "C" {
// The integers are 64-bit, so the tests need a LAPACK built with 64-bit integers. The two trailing
// std::size_t arguments are the lengths of the character arguments, which Fortran compilers
// commonly append by value; the calls below pass 1 for each.
void zgesvd_(const char *, const char *, const i64 *, const i64 *, zd *, const i64 *, double *,
             zd *, const i64 *, zd *, const i64 *, zd *, const i64 *, double *, i64 *,
             std::size_t, std::size_t);
void zheev_(const char *, const char *, const i64 *, zd *, const i64 *, double *, zd *,
            const i64 *, double *, i64 *, std::size_t, std::size_t);
}

namespace {

// Serves both as the expected last line of stderr and as the marker by which stop_name shortens
// the label to "usage".
const char *const kUsage = "zkgrun.exe FN N N_2 [ID_NCP [ID_TRU]]";
const char *const kInvalid = "Warning: IEEE_INVALID_FLAG is signaling";

// std::getline drops the newline and yields no extra empty line after a final one, so the sizes
// compared below count printed lines.
std::vector<std::string> lines(const std::string &s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

void put(const Scratch &s, const std::string &fn, const std::vector<zd> &y,
         const std::vector<i64> &j) {
  s.write(fn + ".Y", y);
  s.write(fn + ".J", j);
}

// The engine is seeded explicitly, so a failing order and seed can be run again with the same
// input. Both parts lie in [-1, 1).
std::vector<zd> random_y(int n, unsigned seed) {
  std::mt19937_64 g(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  std::vector<zd> y(static_cast<std::size_t>(n) * n);
  for (zd &v : y) v = {u(g), u(g)};
  return y;
}

// ---------------------------------------------------------------- stops

struct StopCase {
  const char *args;
  // An empty string skips the check of the INFO= line; it does not demand that the line be absent.
  const char *info;  // the INFO= line before the label, or ""
  const char *label;
};

// The label (the usage line as "usage", a sentence as its first word) and
// the arguments.
std::string stop_name(const ::testing::TestParamInfo<StopCase> &info) {
  const StopCase &c = info.param;
  const std::string label = c.label;
  // A label without a space is kept whole, since find then returns npos; "N should be at least 3
  // ..." becomes "N". The arguments are appended because many cases share a label and the names
  // must differ.
  const std::string what = label == kUsage ? "usage" : label.substr(0, label.find(' '));
  std::vector<std::string> parts{"zkgrun", what};
  for (const std::string &a : qt::words(c.args)) parts.push_back(a);
  return qt::case_name(parts);
}

class KgStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(KgStop, LabelAfterTheInvalidWarning) {
  const StopCase &c = GetParam();
  Scratch s("kgstop");
  const std::vector<zd> y = random_y(3, 1);
  // Apart from ok, each name spoils one thing and leaves the rest valid, so that a case stops at
  // the check it is meant for: a sign outside +1 and -1, an absent or short data set, or an output
  // that refuses to open or to be written.
  put(s, "ok", y, {1, -1, 1});
  put(s, "j0", y, {1, 0, -1});
  put(s, "j2", y, {1, 1, 2});
  s.write("ny.J", std::vector<i64>{1, 1, 1});
  s.write("nj.Y", y);
  s.write("sy.Y", std::vector<double>(17, 1.0));  // 16 N N - 8 bytes
  s.write("sy.J", std::vector<i64>{1, 1, 1});
  s.write("sj.Y", y);
  s.write("sj.J", std::vector<i64>{1, 1});
  put(s, "od", y, {1, 1, 1});
  ::mkdir(s.path("od.YU").c_str(), 0700);  // an output that cannot be opened
  put(s, "wf", y, {1, 1, 1});
  (void)::symlink("/dev/full", s.path("wf.ZZ").c_str());  // nor written
  const RunResult r = s.run("zkgrun", qt::words(c.args));
  // A stop still exits with status 0, so only the text on stderr tells which one was reached.
  EXPECT_EQ(r.status, 0) << r.err;
  // ... INFO= line, the flag warnings (the invalid flag always among them),
  // the label.
  std::vector<std::string> e = lines(r.err);
  ASSERT_GE(e.size(), 2u) << r.err;
  EXPECT_EQ(e.back(), c.label) << c.args << "\n" << r.err;
  // w starts at the label and walks back over the warnings, so the warnings occupy [w, size - 1)
  // and e[w - 1], if there is one, is the line printed before them.
  std::size_t w = e.size() - 1;
  while (w > 0 && e[w - 1].rfind("Warning: IEEE_", 0) == 0) --w;
  EXPECT_NE(std::find(e.begin() + static_cast<std::ptrdiff_t>(w), e.end(), kInvalid), e.end())
      << r.err;
  if (*c.info != 0) {
    ASSERT_GE(w, 1u);
    EXPECT_EQ(e[w - 1], c.info) << r.err;
  }
}

// For the data sets the INFO value gives the position of the one that failed: 1 for YU or Y, 2 for
// ZZ or J. For a bad sign it does not: the sign is second in j0 and third in j2, yet both expect
// -2. Negative options end in the usage line, options above their range in ZPROC_INIT. 46342 is
// one above the largest order, which the next test runs.
INSTANTIATE_TEST_SUITE_P(
    Stops, KgStop,
    ::testing::Values(
        StopCase{"", "", kUsage}, StopCase{"ok", "", kUsage},
        StopCase{"ok 3 1 2 1 0", "", kUsage}, StopCase{"ok -3", "", kUsage},
        StopCase{"ok 3 -1", "", kUsage}, StopCase{"ok 3 0 -1", "", kUsage},
        StopCase{"ok 3 0 0 -1", "", kUsage}, StopCase{"' ' 3", "", kUsage},
        StopCase{"ok 46342", "", kUsage},
        StopCase{"ok 0", "", "N should be at least 3 (for N=2 use kgpair)"},
        StopCase{"ok 2 1", "", "N should be at least 3 (for N=2 use kgpair)"},
        StopCase{"ok 3 0 4", "", "ZPROC_INIT"}, StopCase{"ok 3 0 0 3", "", "ZPROC_INIT"},
        StopCase{"missing 3 0 4", "", "ZPROC_INIT"},  // before any data set is opened
        StopCase{"missing 3", "INFO=          1", "OPEN_YJ_RO"},
        StopCase{"ny 3", "INFO=          1", "OPEN_YJ_RO"},
        StopCase{"nj 3", "INFO=          2", "OPEN_YJ_RO"},
        StopCase{"sy 3", "INFO=          1", "ZREAD_YJ"},
        StopCase{"sj 3", "INFO=          2", "ZREAD_YJ"},
        StopCase{"j0 3", "INFO=         -2", "R%TRU"},
        StopCase{"j2 3 1 3 2", "INFO=         -2", "R%TRU"},
        StopCase{"od 3", "INFO=          1", "OPEN_UZS_WO"},
        StopCase{"wf 3", "INFO=          2", "ZWRITE_UZS"}),
    stop_name);

TEST(KgCli, LongArgumentAndBadNumber) {
  Scratch s("kgcli");
  RunResult r = s.run("zkgrun", qt::words(std::string(253, 'f') + " 3"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.last_err(), kUsage);
  // Unlike the stops above, a number that cannot be read ends the run with a nonzero status.
  r = s.run("zkgrun", qt::words("ok three"));
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("Run-time error"), std::string::npos) << r.err;
  // The largest order with a small input: the allocation fails (run-time
  // error 6) or the short read stops the run; nothing is touched before.
  // (Not under AddressSanitizer, whose allocator ends the run on its own.)
#ifndef __SANITIZE_ADDRESS__
  put(s, "ok", random_y(3, 1), {1, 1, 1});
  // One complex matrix of this order takes 16 * 46341^2 bytes, about 34 GB, so whether the
  // allocation succeeds depends on the machine. Both outcomes are therefore accepted.
  r = s.run("zkgrun", qt::words("ok 46341"));
  EXPECT_TRUE((r.status == 6 && r.err.find("Run-time error 6") != std::string::npos) ||
              (r.status == 0 && r.last_err() == "ZREAD_YJ"))
      << r.status << r.err;
#endif
  // A missing input names the failing open first.
  r = s.run("zkgrun", qt::words("none 3"));
  // rfind with position 0 can match only at the start of the string, so this tests a prefix.
  EXPECT_EQ(r.err.rfind("BIO_OPEN    :", 0), 0u) << r.err;
}

// ---------------------------------------------------------------- end to end

struct Out {
  // Matrices are stored by columns: entry (i, c), 0-based, is at c * n + i. The factors are
  // widened from binary64 to binary128, which is exact, so the checks measure the program's error
  // and not that of the conversion.
  std::vector<qcx> yu, zz;
  std::vector<double> sy;
};

Out read_out(const Scratch &s, const std::string &fn, int n) {
  Out o;
  const auto yu = s.read<zd>(fn + ".YU"), zz = s.read<zd>(fn + ".ZZ");
  o.sy = s.read<double>(fn + ".SY");
  EXPECT_EQ(yu.size(), static_cast<std::size_t>(n) * n);
  EXPECT_EQ(zz.size(), static_cast<std::size_t>(n) * n);
  EXPECT_EQ(o.sy.size(), static_cast<std::size_t>(n));
  for (const zd &v : yu) o.yu.push_back({v.real(), v.imag()});
  for (const zd &v : zz) o.zz.push_back({v.real(), v.imag()});
  return o;
}

// C = op(A) * B in binary128 with the quadruple-precision BLAS.
std::vector<qcx> qmul(const char *ta, const std::vector<qcx> &a, const std::vector<qcx> &b,
                      i64 n) {
  // Only the left factor can be conjugate-transposed, through ta = "C"; a caller that needs B^H
  // must form it first. All matrices are square of order n.
  std::vector<qcx> c(a.size());
  const qcx one{1, 0}, zero{0, 0};
  xgemm_(ta, "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n, 1, 1);
  return c;
}

// The Frobenius norm of a - b. The sum is kept in binary128 and only the final root is rounded to
// double, so differences near 1e-16 are not lost in the measurement.
double qdist(const std::vector<qcx> &a, const std::vector<qcx> &b) {
  qreal s = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const qreal dr = a[k].re - b[k].re, di = a[k].im - b[k].im;
    s += dr * dr + di * di;
  }
  return static_cast<double>(sqrtq(s));
}

// The second vector is value-initialized, hence a zero matrix.
double qnorm(const std::vector<qcx> &a) { return qdist(a, std::vector<qcx>(a.size())); }

// Checks one run by its own identities first and by LAPACK second. An ASSERT that fails here
// leaves only this function, so the caller goes on with its next order or sign pattern.
void check_run(int n, const std::vector<i64> &j, unsigned seed) {
  SCOPED_TRACE("N=" + std::to_string(n) + " seed=" + std::to_string(seed));
  Scratch s("kge2e");
  const std::vector<zd> y = random_y(n, seed);
  put(s, "m", y, j);
  const RunResult r = s.run("zkgrun", qt::words("m " + std::to_string(n)));
  ASSERT_EQ(r.status, 0) << r.err;
  // Status 0 is not enough, since the stops return it as well; the word "Executed" shows that the
  // iteration ended normally.
  ASSERT_NE(r.out.find("Executed "), std::string::npos) << r.out << r.err;
  const Out o = read_out(s, "m", n);
  std::vector<qcx> yq;
  for (const zd &v : y) yq.push_back({v.real(), v.imag()});
  // Y = YU diag(SY) ZZ.
  std::vector<qcx> us = o.yu;
  // Scales column c of YU by SY(c), which forms YU diag(SY) without a further matrix product.
  for (int c = 0; c < n; ++c) {
    EXPECT_GE(o.sy[c], 0);
    for (int i = 0; i < n; ++i) {
      us[c * n + i].re *= o.sy[c];
      us[c * n + i].im *= o.sy[c];
    }
  }
  // With mixed signs ZZ is J-unitary rather than unitary, and its norm may far exceed sqrt(n). The
  // error bounds grow with it: one factor nz for the product with ZZ, and nz * nz below where ZZ
  // enters twice.
  const double nz = qnorm(o.zz);
  EXPECT_LT(qdist(qmul("N", us, o.zz, n), yq) / (qnorm(yq) * nz), 1e-14 * n);
  // YU^H YU = I and ZZ J ZZ^H = J.
  std::vector<qcx> id(static_cast<std::size_t>(n) * n), jm = id, zj = o.zz;
  for (int i = 0; i < n; ++i) {
    id[i * n + i] = {1, 0};
    jm[i * n + i] = {static_cast<qreal>(j[i]), 0};
  }
  EXPECT_LT(qdist(qmul("C", o.yu, o.yu, n), id), 1e-14 * n);
  for (int c = 0; c < n; ++c)
    for (int i = 0; i < n; ++i) {
      // Column c of ZZ times J(c) gives ZZ J.
      zj[c * n + i].re *= j[c];
      zj[c * n + i].im *= j[c];
    }
  // (ZZ J) ZZ^H = ((ZZ^H)^H ...): form ZZ^H first, then (ZZ J) times it.
  std::vector<qcx> zh(o.zz.size());
  // Entry (i, c) of ZZ, at c * n + i, goes conjugated to (c, i), at i * n + c. It is formed by
  // hand because qmul transposes only its left factor.
  for (int c = 0; c < n; ++c)
    for (int i = 0; i < n; ++i) zh[i * n + c] = {o.zz[c * n + i].re, -o.zz[c * n + i].im};
  EXPECT_LT(qdist(qmul("N", zj, zh, n), jm) / (nz * nz), 1e-14 * n);

  // With all signs +1 the decomposition is the ordinary SVD and compares directly with zgesvd.
  // Otherwise the reference is a Hermitian eigenproblem.
  const bool all_plus = std::all_of(j.begin(), j.end(), [](i64 v) { return v == 1; });
  std::vector<double> ev;
  const i64 nn = n;
  i64 info = 0;
  if (all_plus) {
    // Non-increasing, equal to LAPACK's singular values.
    for (int c = 1; c < n; ++c) EXPECT_GE(o.sy[c - 1], o.sy[c]);
    // zgesvd overwrites its matrix, hence the copy. No singular vectors are requested, so dummy
    // with leading dimension 1 stands in for both factors.
    std::vector<zd> a = y, work(64 * n);
    std::vector<double> sv(n), rw(5 * n);
    const i64 lw = 64 * n, one = 1;
    zd dummy;
    zgesvd_("N", "N", &nn, &nn, a.data(), &nn, sv.data(), &dummy, &one, &dummy, &one, work.data(),
            &lw, rw.data(), &info, 1, 1);
    ASSERT_EQ(info, 0);
    for (int c = 0; c < n; ++c)
      EXPECT_NEAR(o.sy[c], sv[c], 1e-13 * sv[c]) << c;
  } else {
    // J_i SY_i^2 are the eigenvalues of Y J Y^H.
    std::vector<zd> yjy(static_cast<std::size_t>(n) * n);
    // With Y = U S Z and Z J Z^H = J, Y J Y^H = U S J S U^H, and S J S is diagonal with entries
    // J_i S_i^2. This is why the signed squares can be compared with eigenvalues.
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        zd acc = 0;
        for (int k = 0; k < n; ++k)
          acc += y[k * n + a] * static_cast<double>(j[k]) * std::conj(y[k * n + b]);
        // The full matrix is filled, although zheev with "L" reads only its lower triangle.
        yjy[b * n + a] = acc;
      }
    ev.resize(n);
    std::vector<zd> work(64 * n);
    std::vector<double> rw(3 * n);
    const i64 lw = 64 * n;
    zheev_("N", "L", &nn, yjy.data(), &nn, ev.data(), work.data(), &lw, rw.data(), &info, 1, 1);
    ASSERT_EQ(info, 0);
    std::vector<double> mine(n);
    for (int c = 0; c < n; ++c) mine[c] = static_cast<double>(j[c]) * o.sy[c] * o.sy[c];
    // zheev returns ascending eigenvalues, while SY follows the order of the signs, so the signed
    // squares are sorted before the comparison.
    std::sort(mine.begin(), mine.end());
    // The eigenvalues ascend, so the largest magnitude is at one end: for -5, 1, 3 it is 5. The
    // tolerance is relative to it, not to each eigenvalue, because forming Y J Y^H in double
    // leaves errors on the scale of the largest.
    const double big = std::max(std::fabs(ev.front()), std::fabs(ev.back()));
    for (int c = 0; c < n; ++c) EXPECT_NEAR(mine[c], ev[c], 1e-13 * n * big) << c;
  }
}

TEST(KgEndToEnd, Decompositions) {
  for (int n : {3, 8, 41}) {
    check_run(n, std::vector<i64>(n, 1), 100 + n);
    std::vector<i64> j(n, 1);
    std::mt19937 g(n);
    for (int i = 0; i < n; ++i) j[i] = g() % 2 ? 1 : -1;
    // Forces both signs to occur whatever the generator drew, so this run takes the mixed branch
    // of check_run.
    j[0] = 1;
    j[1] = -1;
    check_run(n, j, 200 + n);
    // The opposite extreme: a single +1 in the middle, at index 1, 4 and 20 for the three orders.
    std::vector<i64> jr(n, -1);
    jr[n / 2] = 1;
    check_run(n, jr, 300 + n);
  }
}

TEST(KgEndToEnd, NothingToDo) {
  // A real diagonal, descending along the +1 signs: the first step chooses
  // no pair.  One step line, 0 steps, no log, identity factors.
  Scratch s("kgnone");
  std::vector<zd> y(9);
  // Indices 0, 4 and 8 are the diagonal of a 3x3 matrix. The entries with sign +1 are 3 and 1,
  // already descending; the 2 has sign -1 and is not ordered against the 1, so SY must come back
  // as 3, 1, 2.
  y[0] = 3, y[4] = 1, y[8] = 2;
  put(s, "m", y, {1, 1, -1});
  const RunResult r = s.run("zkgrun", qt::words("m 3"));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> out = lines(r.out), err = lines(r.err);
  ASSERT_EQ(out.size(), 2u) << r.out;
  // The bound counts the pairs of equal sign: 2 * 1 / 2 = 1 from the plus signs and none from the
  // single minus.
  EXPECT_EQ(out[0], "J has          2 +  and          1 - signs for <=          1 trig. transfs.");
  EXPECT_EQ(out[1].substr(0, 51), "Executed           0 steps with transformations in ");
  EXPECT_EQ(out[1].size(), 51u + 13 + 2);
  EXPECT_EQ(out[1].substr(64), " s");
  ASSERT_EQ(err.size(), 2u) << r.err;
  EXPECT_EQ(err[1].substr(0, 24), "          0,          0,");
  // Columns 24 to 35 hold the first time field, which varies from run to run and is skipped. The
  // second must print as zero, since nothing was transformed.
  EXPECT_EQ(err[1].substr(36), ",    0.000000,         -1,-0.00000000000000000E+000,          0,"
                               "          0");
  EXPECT_FALSE(qt::exists(s.path("ZSTEP_BUILD.00000000000")));
  EXPECT_EQ(s.read<double>("m.SY"), (std::vector<double>{3, 1, 2}));
  for (const char *f : {"m.YU", "m.ZZ"}) {
    const std::vector<zd> m = s.read<zd>(f);
    ASSERT_EQ(m.size(), 9u);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(m[k], zd(k % 4 == 0 ? 1 : 0, 0)) << f << " " << k;
  }
}

// ---------------------------------------------------------------- same bytes

TEST(KgEndToEnd, EquivalentOptionsWriteTheSameBytes) {
  const int n = 9;
  const std::vector<zd> y = random_y(n, 77);
  const std::vector<i64> j = {1, -1, -1, 1, 1, -1, 1, 1, -1};
  std::vector<std::string> outs;
  // The options follow the order of the usage line: N_2, ID_NCP, ID_TRU. The empty string stands
  // first and last, so the last run also shows that the default run repeats itself byte for byte.
  for (const char *opts : {"", " 4 1 1", " 4 2 1", " 4 2 2", " 4 1 2", " 4 0 0", ""}) {
    Scratch s("kgsame");
    put(s, "m", y, j);
    const RunResult r = s.run("zkgrun", qt::words("m 9" + std::string(opts)));
    ASSERT_EQ(r.status, 0) << r.err;
    outs.push_back(qt::slurp(s.path("m.YU")) + qt::slurp(s.path("m.ZZ")) +
                   qt::slurp(s.path("m.SY")));
    // Here 2 * 16 * 81 + 8 * 9 = 2664 bytes. Without this check, runs that wrote nothing would
    // compare equal.
    EXPECT_EQ(outs.back().size(), 2u * 16 * n * n + 8 * n);
  }
  for (std::size_t k = 1; k < outs.size(); ++k) EXPECT_EQ(outs[k], outs[0]) << k;
}

// ---------------------------------------------------------------- mended faults

TEST(KgFaults, StepsOfSwapsAndPhasesGoOn) {
  // Steps that only exchange or fix phases transform no pair by a kernel;
  // the iteration still goes on until no pair is chosen.
  struct C {
    std::vector<zd> d;
  };
  // The first diagonal, 3i, 2i, 1, has its moduli in order and needs only phases removed; the
  // second, 1, 3, 2, is real and needs only exchanges. Neither involves rounding, so SY is
  // compared exactly.
  for (const C &c : {C{{{0, 3}, {0, 2}, {1, 0}}}, C{{{1, 0}, {3, 0}, {2, 0}}}}) {
    Scratch s("kgswap");
    std::vector<zd> y(9);
    for (int i = 0; i < 3; ++i) y[i * 4] = c.d[i];
    put(s, "m", y, {1, 1, 1});
    const RunResult r = s.run("zkgrun", qt::words("m 3"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(s.read<double>("m.SY"), (std::vector<double>{3, 2, 1})) << r.err;
    // The count is right-aligned in 11 columns, so this string matches only a report of 0 steps.
    EXPECT_EQ(r.out.find("Executed           0"), std::string::npos) << r.out;
  }
}

TEST(KgFaults, UnreducedOrNonFiniteInputIsAnError) {
  // A hyperbolic pair with equal column norms has no rotation: the run does
  // not end in "Executed" with factors that ignore it.
  Scratch s("kgbad");
  // Columns 1 and 2 both become (1, 0, 0), with signs +1 and -1. A hyperbolic rotation by x that
  // makes them orthogonal needs tanh(2x) = 2 * 1 / (1 + 1) = 1, which no finite x reaches.
  std::vector<zd> y(9);
  y[0] = 1;
  y[3] = 1;  // G(1,2)
  y[8] = 1;
  put(s, "m", y, {1, -1, 1});
  RunResult r = s.run("zkgrun", qt::words("m 3"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.find("Executed"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("ERROR          -4 after "), std::string::npos) << r.err;
  EXPECT_EQ(s.read<double>("m.SY").size(), 3u);  // outputs still written
  // A NaN entry before the first step.
  y = random_y(4, 3);
  // Index 5 is entry (2, 2) of the 4x4 matrix; only its imaginary part is NaN.
  y[5] = {0, std::nan("")};
  put(s, "n", y, {1, 1, -1, 1});
  r = s.run("zkgrun", qt::words("n 4"));
  EXPECT_NE(r.err.find("ERROR          -4 after "), std::string::npos) << r.err;
  // The header of the step lines is absent, so the error must come before the first step is
  // reported.
  EXPECT_EQ(r.err.find("\"STEP\""), std::string::npos) << r.err;
  EXPECT_EQ(s.read<zd>("n.YU").size(), 16u);
}

// ---------------------------------------------------------------- report and log

TEST(KgLog, FailedLogWriteIsARunTimeError) {
  // The log is buffered: a write that fails may only show when it is
  // closed; either way the run ends with the write error, never silently.
  Scratch s("kglogfull");
  // A random matrix of order 4 gives the first step work to do, so its log is written. The link
  // carries the name of that log, and /dev/full accepts the open but fails the writes.
  put(s, "m", random_y(4, 2), {1, 1, 1, 1});
  (void)::symlink("/dev/full", s.path("ZSTEP_BUILD.00000000000").c_str());
  const RunResult r = s.run("zkgrun", qt::words("m 4"));
  EXPECT_EQ(r.status, 9) << r.err;
  EXPECT_NE(r.err.find("Run-time error 9: write failed"), std::string::npos) << r.err;
}


TEST(KgLog, ReportStepLinesAndLogs) {
  Scratch s("kglog");
  const int n = 8;
  put(s, "m", random_y(n, 9), {1, 1, -1, 1, -1, 1, 1, -1});
  const RunResult r = s.run("zkgrun", qt::words("m 8 0 0 2"));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> out = lines(r.out), err = lines(r.err);
  ASSERT_EQ(out.size(), 2u);
  // Five plus and three minus signs give 5 * 4 / 2 + 3 * 2 / 2 = 13 pairs of equal sign.
  EXPECT_EQ(out[0], "J has          5 +  and          3 - signs for <=         13 trig. transfs.");
  ASSERT_EQ(out[1].size(), 9u + 11 + 31 + 13 + 2);
  EXPECT_EQ(out[1].substr(0, 9), "Executed ");
  const int steps = std::stoi(out[1].substr(9, 11));
  ASSERT_GT(steps, 0);
  // The header, one line for each step that transformed something, and a last line for the step
  // that chose no pair.
  ASSERT_EQ(err.size(), static_cast<std::size_t>(steps) + 2) << r.err;
  EXPECT_EQ(err[0], "\"STEP\",\"OLDLEN\",\"BUILDs\",\"TRANSFs\",\"NEWLEN\",\"NORMF2D\",\"TRIG\",\"HYP\"");
  for (int k = 0; k <= steps; ++k) {
    const std::string &l = err[k + 1];
    // The widths fix the columns read below: STEP at 0, OLDLEN at 12, the two times at 24 and 37,
    // NEWLEN at 50, NORMF2D at 62, TRIG at 88 and HYP at 100, 111 characters in all.
    ASSERT_EQ(l.size(), 11u + 1 + 11 + 1 + 12 + 1 + 12 + 1 + 11 + 1 + 25 + 1 + 11 + 1 + 11) << l;
    EXPECT_EQ(std::stoi(l.substr(0, 11)), k);
    const int oldlen = std::stoi(l.substr(12, 11)), newlen = std::stoi(l.substr(50, 11));
    const int trig = std::stoi(l.substr(88, 11)), hyp = std::stoi(l.substr(100, 11));
    // The pairs of one step share no index, so at most n / 2 = 4 of them fit.
    EXPECT_LE(oldlen, n / 2);
    if (k < steps) {
      EXPECT_GT(oldlen, 0);
      EXPECT_LE(newlen, trig + hyp);
    } else {
      EXPECT_EQ(l.substr(12, 12), "          0,") << l;
      EXPECT_EQ(l.substr(36), ",    0.000000,         -1,-0.00000000000000000E+000,"
                              "          0,          0")
          << l;
    }
    // One log per step that found work; none for the last.
    char name[32];
    std::snprintf(name, sizeof name, "ZSTEP_BUILD.%011d", k);
    EXPECT_EQ(qt::exists(s.path(name)), k < steps) << name;
    if (k == steps) break;
    const std::vector<std::string> log = lines(qt::slurp(s.path(name)));
    // The least log has the SRT line, a header, the NCP and ALL lines, a second header and one
    // chosen pair, six lines in all.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0].substr(0, 5), "SRT: ");
    EXPECT_EQ(log[0].size(), 19u);
    EXPECT_EQ(log[1], "\"J\",\"W\",\"P\",\"Q\",\"B\"");
    std::size_t i = 2;
    // Infinity lets the first weight pass; after that the weights may not increase. A NaN weight
    // fails too, since its comparison is false.
    double last = INFINITY;
    for (; i < log.size() && log[i].rfind("NCP: ", 0) != 0; ++i) {
      ASSERT_EQ(log[i].size(), 11u + 1 + 25 + 3 * 12) << log[i];
      const double w = std::strtod(log[i].substr(12, 25).c_str(), nullptr);
      EXPECT_LE(w, last);
      last = w;
    }
    // Shows that the loop ended at the NCP line, not at the end of the log, and that the two lines
    // read next exist.
    ASSERT_LT(i + 2, log.size());
    EXPECT_EQ(log[i + 1].substr(0, 5), "ALL: ");
    EXPECT_EQ(log[i + 2], "\"I\",\"J\",\"W\",\"P\",\"Q\",\"B\"");
    // What follows the second header is one row per chosen pair, so the count must equal the
    // OLDLEN that the step line reported.
    EXPECT_EQ(log.size() - (i + 3), static_cast<std::size_t>(oldlen));
  }
}

}  // namespace
