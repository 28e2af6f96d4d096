// The generator program frame: see genframe.h.
#include "genframe.h"

#include <utility>

#include "args.h"
#include "rt.h"

namespace gen_common {

// Carries a generator's command line from argument texts to values, and its arrays to output
// files, with one style object deciding how usage and failures look. The fetches report failure by
// returning false and leave the stop to the caller, whereas a failed write ends the program
// through the shared failure report. The usage lines are kept as views, so their text must outlive
// the frame.
GenFrame::GenFrame(const GenStyle &style, std::vector<std::string_view> usage, std::size_t textlen)
    : style_(style), usage_(std::move(usage)), textlen_(textlen) {}

void GenFrame::usage() const {
  for (std::string_view l : usage_) rt::write_line(style_.usage_channel, rt::free_line(l));
}

bool GenFrame::too_few(int required) const {
  if (rt::arg_count() >= required) return false;
  usage();
  return true;
}

bool GenFrame::fetch(int pos, std::string &text) const { return fetch_text(pos, text, textlen_); }

// The qualified name is needed: the member of the same name hides the free function.
bool GenFrame::fetch_int(int pos, i64 &v) const { return gen_common::fetch_int(pos, v, textlen_); }

template <class R>
bool GenFrame::fetch_real(int pos, R &v) const {
  std::string t;
  // On a failed fetch v keeps its old value.
  if (!fetch(pos, t)) return false;
  if constexpr (std::is_same_v<R, float>)
    v = rt::read_f32(t);
  else
    v = rt::read_f64(t);
  return true;
}
template bool GenFrame::fetch_real<float>(int, float &) const;
template bool GenFrame::fetch_real<double>(int, double &) const;

i64 GenFrame::code_of(const std::string &text, std::string_view codes) {
  const std::string_view t = rt::trim_right(text);
  // With codes "13", the text "3" padded with blanks gives 3, while "2" and "13" give 0: a code is
  // exactly one listed character.
  if (t.size() == 1 && codes.find(t[0]) != std::string_view::npos) return t[0] - '0';
  return 0;
}

std::string GenFrame::label(std::string_view l) const {
  std::string s(style_.label_blank ? 1 : 0, ' ');
  s.append(l);
  return s;
}

void GenFrame::stop(Step step, i64 status, std::string_view l) const {
  const int w = style_.width[static_cast<int>(step)];
  // A positive width leaves both the status and the label to stop_status; width 0 uses the
  // free-form line below.
  if (w > 0) stop_status(status, w, "", label(l));
  rt::write_line(0, (rt::FreeLine() << status).str());
  rt::stop(label(l));
}

void GenFrame::stop_line(const std::string &line, std::string_view l) const {
  rt::write_line(0, line);
  rt::stop(label(l));
}

template <class T>
void GenFrame::write_set(std::string_view file, std::string_view suffix, std::string_view tag,
                         i64 m, i64 n, const T *a, bool matrix) const {
  // A fetched name is padded with blanks to the text length, so they must go before the suffix is
  // appended, or they would end up inside the file name.
  std::string name(rt::trim_right(file));
  name.append(suffix);
  const std::string paren = enclosed('(', tag, ')');
  move_set(true, name, m, n, matrix, const_cast<T *>(a), [&](SetStep step, i64 info) {
    // This stop does not return, so the first failing step ends the program under that step's
    // routine name and the tag.
    stop(Step::dataset, info, set_routine<T>(true, matrix, step) + paren);
  });
}
// The template body is visible only in this source file, so a further element type needs its own
// instantiation here to link.
template void GenFrame::write_set<i64>(std::string_view, std::string_view, std::string_view, i64,
                                       i64, const i64 *, bool) const;
template void GenFrame::write_set<float>(std::string_view, std::string_view, std::string_view,
                                         i64, i64, const float *, bool) const;
template void GenFrame::write_set<double>(std::string_view, std::string_view, std::string_view,
                                          i64, i64, const double *, bool) const;
template void GenFrame::write_set<qzt::cx<float>>(std::string_view, std::string_view,
                                                  std::string_view, i64, i64,
                                                  const qzt::cx<float> *, bool) const;
template void GenFrame::write_set<qzt::cx<double>>(std::string_view, std::string_view,
                                                   std::string_view, i64, i64,
                                                   const qzt::cx<double> *, bool) const;

}  // namespace gen_common
