// The value-list checkers gsvdev and dspcdev: see valdev.h.
#include <cmath>
#include <string>

#include "alloc.h"
#include "args.h"
#include "bio.h"
#include "errstats.h"
#include "lapack64.h"
#include "rt.h"
#include "valdev.h"

namespace chk_values {

namespace {

// Does not return, so callers go straight on after the check as if the step had succeeded.
[[noreturn]] void fail(i64 status, std::string_view label) {
  gen_common::stop_status(status, 2, " ", label);
}

// The number field: "," and the value in 25 characters, 17 digits.
void put(double v) {
  rt::write(6, ",");
  rt::write(6, rt::fmt_ES(v, 25, 17, 3));
  rt::flush(6);
}

void header(std::initializer_list<const char *> titles) {
  std::string line;
  for (const char *t : titles) {
    if (!line.empty()) line += ',';
    line += gen_common::enclosed('"', t, '"');
  }
  rt::write_line(6, line);
  rt::flush(6);
}

// Reads N binary64 values from `name` into a and sorts them decreasingly;
// the labels end in "(tag)".
void read_sorted(const std::string &name, i64 n, double *a, const std::string &tag) {
  const std::string paren = gen_common::enclosed('(', tag, ')');
  gen_common::move_set(false, name, 1, n, false, a, [&](gen_common::SetStep step, i64 info) {
    fail(info, gen_common::set_routine<double>(false, false, step) + paren);
  });
  i64 info = 0;
  // Sorting each list on its own pairs values by rank, whatever order the files hold them in. The
  // trailing 1 is the length of the character argument "D".
  dlasrt_("D", &n, a, &info, 1);
  if (info != 0) fail(info, "DLASRT" + paren);
}

// The six results in the order of ERRSTATS's output arguments; the header titles MINAE to AVGRE
// follow the same order, so the two must change together.
struct Stats {
  double v[6];
};
Stats stats(i64 n, const double *t, const double *c, std::string_view label) {
  Stats s;
  i64 info = 0;
  gen_common::ERRSTATS(n, t, c, s.v[0], s.v[1], s.v[2], s.v[3], s.v[4], s.v[5], info);
  if (info != 0) fail(info, label);
  return s;
}

}  // namespace

int gsvdev() {
  i64 N, INFO;
  std::string FTRUE, FCOMP;
  READCL("gsvdev.exe N FTRUE FCOMP", N, FTRUE, FCOMP, INFO);
  if (INFO != 0) fail(INFO, "READCL");
  auto t = gen_common::zeroed<double>(N, "TRUE");
  auto c = gen_common::zeroed<double>(N, "COMP");
  header({"Sx", "MINAE", "MAXAE", "AVGAE", "MINRE", "MAXRE", "AVGRE"});
  // Both arrays are refilled for each list. A row is written only after its statistics succeed, so
  // a failure in SW leaves the SY row complete.
  for (const char *sfx : {"SY", "SW", "SS"}) {
    const std::string s(sfx);
    read_sorted(FTRUE + "." + s, N, t.get(), s + "T");
    read_sorted(FCOMP + "." + s, N, c.get(), s + "C");
    const Stats st = stats(N, t.get(), c.get(), "ERRSTATS" + gen_common::enclosed('(', s, ')'));
    rt::write(6, gen_common::enclosed('"', s, '"'));
    for (double v : st.v) put(v);
    rt::write_line(6, "");
    rt::flush(6);
  }
  return 0;
}

int dspcdev() {
  i64 N, INFO;
  std::string FTRUE, FCOMP;
  READCL("dspcdev.exe N FTRUE FCOMP", N, FTRUE, FCOMP, INFO);
  if (INFO != 0) fail(INFO, "READCL");
  auto l = gen_common::zeroed<double>(N, "L");
  auto e = gen_common::zeroed<double>(N, "E");
  header({"E", "MINLN", "MAXLN", "MINLP", "MAXLP", "MINAE", "MAXAE", "AVGAE", "MINRE", "MAXRE",
          "AVGRE"});
  read_sorted(FTRUE + ".L", N, l.get(), "L");
  // The row starts before the .E file is read, so a failure there leaves the name and the four
  // range columns already written.
  rt::write(6, gen_common::enclosed('"', FCOMP, '"'));
  rt::flush(6);
  // L(1) the largest, L(N) the smallest value; the sign bit decides, so a
  // negative zero counts as negative.
  auto L = [&](i64 i) { return l[i - 1]; };
  double minln, maxln, minlp, maxlp;
  // The smallest value has no sign bit, so none is negative and the negative range is printed as
  // zeros.
  if (!std::signbit(L(N))) {
    minln = maxln = 0;
    minlp = L(N);
    maxlp = L(1);
  } else if (std::signbit(L(1))) {
    minln = L(N);
    maxln = L(1);
    minlp = maxlp = -0.0;
  } else {
    // Signs are mixed, so L(1) stops the scan at i >= 2 at the latest and L(i - 1) exists. For 3,
    // 1, -2, -5 the scan goes from i = 4 to 3, giving the ranges -5 to -2 and 1 to 3.
    i64 i = N;
    while (i >= 2 && std::signbit(L(i - 1))) --i;
    minln = L(N);
    maxln = L(i);
    minlp = L(i - 1);
    maxlp = L(1);
  }
  for (double v : {minln, maxln, minlp, maxlp}) put(v);
  read_sorted(FCOMP + ".E", N, e.get(), "E");
  // Here l is the reference and e the computed list, both in decreasing order.
  const Stats st = stats(N, l.get(), e.get(), "ERRSTATS");
  for (double v : st.v) put(v);
  rt::write_line(6, "");
  rt::flush(6);
  return 0;
}

}  // namespace chk_values
