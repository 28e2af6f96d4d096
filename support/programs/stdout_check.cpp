// Linked into every support-library test program and the configuration
// tool: at the program's end standard output is flushed and checked, so a
// run whose output could not be written does not end with status 0.  The
// failure is reported as these programs report a refusal: a message on
// standard error, "<name>: write failed: standard output: <reason>", and
// exit status 1.  The reason is that of the first failed write the program
// saw (its own flush, or a write of the descriptor itself), else that of the
// flush at the end.  (A standard output closed at the start is the null
// device opened read-only by then, so its writes fail here too.)
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "prog_args.h"

namespace {

bool g_failed = false;  // a write of standard output failed
int g_reason = 0;       // the errno of the first one (0: not known)

void check_stdout()
{
  qzt_prog::flush_stdout();
  if (!g_failed)
    return;
  std::fprintf(stderr, "%s: write failed: standard output%s%s\n", program_invocation_name,
               g_reason != 0 ? ": " : "", g_reason != 0 ? std::strerror(g_reason) : "");
  // exit() is already running: flush what else is open, then leave.
  std::fflush(nullptr);
  std::_Exit(1);
}

[[maybe_unused]] const bool registered = std::atexit(check_stdout) == 0;

}  // namespace

void qzt_prog::stdout_write_failed(int err)
{
  if (!g_failed)
    g_reason = err;
  g_failed = true;
}

bool qzt_prog::flush_stdout()
{
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0)
    return true;
  stdout_write_failed(errno);
  return false;
}
