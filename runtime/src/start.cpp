// start.cpp: program start (new-handler, terminate handler, the end of an
// open standard-output line at exit) and the command-line arguments.
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>

#include "rt_internal.h"

namespace rt {

namespace {

int g_argc = 0;
char **g_argv = nullptr;

// operator new calls this when it cannot allocate: no retry, the run-time
// error ends the program (never abort).
void on_no_memory() { error(Err::no_memory, "allocation failed"); }

// An exception that nobody caught: std::bad_alloc (also from a too long
// array new) is the allocation error, anything else an internal error.
void on_terminate() {
  if (std::exception_ptr ep = std::current_exception()) {
    try {
      std::rethrow_exception(ep);
    } catch (const std::bad_alloc &) {
      error(Err::no_memory, "allocation failed");
    } catch (const std::exception &ex) {
      error(Err::internal, std::string("uncaught exception: ") + ex.what());
    } catch (...) {
      error(Err::internal, "uncaught exception");
    }
  }
  error(Err::internal, "terminate called");
}

}  // namespace

void init(int argc, char **argv) {
  g_argc = argc;
  g_argv = argv;
  std::set_new_handler(on_no_memory);
  std::set_terminate(on_terminate);
  // The normal end, like a stop, ends a standard-output line left open; a
  // standard output or text unit that cannot be written then is an error.
  static bool registered = false;
  if (!registered) registered = std::atexit(detail::finish_at_normal_end) == 0;
}

int arg_count() { return g_argc > 0 ? g_argc - 1 : 0; }

int get_arg(int i, char *buf, std::size_t len) {
  if (len > 0) std::memset(buf, ' ', len);
  if (i < 0 || i >= g_argc || g_argv == nullptr || g_argv[i] == nullptr) return 1;
  std::size_t n = std::strlen(g_argv[i]);
  std::memcpy(buf, g_argv[i], n < len ? n : len);
  return n > len ? -1 : 0;
}

std::string arg(int i) {
  if (i < 0 || i >= g_argc || g_argv == nullptr || g_argv[i] == nullptr) return {};
  return g_argv[i];
}

std::string_view trim_right(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

}  // namespace rt
