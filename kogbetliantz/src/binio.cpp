// binio: the data sets of zkgrun: the BIO_* entry points (32-bit units,
// counts and statuses) over the shared data-set template, the opens of the
// input and output sets by suffix, and the close of a list of units.
#include <string>

#include "dataset/bio.h"
#include "rt.h"
#include "zkg.h"

namespace zkg {

namespace bio {

// The 32-bit entry points of the shared data-set template.
using Bio = dataset::Bio<i32>;

void BIO_OPEN(i32 &UNIT, std::string_view FN, std::string_view MODE, i32 &INFO) {
  Bio::open(UNIT, FN, MODE, INFO);
}

void BIO_CLOSE(i32 &UNIT, i32 &INFO) { Bio::close(UNIT, INFO); }

void BIO_READ_I1(const i32 &UNIT, const i32 &N, i32 *A, i32 &INFO) {
  Bio::read1_low32("BIO_READ_I1", UNIT, N, A, INFO);
}

void BIO_WRITE_D1(const i32 &UNIT, const i32 &N, const double *A, i32 &INFO) {
  Bio::write1("BIO_WRITE_D1", UNIT, N, A, INFO);
}

void BIO_READ_D2(const i32 &UNIT, const i32 &M, const i32 &N, double *A, const i32 &LDA,
                 i32 &INFO) {
  Bio::read2_lda("BIO_READ_D2", UNIT, M, N, A, LDA, INFO);
}

void BIO_WRITE_D2(const i32 &UNIT, const i32 &M, const i32 &N, const double *A, const i32 &LDA,
                  i32 &INFO) {
  Bio::write2_lda("BIO_WRITE_D2", UNIT, M, N, A, LDA, INFO);
}

void BIO_READ_Z2(const i32 &UNIT, const i32 &M, const i32 &N, zc *A, const i32 &LDA, i32 &INFO) {
  Bio::read2_lda("BIO_READ_Z2", UNIT, M, N, A, LDA, INFO);
}

void BIO_WRITE_Z2(const i32 &UNIT, const i32 &M, const i32 &N, const zc *A, const i32 &LDA,
                  i32 &INFO) {
  Bio::write2_lda("BIO_WRITE_Z2", UNIT, M, N, A, LDA, INFO);
}

}  // namespace bio

namespace {

// Opens FN + suffix[k] with mode into UNITS(k), k = 1..n; INFO = the position
// of the first failing open.
void open_set(std::string_view FN, const char *const *suffix, int n, const char *mode, i32 *UNITS,
              i32 &INFO) {
  for (int k = 0; k < n; ++k) UNITS[k] = -1;
  const std::string_view fn = rt::trim_right(FN);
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

void OPEN_UZS_WO(std::string_view FN, i32 *UNITS, i32 &INFO) {
  static const char *const kSuffix[] = {".YU", ".ZZ", ".SY"};
  open_set(FN, kSuffix, 3, "WO", UNITS, INFO);
}

void BCLOSEN(const i32 &NU, i32 *UNITS, i32 &INFO) {
  if (NU < 0) {
    INFO = -1;
    return;
  }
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
