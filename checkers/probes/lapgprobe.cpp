// The GSVD probe: see lapgprobe.h.
#include "lapgprobe.h"

#include <algorithm>
#include <cstdint>

#include "alloc.h"
#include "args.h"
#include "lapack64.h"
#include "pbio.h"
#include "qzt.h"
#include "rt.h"

namespace probe_lapg {

// Times a generalized SVD of the pair Y, W and stores the sorted quotients alpha / beta. READCL
// checks the arguments, BREAD2 fills both matrices, and lapgprobe has dggsvp3_ reduce them in
// place before dtgsja_ iterates on the same y and w. The second call depends on K, L and the
// tolerances left by the earlier steps. The .SS file is opened only after the computing and
// sorting calls have reported success.
void READCL(i64 &M, i64 &N, std::string &FN, i64 &INFO) {
  constexpr std::size_t kLen = 252;
  M = N = INFO = 0;
  FN.assign(kLen, ' ');
  if (rt::arg_count() != 3) rt::stop("lapgprobe.exe M N FN");
  // The chain ends at the first failure, so N is compared with M only once M is known to be valid.
  // M = 4 and N = 5 gives INFO 2, and FN is then still blank.
  if (!gen_common::fetch_int(1, M, kLen)) INFO = -1;
  else if (M < 1) INFO = 1;
  else if (!gen_common::fetch_int(2, N, kLen)) INFO = -2;
  else if (N < 1 || N > M) INFO = 2;
  else if (!gen_common::fetch_text(3, FN, kLen)) INFO = -3;
  else if (gen_common::blank(FN)) INFO = 3;
}

void BREAD2(const i64 &FD, double *A, const i64 &M, const i64 &N, i64 &NB, i64 &INFO) {
  chk_common::pxfer(chk_common::Xfer::read_whole, FD, A, M, N, NB, INFO);
}

void BWRITE1(const i64 &FD, const double *A, const i64 &N, i64 &NB) {
  i64 info = 0;
  // pxfer takes one non-const pointer for reads and writes, hence the cast. The status in info is
  // dropped; the caller compares NB with the expected byte count.
  chk_common::pxfer(chk_common::Xfer::write_whole, FD, const_cast<double *>(A), 1, N, NB, info);
}

int lapgprobe() {
  i64 M, N, INFO;
  std::string FN;
  READCL(M, N, FN, INFO);
  if (INFO != 0) gen_common::stop_status(INFO, 2, " ", "READCL");
  const std::string file(rt::trim_right(FN));
  const i64 P = M;

  // Each matrix is allocated once its data set is open.
  i64 nb = 0;
  gen_common::Array<double> y, w;
  chk_common::pread_or_stop(file, ".Y", [&](i64 fd, i64 &info) {
    y = gen_common::zeroed<double>(M, N, "Y");
    BREAD2(fd, y.get(), M, N, nb, info);
  });
  chk_common::pread_or_stop(file, ".W", [&](i64 fd, i64 &info) {
    w = gen_common::zeroed<double>(P, N, "W");
    BREAD2(fd, w.get(), P, N, nb, info);
  });

  auto alpha = gen_common::zeroed<double>(N, "ALPHA");
  auto beta = gen_common::zeroed<double>(N, "BETA");
  auto work = gen_common::zeroed<double>(2, N, "WORK");
  i64 K = 0, L = N, NCYCLE = 0;
  // DGGSVP3's own work: its pivots, reflector factors and workspace (the
  // size from its query).
  auto iwork = gen_common::zeroed<i64>(N, "IWORK");
  auto tau = gen_common::zeroed<double>(N, "TAU");
  double uvq = 0, query = 0, tola = 0, tolb = 0;
  // A length of -1 makes dggsvp3_ a pure size query: it puts the workspace size in query and
  // leaves y and w alone, so zero tolerances do for this call. With all three jobs "N", U, V and Q
  // are not referenced and the single cell uvq can stand for them.
  i64 lwork = -1;
  dggsvp3_("N", "N", "N", &M, &P, &N, y.get(), &M, w.get(), &P, &tola, &tolb, &K, &L, &uvq, &M,
           &uvq, &P, &uvq, &N, iwork.get(), tau.get(), &query, &lwork, &INFO, 1, 1, 1);
  lwork = std::max<i64>(1, static_cast<i64>(query));
  auto pwork = gen_common::zeroed<double>(lwork, "PWORK");

  // The clock starts after the query and the allocations, which keeps both out of the reported
  // time.
  const std::int64_t t0 = qzt_timer_count();
  // The norms must be taken before dggsvp3_ overwrites y and w.
  const double anorm = dlange_("1", &M, &N, y.get(), &M, work.get(), 1);
  const double bnorm = dlange_("1", &P, &N, w.get(), &P, work.get(), 1);
  const double ulp = dlamch_("P", 1), sfmin = dlamch_("S", 1);
  // Ordered comparisons: a NaN norm takes SFMIN (and raises invalid).
  tola = (static_cast<double>(std::max(M, N)) * (anorm > sfmin ? anorm : sfmin)) * ulp;
  // The floor sfmin keeps the tolerance positive for a zero W: P = 100 and N = 50 give 100 * sfmin
  // * ulp.
  tolb = (static_cast<double>(std::max(P, N)) * (bnorm > sfmin ? bnorm : sfmin)) * ulp;
  dggsvp3_("N", "N", "N", &M, &P, &N, y.get(), &M, w.get(), &P, &tola, &tolb, &K, &L, &uvq, &M,
           &uvq, &P, &uvq, &N, iwork.get(), tau.get(), pwork.get(), &lwork, &INFO, 1, 1, 1);
  if (INFO != 0) gen_common::stop_status(INFO, 3, " ", "DGGSVP3");
  dtgsja_("N", "N", "N", &M, &P, &N, &K, &L, y.get(), &M, w.get(), &P, &tola, &tolb,
          alpha.get(), beta.get(), &uvq, &M, &uvq, &P, &uvq, &N, work.get(), &NCYCLE, &INFO, 1,
          1, 1);
  const std::int64_t t1 = qzt_timer_count();
  const double seconds =
      static_cast<double>(t1 - t0) / static_cast<double>(qzt_timer_freq());
  rt::write_line(6, "DTGSJA took " + rt::fmt_F(seconds, 15, 6) + " s for " +
                        rt::fmt_I(NCYCLE, 3) + " cycles.");
  rt::flush(6);
  // Tested after the line is printed, so a run that did not converge still reports its time and
  // cycles.
  if (INFO != 0) gen_common::stop_status(INFO, 3, " ", "DTGSJA");

  // dtgsja_ is done with work, so its first N cells can take the quotients. A pair 0.6, 0.8 gives
  // 0.75; a beta of 0 under a positive alpha gives infinity, which sorts to the front.
  for (i64 i = 0; i < N; ++i) work[i] = alpha[i] / beta[i];
  dlasrt_("D", &N, work.get(), &INFO, 1);
  if (INFO != 0) rt::stop("DLASRT");

  i64 sz = 8 * N, fd = -1;
  chk_common::BOPEN_RW(file + ".SS", sz, fd);
  if (fd < 0) rt::stop("BOPEN_SS_RW");
  BWRITE1(fd, work.get(), N, nb);
  if (nb != sz) rt::stop("BWRITE_SS");
  chk_common::BCLOSE(fd);
  return 0;
}

}  // namespace probe_lapg
