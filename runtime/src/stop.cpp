// stop.cpp: STOP with a label and the run-time errors.
#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rt_internal.h"

namespace rt {

namespace {

// Raw write to standard error, for the way out: nothing more can be done
// when it fails.
void put_err(std::string_view s) {
  if (!s.empty()) std::fwrite(s.data(), 1, s.size(), stderr);
}

}  // namespace

void write_flag_warnings() {
  static const struct {
    int flag;
    const char *text;
  } kFlags[] = {
      {FE_DIVBYZERO, "Warning: IEEE_DIVIDE_BY_ZERO is signaling"},
      {FE_INVALID, "Warning: IEEE_INVALID_FLAG is signaling"},
      {FE_OVERFLOW, "Warning: IEEE_OVERFLOW_FLAG is signaling"},
      {FE_UNDERFLOW, "Warning: IEEE_UNDERFLOW_FLAG is signaling"},
  };
  int raised = std::fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW | FE_UNDERFLOW);
  if (raised == 0) return;
  detail::end_stderr_line();
  for (const auto &f : kFlags)
    if (raised & f.flag) write_line(0, f.text);
}

void stop(std::string_view label) {
  detail::finish_stdout_quietly();
  write_flag_warnings();
  if (!label.empty()) {
    write_line(0, label);
  } else {
    detail::end_stderr_line();
  }
  std::fflush(stderr);
  std::exit(0);
}

std::string_view error_text(Err e) {
  switch (e) {
    case Err::bad_integer: return "malformed integer in free-form input";
    case Err::bad_real: return "malformed real or complex number in free-form input";
    case Err::int_overflow: return "integer out of range of its type";
    case Err::end_of_file: return "end of file in free-form input";
    case Err::no_memory: return "out of memory";
    case Err::open_failed: return "open failed";
    case Err::read_failed: return "read failed";
    case Err::write_failed: return "write failed";
    case Err::close_failed: return "close failed";
    case Err::bad_unit: return "unit not open or not usable for the operation";
    case Err::bad_format: return "invalid format item";
    case Err::internal: return "internal error";
  }
  return "unknown error";
}

void error(Err e, std::string_view what) {
  // A failure on the way out (a write error while reporting) must not come
  // back here: the second call leaves at once.
  static bool busy = false;
  int code = static_cast<int>(e);
  if (code < 2 || code > 125) code = static_cast<int>(Err::internal);
  if (busy) std::_Exit(code);
  busy = true;
  const bool at_end = detail::at_normal_end();
  detail::finish_stdout_quietly();
  if (detail::stderr_line_open()) put_err("\n");
  std::string msg = "Run-time error " + std::to_string(code) + ": ";
  msg += error_text(e);
  if (!what.empty()) {
    msg += ": ";
    msg += what;
  }
  msg += '\n';
  put_err(msg);
  std::fflush(stderr);
  if (at_end) {
    // exit() is already running: flush the other streams, then leave.
    std::fflush(nullptr);
    std::_Exit(code);
  }
  std::exit(code);  // flushes and closes the text units
}

}  // namespace rt
