// The one-sided Jacobi SVD probe: see lapjprobe.h.
#include "lapjprobe.h"

#include <algorithm>
#include <cstdint>

#include "alloc.h"
#include "args.h"
#include "bio.h"
#include "lapack64.h"
#include "qzt.h"
#include "rt.h"

namespace probe_lapj {

using gen_common::i64;
using gen_common::quad;

// Runs dgesvj_ on the matrix from the .G file, prints one line of timing and statistics, then
// writes the singular values and both sets of vectors. dgesvj_ replaces g with the left vectors
// and leaves a scale factor and counters in work, so work must live until the line and the
// rescaled values are built. write_set then saves the three results in turn.
std::string count_field(double v, int w) {
  // -2^63 <= v < 2^63 holds every value whose truncation is an int64.
  if (!(v >= -0x1p63 && v < 0x1p63)) return std::string(static_cast<std::size_t>(w), '*');
  // The test above keeps this cast defined: a NaN fails both comparisons and has already returned
  // as asterisks. A value of 12.9 with w = 5 becomes 12 behind three blanks.
  return rt::fmt_I(static_cast<std::int64_t>(v), w);
}

namespace {

// Writes FILE<sfx> whole; labels BIO_OPEN(<sfx>), <writer>(<wtag>), BIO_CLOSE(<sfx>).
template <class T>
void write_set(const std::string &file, const char *sfx, const char *wtag, i64 m, i64 n,
               bool matrix, T *a) {
  gen_common::move_set(true, file + "." + sfx, m, n, matrix, a, [&](gen_common::SetStep step, i64) {
    const char *tag = step == gen_common::SetStep::transfer ? wtag : sfx;
    rt::stop(gen_common::set_routine<T>(true, matrix, step) + gen_common::enclosed('(', tag, ')'));
  });
}

}  // namespace

int lapjprobe() {
  const char *usage = "lapjprobe.exe M N FN";
  if (rt::arg_count() != 3) rt::stop(usage);
  const i64 M = rt::read_i64(rt::arg(1));
  if (M < 1) rt::stop("M <= 0");
  const i64 N = rt::read_i64(rt::arg(2));
  if (N < 1) rt::stop("N <= 0");
  // dgesvj_ requires at least as many rows as columns.
  if (N > M) rt::stop("N > M");
  std::string fn;
  if (!gen_common::fetch_text(3, fn, 256)) rt::stop(usage);
  if (gen_common::blank(fn)) rt::stop("FN is a blank string");
  const std::string file(rt::trim_right(fn));

  auto g = gen_common::zeroed<double>(M, N, "G");
  gen_common::move_set(false, file + ".G", M, N, true, g.get(), [](gen_common::SetStep step, i64) {
    rt::stop(gen_common::set_routine<double>(false, true, step) + "(G)");
  });

  auto v = gen_common::zeroed<double>(N, N, "V");
  auto sva = gen_common::zeroed<double>(N, "SVA");
  // dgesvj_ needs M + N cells but never fewer than 6, and the result line reads work[0] to
  // work[5]. M = N = 1 would give only 2.
  const i64 lwork = std::max<i64>(6, M + N);
  auto work = gen_common::zeroed<double>(lwork, "WORK");
  i64 info = 0;
  const std::int64_t t0 = qzt_timer_count();
  dgesvj_("G", "U", "V", &M, &N, g.get(), &M, sva.get(), &N, v.get(), &N, work.get(), &lwork,
          &info, 1, 1, 1);
  const std::int64_t t1 = qzt_timer_count();
  const std::int64_t f = qzt_timer_freq();
  const quad seconds = static_cast<quad>(t1 - t0) / static_cast<quad>(f);

  std::string line = gen_common::enclosed('"', file, '"');
  line += ',';
  line += rt::fmt_I(M, 5);
  line += ',';
  line += rt::fmt_I(N, 5);
  line += ',';
  // info is reported here instead of stopping the run, so the output files are written even when
  // the iteration did not converge.
  line += rt::fmt_I(info, 4);
  line += ',';
  line += rt::fmt_F(seconds, 15, 6);
  line += ',';
  line += rt::fmt_ES(work[0], 25, 17, 3);
  line += ',';
  // The three counters come back as doubles in work, hence the guarded conversion.
  line += count_field(work[1], 5);
  line += ',';
  line += count_field(work[2], 5);
  line += ',';
  line += count_field(work[3], 3);
  line += ',';
  line += rt::fmt_ES(work[4], 25, 17, 3);
  line += ',';
  line += rt::fmt_ES(work[5], 25, 17, 3);
  rt::write_line(6, line);
  rt::flush(6);

  auto qs = gen_common::zeroed<quad>(N, "QS");
  const double scale = work[0];
  // dgesvj_ returns a scale other than 1 when the singular values themselves might overflow or
  // underflow binary64. The product is exact in binary128: two 53-bit significands need at most
  // 106 bits, and 113 are available.
  for (i64 i = 0; i < N; ++i)
    qs[i] = scale != 1 ? static_cast<quad>(sva[i]) * static_cast<quad>(scale)
                       : static_cast<quad>(sva[i]);
  write_set(file, "SL", "QS", 1, N, false, qs.get());
  qs.reset();
  work.reset();
  sva.reset();
  write_set(file, "VL", "V", N, N, true, v.get());
  v.reset();
  write_set(file, "UL", "G", M, N, true, g.get());
  return 0;
}

}  // namespace probe_lapj
