// Argument fetches and status reports: see args.h.
#include "args.h"

#include "rt.h"

namespace tdata {

// The string is sized to len blanks first, because rt::get_arg writes straight into its buffer.
bool fetch_text(int pos, std::string &text, std::size_t len) {
  text.assign(len, ' ');
  return rt::get_arg(pos, text.data(), len) == 0;
}

// When the fetch fails, v keeps its old value.
bool fetch_int(int pos, i64 &v, std::size_t len) {
  std::string t;
  if (!fetch_text(pos, t, len)) return false;
  v = rt::read_i64(t);
  return true;
}

// An empty text counts as blank.
bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string enclosed(char open, std::string_view s, char close) {
  std::string t(1, open);
  t.append(s);
  t.push_back(close);
  return t;
}

// The output is flushed before rt::stop so that it precedes whatever the stop reports.
void stop_status(i64 status, int width, std::string_view after, std::string_view label) {
  rt::write(0, rt::fmt_I(status, width));
  rt::write(0, after);
  rt::flush(0);
  rt::stop(label);
}

}  // namespace tdata
