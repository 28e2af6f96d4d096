// qzt_stop.cpp: the error stop behind QZT_STOP: "\n%s(%d): %s\n" on standard
// error with the source file's name (directories dropped), then exit 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qzt_sys.h"

extern "C" void qzt_stop(const char *file, int line, const char *msg)
{
  const char *name = file ? file : "";
  if (const char *s = std::strrchr(name, '/'))
    name = s + 1;
  std::fprintf(stderr, "\n%s(%d): %s\n", name, line, msg ? msg : "");
  std::exit(1);
}
