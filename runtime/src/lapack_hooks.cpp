// lapack_hooks.cpp: LSAME and the message of our XERBLA (the XERBLA entry
// points themselves are in runtime/xerbla, one object per integer width).
#include "rt.h"

namespace rt {

void xerbla_message(std::string_view srname, std::int64_t info) {
  std::string line = " ** On entry to ";
  line += trim_right(srname);
  line += " parameter number ";
  line += fmt_I(info, 2);
  line += " had an illegal value";
  write_line(6, line);
}

}  // namespace rt

extern "C" std::int64_t lsame_(const char *ca, const char *cb, std::size_t, std::size_t) {
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return up(*ca) == up(*cb) ? 1 : 0;
}
