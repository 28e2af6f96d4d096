// binio: the data sets of zkgrun: BIO_* (32-bit counts), the opens of the
// input and output sets by suffix, and the close of a list of units.
#include <string>

#include "rt.h"
#include "zkg.h"

namespace zkg {

namespace bio {

namespace {

// The tag takes 13 characters in each call here and the message is cut to 66, so a line has at
// most 79; it goes to unit 0.
void diag(const char *tag, int st) {
  std::string m = rt::iostat_message(st);
  std::string line(tag);
  line += std::string(rt::trim_right(m.substr(0, 66)));
  rt::write_line(0, line);
}

// Moves the matrix one column at a time, so the file holds M*N elements back to back and the LDA-M
// elements below each column are neither read nor written. With doubles, M = 3, N = 2 and LDA = 5
// give two transfers of 24 bytes, at A[0] and A[5].
template <class E>
void transfer(bool rd, const char *tag, i32 UNIT, i32 M, i32 N, E *A, i32 LDA, i32 &INFO) {
  // A negative INFO is the position of the bad argument in the public routines (UNIT, M, N, A,
  // LDA), which is why rd and tag are not counted.
  if (M < 0) { INFO = -2; return; }
  if (N < 0) { INFO = -3; return; }
  if (LDA < M) { INFO = -5; return; }
  INFO = 0;
  for (i64 j = 0; j < N; ++j) {
    E *col = A + static_cast<std::size_t>(j) * static_cast<std::size_t>(LDA);
    const int st = rd ? rt::read_bytes(UNIT, col, sizeof(E) * static_cast<std::size_t>(M))
                      : rt::write_bytes(UNIT, col, sizeof(E) * static_cast<std::size_t>(M));
    if (M > 0) INFO = st;
    if (st > 0) { diag(tag, st); return; }
  }
}

}  // namespace

void BIO_OPEN(i32 &UNIT, std::string_view FN, std::string_view MODE, i32 &INFO) {
  if (UNIT < -1) { INFO = -1; return; }
  const std::string_view fn = rt::trim_right(FN);
  if (fn.empty()) { INFO = -2; return; }
  const std::string_view md = rt::trim_right(MODE);
  if (md.size() != 2) { INFO = -3; return; }
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
  const char a = up(md[0]), b = up(md[1]);
  rt::Status st; rt::Action ac;
  // The first letter picks the file status, old or replaced, and the second the access; RW and WR
  // both read and write, but only WR replaces the file.
  if (a == 'R' && b == 'O') st = rt::Status::old_file, ac = rt::Action::read;
  else if (a == 'R' && b == 'W') st = rt::Status::old_file, ac = rt::Action::readwrite;
  else if (a == 'W' && b == 'O') st = rt::Status::replace, ac = rt::Action::write;
  else if (a == 'W' && b == 'R') st = rt::Status::replace, ac = rt::Action::readwrite;
  else { INFO = -3; return; }
  int u = UNIT;
  if (UNIT == -1) INFO = rt::open_stream(std::string(fn), st, ac, u);
  else INFO = rt::open_stream_on(UNIT, std::string(fn), st, ac);
  // UNIT changes only on success, so a caller's -1 survives a failed open; open_set relies on
  // this.
  if (INFO == 0) UNIT = u;
  if (INFO > 0) diag("BIO_OPEN    :", INFO);
}

void BIO_CLOSE(i32 &UNIT, i32 &INFO) {
  INFO = rt::close_unit(UNIT);
  if (INFO > 0) { diag("BIO_CLOSE   :", INFO); return; }
  UNIT = -1;
}

// Each element takes 8 bytes in the file and only its low 32 bits are kept: 2^32 + 5 is stored as
// 5, and -1 stays -1. Elements read before a failure remain in A.
void BIO_READ_I1(const i32 &UNIT, const i32 &N, i32 *A, i32 &INFO) {
  if (N < 0) { INFO = -2; return; }
  INFO = 0;
  for (i32 i = 0; i < N; ++i) {
    i64 v = 0;
    const int st = rt::read_bytes(UNIT, &v, 8);
    INFO = st;
    if (st > 0) { diag("BIO_READ_I1 :", st); return; }
    A[i] = static_cast<i32>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
  }
}

void BIO_WRITE_D1(const i32 &UNIT, const i32 &N, const double *A, i32 &INFO) {
  if (N < 0) { INFO = -2; return; }
  INFO = 0;
  if (N == 0) return;
  INFO = rt::write_bytes(UNIT, A, 8 * static_cast<std::size_t>(N));
  if (INFO > 0) diag("BIO_WRITE_D1:", INFO);
}

void BIO_READ_D2(const i32 &UNIT, const i32 &M, const i32 &N, double *A, const i32 &LDA, i32 &INFO) {
  transfer(true, "BIO_READ_D2 :", UNIT, M, N, A, LDA, INFO);
}
void BIO_WRITE_D2(const i32 &UNIT, const i32 &M, const i32 &N, const double *A, const i32 &LDA,
                  i32 &INFO) {
  // The cast only fits the shared signature; with rd false the column is just handed to
  // write_bytes.
  transfer(false, "BIO_WRITE_D2:", UNIT, M, N, const_cast<double *>(A), LDA, INFO);
}
void BIO_READ_Z2(const i32 &UNIT, const i32 &M, const i32 &N, zc *A, const i32 &LDA, i32 &INFO) {
  transfer(true, "BIO_READ_Z2 :", UNIT, M, N, A, LDA, INFO);
}
void BIO_WRITE_Z2(const i32 &UNIT, const i32 &M, const i32 &N, const zc *A, const i32 &LDA,
                  i32 &INFO) {
  transfer(false, "BIO_WRITE_Z2:", UNIT, M, N, const_cast<zc *>(A), LDA, INFO);
}

}  // namespace bio

namespace {

// Opens FN + suffix[k] with mode into UNITS(k), k = 1..n; INFO = the position
// of the first failing open.
void open_set(std::string_view FN, const char *const *suffix, int n, const char *mode, i32 *UNITS,
              i32 &INFO) {
  // The value -1 makes BIO_OPEN choose a unit itself. After a failure at position k, entries from
  // k on are still -1 and the earlier ones are open, left to the caller to close.
  for (int k = 0; k < n; ++k) UNITS[k] = -1;
  const std::string_view fn = rt::trim_right(FN);
  // Checked here because a blank name plus a suffix would be a non-empty name such as ".Y", which
  // BIO_OPEN would accept.
  if (fn.empty()) {
    INFO = -1;
    return;
  }
  for (int k = 0; k < n; ++k) {
    i32 st;
    bio::BIO_OPEN(UNITS[k], std::string(fn) + suffix[k], mode, st);
    if (st != 0) {
      INFO = k + 1;
      return;
    }
  }
  INFO = 0;
}

}  // namespace

void OPEN_YJ_RO(std::string_view FN, i32 *UNITS, i32 &INFO) {
  static const char *const kSuffix[] = {".Y", ".J"};
  open_set(FN, kSuffix, 2, "RO", UNITS, INFO);
}

// UNITS needs room for three entries, in suffix order; existing files are replaced.
void OPEN_UZS_WO(std::string_view FN, i32 *UNITS, i32 &INFO) {
  static const char *const kSuffix[] = {".YU", ".ZZ", ".SY"};
  open_set(FN, kSuffix, 3, "WO", UNITS, INFO);
}

void BCLOSEN(const i32 &NU, i32 *UNITS, i32 &INFO) {
  if (NU < 0) {
    INFO = -1;
    return;
  }
  // Closes from last to first and stops at the first failure: with NU = 3 and a failure at 2, INFO
  // is 2, unit 3 is closed and unit 1 has not been tried.
  for (i32 k = NU; k >= 1; --k) {
    i32 st;
    bio::BIO_CLOSE(UNITS[k - 1], st);
    if (st != 0) {
      INFO = k;
      return;
    }
  }
  INFO = 0;
}

}  // namespace zkg
