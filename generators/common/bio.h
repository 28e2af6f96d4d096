// bio.h: the binary data-set routines of the generators and checkers
// (64-bit integers): BIO_OPEN, BIO_CLOSE and the whole-array transfers
// BIO_READ_<k><s> / BIO_WRITE_<k><s> (k the element kind I, S, D, Q, C, Z;
// s 1 for a vector, 2 for a matrix).
//
//   BIO_OPEN(U, FN, ACT, INFO)  U in/out: -1 asks for a new unit, 0 or more
//                               a unit of the caller's; FN the file name
//                               (trailing blanks dropped); ACT "RO", "RW",
//                               "WO" or "WR" in any letter case (trailing
//                               blanks allowed).  INFO 0; -1 U < -1; -2 FN
//                               blank; -3 bad mode; > 0 the open status.
//   BIO_CLOSE(U, INFO)          INFO the close status; U = -1 unless > 0.
//   vector (U, N, A, INFO), matrix (U, M, N, A, INFO): one transfer of the
//                               whole array; INFO -2 (N < 0, or M < 0 for a
//                               matrix), -3 (N < 0 of a matrix), 0, < 0 end
//                               of file, > 0 an I/O error.
// A positive status writes one diagnostic line on standard error: the
// routine's name left-justified in 12 characters, ":", and the message.
// The entry points are thin wrappers of the data-set module's template
// dataset::Bio<int64_t>.
#ifndef GEN_BIO_H
#define GEN_BIO_H

#include <string>
#include <string_view>

#include "gentypes.h"

namespace gen_common {

void BIO_OPEN(i64 &U, std::string_view FN, std::string_view ACT, i64 &INFO);
void BIO_CLOSE(i64 &U, i64 &INFO);

void BIO_READ_I1(const i64 &U, const i64 &N, i64 *A, i64 &INFO);
void BIO_READ_S1(const i64 &U, const i64 &N, float *A, i64 &INFO);
void BIO_READ_D1(const i64 &U, const i64 &N, double *A, i64 &INFO);
void BIO_READ_Q1(const i64 &U, const i64 &N, quad *A, i64 &INFO);
void BIO_READ_S2(const i64 &U, const i64 &M, const i64 &N, float *A, i64 &INFO);
void BIO_READ_D2(const i64 &U, const i64 &M, const i64 &N, double *A, i64 &INFO);
void BIO_READ_C2(const i64 &U, const i64 &M, const i64 &N, qzt::cx<float> *A, i64 &INFO);
void BIO_READ_Z2(const i64 &U, const i64 &M, const i64 &N, qzt::cx<double> *A, i64 &INFO);

void BIO_WRITE_I1(const i64 &U, const i64 &N, const i64 *A, i64 &INFO);
void BIO_WRITE_S1(const i64 &U, const i64 &N, const float *A, i64 &INFO);
void BIO_WRITE_D1(const i64 &U, const i64 &N, const double *A, i64 &INFO);
void BIO_WRITE_Q1(const i64 &U, const i64 &N, const quad *A, i64 &INFO);
void BIO_WRITE_S2(const i64 &U, const i64 &M, const i64 &N, const float *A, i64 &INFO);
void BIO_WRITE_D2(const i64 &U, const i64 &M, const i64 &N, const double *A, i64 &INFO);
void BIO_WRITE_C2(const i64 &U, const i64 &M, const i64 &N, const qzt::cx<float> *A, i64 &INFO);
void BIO_WRITE_Z2(const i64 &U, const i64 &M, const i64 &N, const qzt::cx<double> *A,
                  i64 &INFO);

// The transfer of an element type picked by the type (a vector, or a
// matrix), and the name of that routine as the labels use it.
template <class T>
inline constexpr bool bio_has_vec = !is_cx_v<T>;
template <class T>
inline constexpr bool bio_has_mat =
    is_cx_v<T> || std::is_same_v<T, float> || std::is_same_v<T, double>;
template <class T>
std::string bio_name(bool write, bool matrix) {
  return std::string(write ? "BIO_WRITE_" : "BIO_READ_") + kind_letter<T>() + (matrix ? '2' : '1');
}
template <class T>
void bio_vec(bool write, i64 u, i64 n, T *a, i64 &info) {
  static_assert(bio_has_vec<T>);
  if (write) {
    if constexpr (std::is_same_v<T, i64>) BIO_WRITE_I1(u, n, a, info);
    else if constexpr (std::is_same_v<T, float>) BIO_WRITE_S1(u, n, a, info);
    else if constexpr (std::is_same_v<T, double>) BIO_WRITE_D1(u, n, a, info);
    else BIO_WRITE_Q1(u, n, a, info);
  } else {
    if constexpr (std::is_same_v<T, i64>) BIO_READ_I1(u, n, a, info);
    else if constexpr (std::is_same_v<T, float>) BIO_READ_S1(u, n, a, info);
    else if constexpr (std::is_same_v<T, double>) BIO_READ_D1(u, n, a, info);
    else BIO_READ_Q1(u, n, a, info);
  }
}
template <class T>
void bio_mat(bool write, i64 u, i64 m, i64 n, T *a, i64 &info) {
  static_assert(bio_has_mat<T>);
  if (write) {
    if constexpr (std::is_same_v<T, float>) BIO_WRITE_S2(u, m, n, a, info);
    else if constexpr (std::is_same_v<T, double>) BIO_WRITE_D2(u, m, n, a, info);
    else if constexpr (std::is_same_v<T, qzt::cx<float>>) BIO_WRITE_C2(u, m, n, a, info);
    else BIO_WRITE_Z2(u, m, n, a, info);
  } else {
    if constexpr (std::is_same_v<T, float>) BIO_READ_S2(u, m, n, a, info);
    else if constexpr (std::is_same_v<T, double>) BIO_READ_D2(u, m, n, a, info);
    else if constexpr (std::is_same_v<T, qzt::cx<float>>) BIO_READ_C2(u, m, n, a, info);
    else BIO_READ_Z2(u, m, n, a, info);
  }
}

// One data set moved whole: BIO_OPEN of name on a new unit ("RO" to read,
// "WO" to write), one transfer of the array (a vector of n elements when
// matrix is false), BIO_CLOSE.  A nonzero status calls fail(step, status),
// which does not return (it stops the program with the caller's label).
enum class SetStep { open, transfer, close };
// The routine of a step of move_set, as the labels name it.
template <class T>
std::string set_routine(bool write, bool matrix, SetStep step) {
  return step == SetStep::open       ? std::string("BIO_OPEN")
         : step == SetStep::transfer ? bio_name<T>(write, matrix)
                                     : std::string("BIO_CLOSE");
}
template <class T, class Fail>
void move_set(bool write, std::string_view name, i64 m, i64 n, bool matrix, T *a, Fail &&fail) {
  i64 u = -1, info = 0;
  BIO_OPEN(u, name, write ? "WO" : "RO", info);
  if (info != 0) fail(SetStep::open, info);
  if constexpr (bio_has_mat<T>)
    if (matrix) bio_mat<T>(write, u, m, n, a, info);
  if constexpr (bio_has_vec<T>)
    if (!matrix) bio_vec<T>(write, u, n, a, info);
  if (info != 0) fail(SetStep::transfer, info);
  BIO_CLOSE(u, info);
  if (info != 0) fail(SetStep::close, info);
}

}  // namespace gen_common

#endif  // GEN_BIO_H
