// Argument fetches and status reports: see args.h.
#include "args.h"

#include "rt.h"

namespace gen_common {

// The assign also sizes the buffer: get_arg writes straight into it and is told the same len.
bool fetch_text(int pos, std::string &text, std::size_t len) {
  text.assign(len, ' ');
  return rt::get_arg(pos, text.data(), len) == 0;
}

// When the fetch fails v keeps its old value, so the result must be tested first.
bool fetch_int(int pos, i64 &v, std::size_t len) {
  std::string t;
  if (!fetch_text(pos, t, len)) return false;
  v = rt::read_i64(t);
  return true;
}

// An empty text counts as blank too.
bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

void read_fn_m_n(std::string_view usage, std::size_t len, std::string &FN, i64 &M, i64 &N,
                 i64 &INFO) {
  M = N = INFO = 0;
  FN.assign(len, ' ');
  if (rt::arg_count() != 3) rt::stop(usage);
  // With the arguments F 0 5, M fails its range check, INFO becomes 2 and N stays 0, never
  // fetched.
  if (!fetch_text(1, FN, len)) INFO = -1;
  else if (blank(FN)) INFO = 1;
  else if (!fetch_int(2, M, len)) INFO = -2;
  else if (M < 1) INFO = 2;
  else if (!fetch_int(3, N, len)) INFO = -3;
  else if (N < 1) INFO = 3;
}

std::string enclosed(char open, std::string_view s, char close) {
  std::string t(1, open);
  t.append(s);
  t.push_back(close);
  return t;
}

void stop_status(i64 status, int width, std::string_view after, std::string_view label) {
  rt::write(0, rt::fmt_I(status, width));
  rt::write(0, after);
  // Pushes out the unfinished line before stop adds the label.
  rt::flush(0);
  rt::stop(label);
}

}  // namespace gen_common
