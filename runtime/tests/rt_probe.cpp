// rt_probe: a small program whose first argument names one run-time
// behaviour that ends the process; the run-time tests run it and look at its
// exit status and its two output streams.
#include <unistd.h>

#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt.h"

extern "C" void dpotrf_(const char *uplo, const std::int64_t *n, double *a, const std::int64_t *lda,
                        std::int64_t *info, std::size_t uplo_len);

namespace {

void raise_flags(const std::string &names) {
  if (names.find('z') != std::string::npos) std::feraiseexcept(FE_DIVBYZERO);
  if (names.find('i') != std::string::npos) std::feraiseexcept(FE_INVALID);
  if (names.find('o') != std::string::npos) std::feraiseexcept(FE_OVERFLOW);
  if (names.find('u') != std::string::npos) std::feraiseexcept(FE_UNDERFLOW);
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  std::string what = rt::arg(1);
  std::string a2 = rt::arg(2), a3 = rt::arg(3);
  if (what == "stop") {  // stop LABEL [FLAGS]
    raise_flags(a3);
    rt::stop(a2);
  } else if (what == "status_stop") {  // a status without line end, then the label
    raise_flags(a2);
    rt::write(0, rt::fmt_I(-4, 2));
    rt::stop(" READCL");
  } else if (what == "report_stop") {  // the open report line of a solver, then a stop
    rt::write(6, rt::fmt_I(3, 11) + ",");
    rt::keep_stdout_line_open();
    rt::stop("DJSVDF");
  } else if (what == "open_line") {  // an open line, then END, a stop or a run-time error
    rt::write(6, "TOL=");
    rt::write(6, " 1.0,");
    if (a2 == "stop") rt::stop("BIO_OPEN(F)");
    if (a2 == "error") rt::read_i32("x");
    if (a2 == "kept") {  // exempted, then ended and opened again
      rt::keep_stdout_line_open();
      rt::write_line(6, "");
      rt::write(6, "next");
    }
  } else if (what == "args") {  // the fetch statuses for a 4-character buffer
    char buf[4];
    for (int i = 0; i <= rt::arg_count() + 1; ++i) {
      int st = rt::get_arg(i, buf, sizeof buf);
      rt::write_line(6, std::to_string(i) + ":" + std::to_string(st) + ":[" + std::string(buf, 4) + "]");
    }
    rt::write_line(6, "count " + std::to_string(rt::arg_count()));
  } else if (what == "i32") {
    rt::write_line(6, (rt::FreeLine() << rt::read_i32(a2)).str());
  } else if (what == "no_memory") {  // operator new fails
    std::vector<char> v(std::size_t(1) << 62);
    rt::write_line(6, std::to_string(v.size()));
  } else if (what == "no_memory_array") {  // an array new too long for size_t
    std::size_t n = std::size_t(1) << 62;
    double *p = new double[n * 2 + static_cast<std::size_t>(argc)];
    rt::write_line(6, std::to_string(p[0]));
  } else if (what == "uncaught") {
    throw std::runtime_error("boom");
  } else if (what == "bad_channel") {
    rt::write_line(7, "x");
  } else if (what == "stdout_closed") {
    rt::write_line(6, "partial");
    close(1);
    rt::write_line(6, "more");
    rt::flush(6);
  } else if (what == "xerbla64") {  // LAPACK calls our XERBLA and goes on
    std::int64_t n = 1, lda = 1, info = 0;
    double a = 4.0;
    dpotrf_("X", &n, &a, &lda, &info, 1);
    rt::write_line(6, "INFO=" + std::to_string(info));
    dpotrf_("U", &n, &a, &lda, &info, 1);
    rt::write_line(6, "INFO=" + std::to_string(info) + " " + rt::fmt_F(a, 4, 1));
  } else if (what == "text_unit") {  // FILE: lines of a text unit survive a run-time error
    int u = 0;
    if (rt::open_text(a2, rt::Status::replace, rt::Action::write, u) != 0) return 3;
    rt::write_line(u, rt::fmt_ES(2.0, 25, 17, 3));
    rt::write_line(7, "x");
  } else if (what == "text_unit_full") {  // FILE long|flush|open: a write on a full device fails
    int u = 0;
    if (rt::open_text(a2, rt::Status::replace, rt::Action::write, u) != 0) return 3;
    if (a3 == "long") {
      rt::write_line(u, std::string(100000, 'x'));
    } else if (a3 == "open") {  // the line stays buffered until the end
      rt::write_line(u, "x");
    } else {
      rt::write_line(u, "x");
      rt::flush(u);
    }
  } else {
    std::fprintf(stderr, "rt_probe: unknown case %s\n", what.c_str());
    return 99;
  }
  return 0;
}
