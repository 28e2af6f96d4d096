// skw_bio.h: the skew drivers' data-set routines, 32-bit units, counts and
// statuses, binary64 elements only: thin entry points over the data-set
// module's template (dataset/bio.h states the arguments, checks, statuses
// and the diagnostic line).
//
//   BIO_OPEN(U, FN, MODE, INFO)       BIO_CLOSE(U, INFO)
//   BIO_READ_D1(U, N, A, INFO)        BIO_WRITE_D1(U, N, A, INFO)
//   BIO_READ_D2(U, M, N, A, INFO)     BIO_WRITE_D2(U, M, N, A, INFO)
#ifndef SKW_BIO_H
#define SKW_BIO_H

#include <cstdint>
#include <string_view>

#include "dataset/bio.h"

namespace skw {

using Bio32 = dataset::Bio<std::int32_t>;

inline void BIO_OPEN(std::int32_t &U, std::string_view FN, std::string_view MODE,
                     std::int32_t &INFO) {
  Bio32::open(U, FN, MODE, INFO);
}
inline void BIO_CLOSE(std::int32_t &U, std::int32_t &INFO) { Bio32::close(U, INFO); }
inline void BIO_READ_D1(const std::int32_t &U, const std::int32_t &N, double *A,
                        std::int32_t &INFO) {
  Bio32::read1("BIO_READ_D1", U, N, A, INFO);
}
inline void BIO_WRITE_D1(const std::int32_t &U, const std::int32_t &N, const double *A,
                         std::int32_t &INFO) {
  Bio32::write1("BIO_WRITE_D1", U, N, A, INFO);
}
inline void BIO_READ_D2(const std::int32_t &U, const std::int32_t &M, const std::int32_t &N,
                        double *A, std::int32_t &INFO) {
  Bio32::read2("BIO_READ_D2", U, M, N, A, INFO);
}
inline void BIO_WRITE_D2(const std::int32_t &U, const std::int32_t &M, const std::int32_t &N,
                         const double *A, std::int32_t &INFO) {
  Bio32::write2("BIO_WRITE_D2", U, M, N, A, INFO);
}

}  // namespace skw

#endif  // SKW_BIO_H
