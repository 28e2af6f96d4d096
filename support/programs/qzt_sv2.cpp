// qzt_sv2.cpp: the body of qzt_sv2_test (S|D|C|Z) N [P], the test of the
// general 2x2 SVD kernels qzt_sljsv2, qzt_dljsv2, qzt_cljsv2 and
// qzt_zljsv2.  N = 0 decomposes one matrix typed on standard input and
// prints the decomposition; any other N decomposes |N| random matrices from
// the hardware source (upper triangular for N < 0, smallest drawn magnitude
// the smallest normal number times 2^P) and stops at the first zero or NaN
// entry or at the first wrong zero-pattern class.
//
// The error stops stand in this source: QZT_STOP prints its file name.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "prog_args.h"
#include "qzt.h"
#include "qzt_sv2.h"

namespace {

// What differs between float and double: the formatter, the input
// conversions, the random draw and the largest window exponent with an
// admissible value.
template <class R> struct real;
template <> struct real<float> {
  static constexpr int pmax = 251;
  static char *text(char *buf, float x) { return qzt_stoa(buf, x); }
  static bool scan(float *x) { return std::scanf("%e", x) == 1; }
  static bool scan(float *re, float *im) { return std::scanf(" (%e,%e)", re, im) == 2; }
  static float draw(const int *fd, const int *p) { return qzt_ran_safe_f(fd, p); }
};
template <> struct real<double> {
  static constexpr int pmax = 2043;
  static char *text(char *buf, double x) { return qzt_dtoa(buf, x); }
  static bool scan(double *x) { return std::scanf("%le", x) == 1; }
  static bool scan(double *re, double *im) { return std::scanf(" (%le,%le)", re, im) == 2; }
  static double draw(const int *fd, const int *p) { return qzt_ran_safe_d(fd, p); }
};

// The kernel of a letter on matrices held as arrays in column order, a
// complex entry as its real and its imaginary part: the kernel takes the
// address of every part, G's, U's and V's in turn.
template <class R, bool Cplx> struct kernel;
template <> struct kernel<float, false> {
  static constexpr const char *name = "qzt_sljsv2";
  static constexpr auto fn = qzt_sljsv2;
};
template <> struct kernel<double, false> {
  static constexpr const char *name = "qzt_dljsv2";
  static constexpr auto fn = qzt_dljsv2;
};
template <> struct kernel<float, true> {
  static constexpr const char *name = "qzt_cljsv2";
  static constexpr auto fn = qzt_cljsv2;
};
template <> struct kernel<double, true> {
  static constexpr const char *name = "qzt_zljsv2";
  static constexpr auto fn = qzt_zljsv2;
};

template <class F, class R, std::size_t... K>
int svd(F fn, const R *g, R *u, R *v, R *s1, R *s2, int *es, std::index_sequence<K...>)
{
  return fn((g + K)..., (u + K)..., (v + K)..., s1, s2, es);
}

const char *const entry[4] = {"G(1,1)", "G(2,1)", "G(1,2)", "G(2,2)"};

template <class R, bool Cplx> struct sv2 {
  static constexpr int parts = Cplx ? 2 : 1;

  R g[4 * parts], u[4 * parts], v[4 * parts], s1, s2;
  int es[3];
  char buf[26] = {0};

  // The kernel on g with every output negative zero beforehand.
  int decompose()
  {
    for (int k = 0; k < 4 * parts; ++k)
      u[k] = v[k] = R(-0.0);
    s1 = s2 = R(-0.0);
    es[0] = es[1] = es[2] = 0;
    return svd(kernel<R, Cplx>::fn, g, u, v, &s1, &s2, es, std::make_index_sequence<4 * parts>());
  }

  void put(R x, const char *after)
  {
    std::printf("%s%s", real<R>::text(buf, x), after);
  }

  // Row i of a matrix: entries (i,1) and (i,2), complex ones as (re,im).
  void row(const R *m, int i)
  {
    if (Cplx) {
      std::printf("(");
      put(m[2 * i], ",");
      put(m[2 * i + 1], ") (");
      put(m[2 * (2 + i)], ",");
      put(m[2 * (2 + i) + 1], ")\n");
    } else {
      put(m[i], " ");
      put(m[2 + i], "\n");
    }
  }

  void matrix(const char *title, const R *m)
  {
    std::printf("\t%s =\n", title);
    row(m, 0);
    row(m, 1);
  }

  // One matrix typed in, decomposed and printed; 1 when an entry cannot be
  // read.
  int interactive()
  {
    for (int k = 0; k < 4; ++k) {
      std::printf("%s = ", entry[k]);
      qzt_prog::flush_stdout();
      if (!(Cplx ? real<R>::scan(&g[2 * k], &g[2 * k + 1]) : real<R>::scan(&g[k])))
        return 1;
    }
    const int knd = decompose();
    std::printf("knd=%d, es={%d,%d,%d}\n", knd, es[0], es[1], es[2]);
    matrix("G", g);
    matrix("U", u);
    matrix("V", v);
    std::printf("\ts =\n");
    put(s1, " ");
    put(s2, "\n");
    std::printf("\tS =\n");
    put(std::scalbn(s1, es[1] - es[0]), " ");
    put(std::scalbn(s2, es[2] - es[0]), "\n");
    return 0;
  }

  // `count` random matrices; a failed check stops the program.
  void random(const int *fd, const int *p, std::int64_t count, bool upper)
  {
    for (std::int64_t t = 0; t < count; ++t) {
      for (int k = 0; k < 4; ++k)
        for (int c = 0; c < parts; ++c) {
          R &x = g[parts * k + c];
          if (upper && k == 1) {
            x = R(0);
            continue;
          }
          x = real<R>::draw(fd, p);
          // A NaN is the source's answer when the hardware gave no value.
          if (x == R(0) || x != x)
            QZT_STOP(entry[k]);
        }
      // The class of a G with no zero entry, G(2,1) allowed to be zero.
      if ((decompose() & ~2) != 13)
        QZT_STOP((kernel<R, Cplx>::name));
    }
  }
};

// The interactive test for n = 0, else |n| random matrices (|n| counted in
// 64 bits: -2^31 has no 32-bit magnitude).
template <class R, bool Cplx> int run(int n, const int *fd, const int *p)
{
  sv2<R, Cplx> t;
  if (n == 0)
    return t.interactive();
  t.random(fd, p, n < 0 ? -std::int64_t(n) : std::int64_t(n), n < 0);
  return 0;
}

// The test of the letter; 1 for an unknown letter.
int dispatch(int letter, int n, const int *fd, const int *p)
{
  switch (letter) {
  case 'S': return run<float, false>(n, fd, p);
  case 'D': return run<double, false>(n, fd, p);
  case 'C': return run<float, true>(n, fd, p);
  case 'Z': return run<double, true>(n, fd, p);
  default: return 1;
  }
}

}  // namespace

