// The sweep dump file of the two-sided drivers.  See drv.h.
//   Real members: row i as ESw.dEe for the first value, ES(w+1).dEe for the
//   others; complex members: "(re,im)" for the first value, " (re,im)" for
//   the others, each part ESw.dEe.  The strict lower triangle shows the
//   per-pair cells of the sweep.  A file that cannot be created is skipped; a
//   line that cannot be written is a run-time error.
#include <string>

#include "drv.h"
#include "rt.h"

namespace tsj {

namespace {

template <class W> void put(std::string &line, W x, bool first) {
  using F = sci<W>;
  if constexpr (is_complex_v<W>) {
    line += first ? "(" : " (";
    line += sci_text<W>(x.re);
    line += ',';
    line += sci_text<W>(x.im);
    line += ')';
  } else {
    line += rt::fmt_ES(x, first ? F::w : F::w + 1, F::digits, F::e);
  }
}

}  // namespace

template <class W>
void dump(char letter, int n, const W *a, int lda, int s, bool dash, int sweep, W *w) {
  using R = real_t<W>;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      const W x = a[at(j, i, lda)];
      if constexpr (is_complex_v<W>)
        w[at(i, j, n)] = W{scal2(x.re, -s), scal2(-x.im, -s)};
      else
        w[at(i, j, n)] = scal2(x, -s);
    }
    w[at(j, j, n)] = make<W>(scal2(re(a[at(j, j, lda)]), -s), R(0));
  }
  const std::string name = std::string(1, letter) + rt::fmt_I(n, 3, 3) + (dash ? "-" : "_") +
                           rt::fmt_I(sweep, 2, 2) + ".txt";
  int u = 0;
  if (rt::open_text(name, rt::Status::replace, rt::Action::write, u) != 0) return;
  std::string line;
  for (int i = 0; i < n; ++i) {
    line.clear();
    for (int j = 0; j < n; ++j) put(line, w[at(i, j, n)], j == 0);
    rt::write_line(u, line);
  }
  // The lines still buffered are written here: a failure is a run-time error
  // naming the file, as in write_line.
  rt::flush(u);
  if (const int st = rt::close_unit(u); st != 0)
    rt::error(rt::Err::close_failed, name + ": " + rt::iostat_message(st));
}

#define QZT_DUMP_INST(W) template void dump<W>(char, int, const W *, int, int, bool, int, W *);
QZT_TSJ_EACH_W(QZT_DUMP_INST)

}  // namespace tsj
