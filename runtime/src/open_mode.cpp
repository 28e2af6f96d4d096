// open_mode.cpp: the open modes of the binary data sets and the diagnostic
// line that their routines write on an I/O error.
#include <string>
#include <string_view>

#include "rt.h"

namespace rt {

namespace {

// Letters are compared in both cases by hand: no locale takes part.
bool is(char c, char upper) { return c == upper || c == upper - 'A' + 'a'; }

}  // namespace

bool open_mode(std::string_view text, ModeRule rule, OpenMode &m) {
  if (rule == ModeRule::exact ? trim_right(text).size() != 2 : text.size() < 2) return false;
  static constexpr struct {
    char first, second;
    OpenMode mode;
  } kModes[] = {
      {'R', 'O', {Status::old_file, Action::read}},
      {'R', 'W', {Status::old_file, Action::readwrite}},
      {'W', 'O', {Status::replace, Action::write}},
      {'W', 'R', {Status::replace, Action::readwrite}},
  };
  for (const auto &k : kModes) {
    if (is(text[0], k.first) && is(text[1], k.second)) {
      m = k.mode;
      return true;
    }
  }
  return false;
}

std::string io_diagnostic_line(std::string_view name, std::string_view message) {
  constexpr std::size_t kName = 12, kMessage = 66;
  std::string line(name.substr(0, kName));
  line.resize(kName, ' ');
  line += ':';
  line += trim_right(message.substr(0, kMessage));
  return line;
}

void io_diagnostic(std::string_view name, int status) {
  if (status <= 0) return;
  write_line(0, io_diagnostic_line(name, iostat_message(status)));
  flush(0);
}

}  // namespace rt