int qzt_sv2_test(int argc, char **argv)
{
  if (argc != 3 && argc != 4)
    qzt_prog::usage(argc, argv, "(S|D|C|Z) N [P]");
  const int letter = std::toupper(static_cast<unsigned char>(argv[1][0]));
  const int n = qzt_prog::to_int(argv[2]);
  const int p = argc == 4 ? qzt_prog::to_int(argv[3]) : 0;
  const int *pp = p ? &p : nullptr;
  if (n == 0)
    return dispatch(letter, n, nullptr, nullptr);

  // Above its largest exponent no value lies in the window, and the draw
  // would never end.
  const int pmax = letter == 'S' || letter == 'C' ? real<float>::pmax
                 : letter == 'D' || letter == 'Z' ? real<double>::pmax
                                                  : INT32_MAX;
  if (p > pmax) {
    std::fprintf(stderr, "%s: P = %d leaves no value to draw (at most %d for %c)\n",
                 qzt_prog::name(argc, argv), p, pmax, letter);
    return 1;
  }
  int fd = qzt_ran_open();
  if (fd < 0) {
    std::fprintf(stderr, "open(/dev/random): %d\n", fd);
    return 1;
  }
  if (dispatch(letter, n, &fd, pp))
    return 1;
  const int r = qzt_ran_close(&fd);
  if (r != 0) {
    std::fprintf(stderr, "close(/dev/random): %d\n", r);
    return 1;
  }
  return 0;
}
