// Linked into every support-library test program and the configuration
// tool: at the program's end standard output is flushed and checked, so a
// run whose output could not be written does not end with status 0.  The
// failure is reported as these programs report a refusal: a message on
// standard error, "<name>: write failed: standard output: <reason>", and
// exit status 1.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check_stdout()
{
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return;
  const int err = errno;
  std::fprintf(stderr, "%s: write failed: standard output%s%s\n", program_invocation_name,
               err != 0 ? ": " : "", err != 0 ? std::strerror(err) : "");
  // exit() is already running: flush what else is open, then leave.
  std::fflush(nullptr);
  std::_Exit(1);
}

[[maybe_unused]] const bool registered = std::atexit(check_stdout) == 0;

}  // namespace
