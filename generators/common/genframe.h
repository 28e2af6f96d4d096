// genframe.h: the program frame of the matrix generators: the argument
// reader's services (usage block, whole-argument fetches, distribution codes,
// the refusals of EPS and SCALE), the failure report of a step and the
// output writer.  What differs between the families is a GenStyle:
//
//   usage_channel  the usage block on standard output (6) or error (0)
//   width[step]    the status of a failed step as a free-form line (0) or
//                  right-aligned in that many characters without a line end
//   label_blank    the labels begin with a blank (" READCL")
//
// A failed step writes its status on standard error, then stops with its
// label (rt::stop: flag warnings, the label, exit status 0).
#ifndef GEN_GENFRAME_H
#define GEN_GENFRAME_H

#include <string>
#include <string_view>
#include <vector>

#include "bio.h"
#include "gentypes.h"

namespace gen_common {

enum class Step { readcl = 0, seed, spectrum, construction, dataset };

struct GenStyle {
  int usage_channel = 6;
  int width[5] = {0, 0, 0, 0, 0};
  bool label_blank = false;
};

class GenFrame {
 public:
  // usage: the lines of the usage block without their free-form blank;
  // textlen: the length of the argument texts (252 or 253).
  GenFrame(const GenStyle &style, std::vector<std::string_view> usage, std::size_t textlen);

  std::size_t textlen() const { return textlen_; }

  // ---- services of READCL
  // Prints the usage block (each line as a free-form line).
  void usage() const;
  // Prints the usage block when fewer than `required` arguments are given.
  bool too_few(int required) const;
  // Fetches argument pos whole into text (blank-padded to textlen); false
  // when it is missing or longer than textlen.
  bool fetch(int pos, std::string &text) const;
  // Fetches argument pos and reads an integer / a real of R from it in free
  // form (a malformed number is a run-time error); false when the fetch fails.
  bool fetch_int(int pos, i64 &v) const;
  template <class R>
  bool fetch_real(int pos, R &v) const;
  // The distribution code of a spectrum argument: the digit when the text
  // without trailing blanks is one of `codes` ("123", "13"), else 0.
  static i64 code_of(const std::string &text, std::string_view codes);

  // ---- failure report
  [[noreturn]] void stop(Step step, i64 status, std::string_view label) const;
  // A status line of its own making (free form), then the label.
  [[noreturn]] void stop_line(const std::string &line, std::string_view label) const;

  // ---- output writer: FILE<suffix> opened with "WO" on a new unit, one
  // write of the whole array (a vector when matrix is false: n elements),
  // closed; a failure stops with BIO_OPEN(tag), BIO_WRITE_xx(tag) or
  // BIO_CLOSE(tag).
  template <class T>
  void write_set(std::string_view file, std::string_view suffix, std::string_view tag, i64 m,
                 i64 n, const T *a, bool matrix) const;

 private:
  std::string label(std::string_view l) const;
  GenStyle style_;
  std::vector<std::string_view> usage_;
  std::size_t textlen_;
};

}  // namespace gen_common

#endif  // GEN_GENFRAME_H
