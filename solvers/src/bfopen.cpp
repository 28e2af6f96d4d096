// BFOPEN: opens a binary data set for unformatted stream access by name, with
// a two-letter open mode.  See bfopen.h for the argument list.
#include "bfopen.h"

#include <string>

#include "rt.h"

extern "C" void BFOPEN(const char *FN, const char *MODE, std::int32_t &U, std::int32_t &INFO,
                       std::size_t FN_len, std::size_t MODE_len) {
  std::size_t n = FN_len;
  while (n > 0 && FN[n - 1] == ' ') --n;
  if (n == 0) {
    INFO = -1;
    return;
  }
  INFO = 0;
  if (MODE_len < 2) {
    INFO = -2;
    return;
  }
  const char m0 = MODE[0], m1 = MODE[1];
  rt::Status st;
  rt::Action ac;
  if (m0 == 'R' || m0 == 'r') {
    st = rt::Status::old_file;  // must exist, content kept
    if (m1 == 'O' || m1 == 'o')
      ac = rt::Action::read;
    else if (m1 == 'W' || m1 == 'w')
      ac = rt::Action::readwrite;
    else {
      INFO = -2;
      return;
    }
  } else if (m0 == 'W' || m0 == 'w') {
    st = rt::Status::replace;  // a new, empty data set replaces an old one
    if (m1 == 'O' || m1 == 'o')
      ac = rt::Action::write;
    else if (m1 == 'R' || m1 == 'r')
      ac = rt::Action::readwrite;
    else {
      INFO = -2;
      return;
    }
  } else {
    INFO = -2;
    return;
  }
  int unit = 0;
  const int st_open = rt::open_stream(std::string(FN, n), st, ac, unit);
  if (st_open == 0) U = unit;
  INFO = st_open;
}
