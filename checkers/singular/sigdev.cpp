// The singular-value error checkers' main program: see sigdev.h.
#include "sigdev.h"

#include <string>
#include <type_traits>

#include "alloc.h"
#include "args.h"
#include "bio.h"
#include "errstats.h"
#include "rt.h"
#include "values/valdev.h"

namespace chk_singular {

using gen_common::i64;
using gen_common::quad;

// Compares two lists of N singular values in binary128 and prints six figures on one
// comma-separated line. The reference list is read as R and widened into t, while the computed one
// is read straight into c. Both are sorted before ERRSTATS sees them, so the order of values
// within either file does not matter.
template <class R>
int sigdev() {
  constexpr bool single = std::is_same_v<R, float>;
  i64 N, INFO;
  std::string FTRUE, FCOMP;
  chk_values::READCL(single ? "ssigdev.exe N FTRUE FCOMP" : "dsigdev.exe N FTRUE FCOMP", N, FTRUE,
                  FCOMP, INFO);
  if (INFO != 0) gen_common::stop_status(INFO, 2, " ", "READCL");
  auto t = gen_common::zeroed<quad>(N, "TRUE");
  auto c = gen_common::zeroed<quad>(N, "COMP");
  auto r = gen_common::zeroed<R>(N, "REF");

  // A failed open, read or close: the status in 11 characters, then the
  // label, which names the step and the argument.
  auto failing = [](auto elem, const char *tag) {
    // The returned handler captures tag by value because it outlives the call that made it. elem
    // serves only for its type: R{} or quad{} selects the routine name in the message.
    return [tag](gen_common::SetStep step, i64 st) {
      using T = decltype(elem);
      gen_common::stop_status(st, 11, "",
                              " " + gen_common::set_routine<T>(false, false, step) +
                                  gen_common::enclosed('(', tag, ')'));
    };
  };
  gen_common::move_set(false, FTRUE, 1, N, false, r.get(), failing(R{}, "FTRUE"));
  // Widening is exact, so the reference values gain no rounding error here.
  for (i64 i = 0; i < N; ++i) t[i] = r[i];
  r.reset();
  gen_common::QCSORT(N, t.get());
  gen_common::move_set(false, FCOMP, 1, N, false, c.get(), failing(quad{}, "FCOMP"));
  gen_common::QCSORT(N, c.get());

  quad v[6];
  gen_common::ERRSTATS(N, t.get(), c.get(), v[0], v[1], v[2], v[3], v[4], v[5], INFO);
  if (INFO != 0) gen_common::stop_status(INFO, 2, "", " ERRSTATS");
  std::string line;
  for (int k = 0; k < 6; ++k) {
    if (k > 0) line += ',';
    line += single ? rt::fmt_ES(v[k], 16, 9, 2) : rt::fmt_ES(v[k], 25, 17, 3);
  }
  rt::write_line(6, line);
  rt::flush(6);
  return 0;
}

template int sigdev<float>();
template int sigdev<double>();

}  // namespace chk_singular
