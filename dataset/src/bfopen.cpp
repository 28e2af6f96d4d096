// BFOPEN: opens a binary data set for unformatted stream access by name,
// with a two-letter open mode of which only the first two characters count.
// See bfopen.h for the argument list.
#include "dataset/bfopen.h"

#include <string>
#include <string_view>

#include "rt.h"

extern "C" void BFOPEN(const char *FN, const char *MODE, std::int32_t &U, std::int32_t &INFO,
                       std::size_t FN_len, std::size_t MODE_len) {
  const std::string_view name = rt::trim_right(std::string_view(FN, FN_len));
  if (name.empty()) {
    INFO = -1;
    return;
  }
  INFO = 0;
  rt::OpenMode mode;
  if (!rt::open_mode(std::string_view(MODE, MODE_len), rt::ModeRule::first_two, mode)) {
    INFO = -2;
    return;
  }
  int unit = 0;
  const int st = rt::open_stream(std::string(name), mode.status, mode.action, unit);
  if (st == 0) U = unit;
  INFO = st;
}
