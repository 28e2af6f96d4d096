// rt_internal.h: what the run time's own sources share.
#ifndef QZT_RT_INTERNAL_H
#define QZT_RT_INTERNAL_H

#include <cfenv>
#include <cstdio>
#include <string>
#include <string_view>

#include "rt.h"

namespace rt::detail {

// Keeps the IEEE flags as they were: conversions between text and numbers
// must not raise flags that the stop messages would then report.
class FlagGuard {
 public:
  FlagGuard() { std::fegetexceptflag(&saved_, FE_ALL_EXCEPT); }
  ~FlagGuard() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
  FlagGuard(const FlagGuard &) = delete;
  FlagGuard &operator=(const FlagGuard &) = delete;
 private:
  std::fexcept_t saved_;
};

// True when the last character written to standard error (channel 0) was not
// a line end, i.e. a record is open.
bool stderr_line_open();
// Ends an open record on standard error.
void end_stderr_line();
// On the way out (normal end, stop, run-time error): ends an open
// standard-output line, unless keep_stdout_line_open() exempted it, and
// flushes standard output, ignoring errors.
void finish_stdout_quietly();
// At the normal end (exit or the return from main): ends an open standard-
// output line as above and flushes standard output and every text unit
// open for writing; a failure is run-time error 9 naming the stream.  Does
// nothing after a stop or a run-time error.
void finish_at_normal_end();
// finish_at_normal_end is running (exit() has begun).
bool at_normal_end();

// The file name of an open unit, "unit N" for a unit that is not open.
std::string unit_name(int unit);

// Right-justifies s in a field of w characters (w asterisks when it does not
// fit); w = 0 returns s itself.
std::string justify(std::string s, int w);

}  // namespace rt::detail

#endif  // QZT_RT_INTERNAL_H
