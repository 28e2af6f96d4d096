// zkgrun: the command line (READCL), the read and write steps (ZREAD_YJ,
// ZWRITE_UZS) and the main program body of the Kogbetliantz-type hyperbolic
// SVD solver.
#include <memory>
#include <string>

#include "rt.h"
#include "zkg.h"

namespace zkg {

namespace {

constexpr std::size_t kArgLen = 252;
// N(N-1) must fit a 32-bit count.
constexpr i32 kMaxN = 46341;

const char *const kUsage = "zkgrun.exe FN N N_2 [ID_NCP [ID_TRU]]";

// "INFO=" and the status, then the stop.
[[noreturn]] void stop_info(i32 info, const char *label) {
  rt::write_line(0, "INFO=" + rt::fmt_I(info, 11));
  rt::flush(0);
  rt::stop(label);
}

// An array of n elements, not initialised: nothing touches the memory of a
// very large order before its input has been read (a failed allocation is
// the run time's error).
template <class T>
std::unique_ptr<T[]> alloc(std::size_t n) {
  // Plain new T[n] leaves the elements unset, where std::make_unique<T[]>(n) would write zeros to
  // them all.
  return std::unique_ptr<T[]>(new T[n]);
}

}  // namespace

// INFO tells which argument failed: -k if argument k cannot be fetched, k if its value is refused,
// -6 for too few and 6 for too many.
void READCL(std::string &FN, i32 &N, i32 &N_2, i32 &ID_NCP, i32 &ID_TRU, i32 &INFO) {
  const int n = rt::arg_count();
  if (n < 2) {
    INFO = -6;
    return;
  }
  if (n > 5) {
    INFO = 6;
    return;
  }
  char buf[kArgLen];
  // Slot 0 stays null because FN is text and leaves the loop body before any store through this
  // table.
  i32 *const value[5] = {nullptr, &N, &N_2, &ID_NCP, &ID_TRU};
  for (int k = 1; k <= 5; ++k) {
    // Omitted trailing arguments become 0; for the two codes ZPROC_INIT turns 0 into its default.
    if (k > n) {
      *value[k - 1] = 0;
      continue;
    }
    if (rt::get_arg(k, buf, kArgLen) != 0) {
      INFO = -k;
      return;
    }
    // The view covers the whole buffer, so this relies on get_arg filling the tail with characters
    // that trim_right strips.
    const std::string_view text = rt::trim_right(std::string_view(buf, kArgLen));
    if (k == 1) {
      FN.assign(text);
      if (FN.empty()) {
        INFO = 1;
        return;
      }
      continue;
    }
    const i32 v = rt::read_i32(text);
    *value[k - 1] = v;
    // N = 46341 gives N(N-1) = 2147441940, which still fits; 46342 would give 2147534622, above
    // 2^31 - 1.
    if (v < 0 || (k == 2 && v > kMaxN)) {
      INFO = k;
      return;
    }
  }
  INFO = 0;
}

void ZREAD_YJ(const i32 *UNITS, zc *Y, i32 *J, const i32 &M, const i32 &N, i32 &INFO) {
  i32 st;
  bio::BIO_READ_Z2(UNITS[0], M, N, Y, M, st);
  if (st != 0) {
    INFO = 1;
    return;
  }
  bio::BIO_READ_I1(UNITS[1], M, J, st);
  INFO = st != 0 ? 2 : 0;
}

// Units must come in the order U, Z, SY. INFO is the position of the first failed write, and the
// later ones are not tried.
void ZWRITE_UZS(const i32 *UNITS, const zc *U, const zc *Z, const double *SY, const i32 &M,
                const i32 &N, i32 &INFO) {
  i32 st;
  bio::BIO_WRITE_Z2(UNITS[0], M, N, U, M, st);
  if (st != 0) {
    INFO = 1;
    return;
  }
  bio::BIO_WRITE_Z2(UNITS[1], N, N, Z, N, st);
  if (st != 0) {
    INFO = 2;
    return;
  }
  bio::BIO_WRITE_D1(UNITS[2], N, SY, st);
  INFO = st != 0 ? 3 : 0;
}

int zkgrun() {
  if (!VERIFY_MIN_MAX(0)) rt::stop("MIN/MAX do not handle the NaNs properly");
  std::string fn;
  i32 n = 0, n2 = 0, id_ncp = 0, id_tru = 0, info = 0;
  READCL(fn, n, n2, id_ncp, id_tru, info);
  if (info != 0) rt::stop(kUsage);
  // ZSTEP_TRANSF also stores three statistics in SY, so a shorter SY would be overrun.
  if (n <= 2) rt::stop("N should be at least 3 (for N=2 use kgpair)");
  n2 = JSTEP_LEN(n, n2);
  if (n2 <= 0) rt::stop("JSTEP_LEN");
  const i32 np = static_cast<i32>(static_cast<i64>(n) * (n - 1) / 2);
  // Twice np, as ZSTEP_BUILD demands: the sort works in the records behind the numeric ones.
  const i32 naw = static_cast<i32>(static_cast<i64>(n) * (n - 1));
  ZPROC R;
  ZPROC_INIT(1, id_ncp, id_tru, R, info);
  if (info != 0) rt::stop("ZPROC_INIT");
  i32 units[3];
  // Opening the input before the allocations lets a missing file stop the run early.
  OPEN_YJ_RO(fn, units, info);
  if (info != 0) stop_info(info, "OPEN_YJ_RO");

  const std::size_t nn = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  // G receives the input Y and is transformed in place; ZSTEP_LOOP sets U and Z to the identity
  // itself.
  auto G = alloc<zc>(nn), U = alloc<zc>(nn), Z = alloc<zc>(nn);
  auto SY = alloc<double>(static_cast<std::size_t>(n));
  auto J = alloc<i32>(static_cast<std::size_t>(n)), P = alloc<i32>(static_cast<std::size_t>(np)),
       Q = alloc<i32>(static_cast<std::size_t>(np)), IX = alloc<i32>(static_cast<std::size_t>(n2));
  auto aw = alloc<AW>(static_cast<std::size_t>(naw));
  auto TX = alloc<TXR>(static_cast<std::size_t>(n2));

  ZREAD_YJ(units, G.get(), J.get(), n, n, info);
  if (info != 0) stop_info(info, "ZREAD_YJ");
  BCLOSEN(2, units, info);
  if (info != 0) stop_info(info, "BCLOSEN(RO)");
  i32 cnt[2], ntr;
  // The order of P and Q matters from here on: ZSTEP_BUILD weighs the first ntr pairs as
  // trigonometric and the rest as hyperbolic.
  R.TRU(n, J.get(), np, P.get(), Q.get(), cnt, ntr);
  if (ntr < 0) stop_info(ntr, "R%TRU");
  rt::write_line(6, "J has" + rt::fmt_I(cnt[0], 11) + " +  and" + rt::fmt_I(cnt[1], 11) +
                        " - signs for <=" + rt::fmt_I(ntr, 11) + " trig. transfs.");
  rt::flush(6);

  const i64 t0 = GET_SYS_TIME();
  ZSTEP_LOOP(n, U.get(), n, G.get(), n, Z.get(), n, J.get(), SY.get(), np, P.get(), Q.get(), R,
             naw, aw.get(), n2, IX.get(), ntr, TX.get(), info);
  const double secs = seconds(GET_SYS_TLAP(t0));
  // A negative info is reported without stopping, since ZSTEP_LOOP still fills SY and finishes Z
  // after a failed step; otherwise info is the step count.
  if (info < 0) {
    rt::write_line(0, "ERROR " + rt::fmt_I(info, 11) + " after " + rt::fmt_F(secs, 13, 6) + " s");
    rt::flush(0);
  } else {
    rt::write_line(6, "Executed " + rt::fmt_I(info, 11) + " steps with transformations in " +
                          rt::fmt_F(secs, 13, 6) + " s");
    rt::flush(6);
  }
  // Only U, Z and SY are needed for the output, so the work arrays go first.
  J.reset();
  P.reset();
  Q.reset();
  IX.reset();
  aw.reset();
  TX.reset();

  OPEN_UZS_WO(fn, units, info);
  if (info != 0) stop_info(info, "OPEN_UZS_WO");
  ZWRITE_UZS(units, U.get(), Z.get(), SY.get(), n, n, info);
  if (info != 0) stop_info(info, "ZWRITE_UZS");
  BCLOSEN(3, units, info);
  if (info != 0) stop_info(info, "BCLOSEN(WO)");
  return 0;
}

}  // namespace zkg
