// fake_ran.cpp: a scripted random source in place of the hardware one, so
// that the tests reach the stops of qzt_sv2_test.  QZT_FAKE_OPEN and
// QZT_FAKE_CLOSE are the results of qzt_ran_open and qzt_ran_close (1 and 0
// when unset); QZT_FAKE_DRAWS lists the successive draws, comma-separated
// strtod texts (nan and inf included), and every draw after them is 1.
#include <cstdlib>

#include "qzt_sys.h"

namespace {

int setting(const char *name, int unset)
{
  const char *v = std::getenv(name);
  return v ? int(std::strtol(v, nullptr, 10)) : unset;
}

double next_draw()
{
  static const char *p = std::getenv("QZT_FAKE_DRAWS");
  if (!p || !*p)
    return 1.0;
  char *end = nullptr;
  const double x = std::strtod(p, &end);
  p = *end == ',' ? end + 1 : end;
  return x;
}

}  // namespace

extern "C" {

int qzt_ran_open(void) { return setting("QZT_FAKE_OPEN", 1); }
int qzt_ran_close(const int *fd) { return setting("QZT_FAKE_CLOSE", 0); }
float qzt_ran_safe_f(const int *fd, const int *p) { return float(next_draw()); }
double qzt_ran_safe_d(const int *fd, const int *p) { return next_draw(); }

}  // extern "C"
