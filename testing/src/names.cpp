/*
 * Builds one name from several parts: each part is reduced to letters, digits and underscores,
 * then the results are joined with '_'.
 */
#include "qzt/testing/names.h"

#include <cctype>

namespace qt {

namespace {

bool alnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string part_name(const std::string &p) {
  if (p.empty()) return "empty";
  std::string n;
  bool gap = false;  // a run of other characters since the last one kept
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    // A '-' or '.' right before a digit becomes a letter, so "-1.5" gives "m1p5".
    const bool before_digit = i + 1 < p.size() && digit(p[i + 1]);
    char k = 0;
    if (alnum(c))
      k = c;
    else if (c == '-' && before_digit)
      k = 'm';
    else if (c == '.' && before_digit)
      k = 'p';
    if (k == 0) {
      gap = true;
      continue;
    }
    // A run of dropped characters gives one '_', never at either end: " a, b " gives "a_b".
    if (gap && !n.empty()) n += '_';
    gap = false;
    n += k;
  }
  return n.empty() ? "blank" : n;
}

}  // namespace

std::string case_name(const std::vector<std::string> &parts) {
  std::string n;
  for (const std::string &p : parts) {
    if (!n.empty()) n += '_';
    n += part_name(p);
  }
  return n;
}

}  // namespace qt
