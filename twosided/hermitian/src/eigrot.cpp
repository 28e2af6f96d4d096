// eigrot.cpp: the program body of zeigrot and ceigrot.
#include "eigrot.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "dataset/sets.h"
#include "jaevd.h"
#include "rt.h"

namespace heig {

namespace {

// The data-set letters: upper case in zeigrot, lower case in ceigrot; the
// stop labels name them.
template <class R> struct sets;
template <> struct sets<double> {
  static constexpr const char *a = "A", *u = "U", *e = "E";
};
template <> struct sets<float> {
  static constexpr const char *a = "a", *u = "u", *e = "e";
};

constexpr std::size_t kArg = 256;

// Argument i into a 256-character field; missing or longer stops with
// `label`.
std::string_view fetch(int i, char (&buf)[kArg], const char *label) {
  if (rt::get_arg(i, buf, kArg) != 0) rt::stop(label);
  return std::string_view(buf, kArg);
}

template <class R> std::string es(R x, Layout l) { return rt::fmt_ES(x, l.w, l.d, l.e); }

// A failing close that the program does not test ends it with the run-time
// diagnostic.
void close_checked(int unit, const std::string &name) {
  if (rt::close_unit(unit) != 0) rt::error(rt::Err::close_failed, name);
}

}  // namespace

template <class R>
int eigrot() {
  using C = cx<R>;
  using W = typename kind<R>::wide;
  constexpr Layout num = kind<R>::num, wide = kind<R>::wide_num;
  char buf[kArg];

  // 1-3. Arguments, fetched last to first.
  const std::int32_t job = rt::read_i32(fetch(3, buf, "invalid command line argument 3 (job spec)"));
  const std::int32_t n_arg =
      rt::read_i32(fetch(2, buf, "invalid command line argument 2 (matrix order)"));
  const std::string fn(
      rt::trim_right(fetch(1, buf, "invalid command line argument 1 (file basename)")));
  // The magnitude in 64 bits: -2147483648 stands for an order whose
  // allocation fails, not for a negative one.
  const std::int64_t n64 = n_arg < 0 ? -static_cast<std::int64_t>(n_arg) : n_arg;
  const int verbose = n_arg < 0 ? -1 : 0;
  const std::int64_t count = n64 * n64;

  // 4, 5. A and its data set.
  dataset::Buf<C> a = dataset::alloc_zeroed<C>(static_cast<std::uint64_t>(count), sets<R>::a);
  const int n = static_cast<int>(n64);
  const std::string name_a = fn + "." + sets<R>::a;
  int unit = 0;
  if (rt::open_stream(name_a, rt::Status::old_file, rt::Action::read, unit) != 0)
    rt::stop(std::string("error opening ") + sets<R>::a);
  if (dataset::transfer(unit, a.get(), count, false) != 0)
    rt::stop(std::string("error reading ") + sets<R>::a);
  close_checked(unit, name_a);

  // 6. Matrix print.
  if (verbose != 0 && n >= 1 && n <= 9)
    for (int i = 0; i < n; ++i) {
      std::string line;
      for (int j = 0; j < n; ++j) {
        const C &z = a[i + static_cast<std::int64_t>(j) * n];
        if (j > 0) line += ' ';
        line.append("(").append(es(z.re, num)).append(",").append(es(z.im, num)).append(")");
      }
      rt::write_line(0, line);
    }

  // 7, 8. U and the driver.
  dataset::Buf<C> u;
  if ((job & 1) != 0) u = dataset::alloc_zeroed<C>(static_cast<std::uint64_t>(count), sets<R>::u);
  int s = verbose, info = 0;
  jaevd<R>(job, n, a.get(), n, u.get(), n, s, info);

  // 9, 10. Report; a failed driver writes no data set.
  rt::write_line(0, std::string("[INFO] S=").append(rt::fmt_I(s, kind<R>::s_width)));
  rt::write_line(0, std::string("INFO=").append(rt::fmt_I(info, 6)));
  if (info < 0) rt::stop("");

  // 11. Eigenvectors.
  if (u) {
    const std::string name_u = fn + "." + sets<R>::u;
    if (rt::open_stream(name_u, rt::Status::replace, rt::Action::write, unit) != 0)
      rt::stop(std::string("error opening ") + sets<R>::u);
    if (dataset::transfer(unit, u.get(), count, true) != 0)
      rt::stop(std::string("error writing ") + sets<R>::u);
    close_checked(unit, name_u);
    u.reset();
  }

  // 12. Eigenvalues: with S not 0 printed exactly in the wider type and
  //     written rounded once to the working type.  The unit is left open
  //     until the program ends.
  if (rt::open_stream(fn + "." + sets<R>::e, rt::Status::replace, rt::Action::write, unit) != 0)
    rt::stop(std::string("error opening ") + sets<R>::e);
  for (int j = 0; j < n; ++j) {
    const R x = a[j + static_cast<std::int64_t>(j) * n].re;
    R v = x;
    if (s != 0) {
      const W y = fp<W>::scale(static_cast<W>(x), s);
      rt::write_line(6, es(y, wide));
      v = static_cast<R>(y);
    } else {
      rt::write_line(6, es(x, num));
    }
    if (rt::write_bytes(unit, &v, sizeof v) != 0) rt::stop(std::string("error writing ") + sets<R>::e);
  }
  rt::flush(6);
  // 13.
  return 0;
}

#define QZT_EIGROT_INSTANTIATE(PROGRAM, R) template int eigrot<R>();
QZT_EIGROT_PROGRAMS(QZT_EIGROT_INSTANTIATE)

}  // namespace heig
