// The binary data-set routines: see bio.h.
#include "bio.h"

#include <cctype>
#include <limits>
#include <string>

#include "rt.h"

namespace tdata {

namespace {

// The name is padded or cut to 12 columns and the message to at most 66, so with the colon a line
// has at most 79 characters.
void diagnose(std::string_view name, int status) {
  std::string tag(name);
  tag.resize(12, ' ');
  std::string msg(rt::trim_right(rt::iostat_message(status)));
  if (msg.size() > 66) msg.resize(66);
  rt::write_line(0, tag + ":" + msg);
  rt::flush(0);
}

// Bytes of `count` elements of `size` bytes; a count that no memory holds is
// the run-time error "no memory".
std::size_t bytes_of(i64 m, i64 n, std::size_t size) {
  // The product is formed in 128 bits so that it can be compared before narrowing: 2^32 x 2^32
  // elements of 8 bytes are 2^67, which would wrap to 0 in 64 bits. Counts must not be negative,
  // as the cast would make them huge; bio_vec and bio_mat refuse those first.
  const unsigned __int128 b = static_cast<unsigned __int128>(m) * static_cast<unsigned __int128>(n) * size;
  if (b > std::numeric_limits<std::size_t>::max() / 2)
    rt::error(rt::Err::no_memory, "data set of " + std::to_string(m) + " x " + std::to_string(n) +
                                      " elements is too large");
  return static_cast<std::size_t>(b);
}

// The status of the runtime call goes to info unchanged, and a positive one is also reported on
// unit 0. The byte count is formed first, so an oversized request ends in the run-time error
// before any transfer.
template <class T>
void transfer(const char *name, bool write, i64 u, i64 m, i64 n, T *a, i64 &info) {
  const std::size_t nb = bytes_of(m, n, sizeof(T));
  int st = write ? rt::write_bytes(static_cast<int>(u), a, nb)
                 : rt::read_bytes(static_cast<int>(u), a, nb);
  info = st;
  if (st > 0) diagnose(name, st);
}

}  // namespace

// U = -1 asks for a new unit, which is returned in U; U >= 0 is the unit to open on. A negative
// INFO set here is the position of the bad argument, checked in order; otherwise INFO is the
// result of the open.
void BIO_OPEN(i64 &U, std::string_view FN, std::string_view ACT, i64 &INFO) {
  if (U < -1) {
    INFO = -1;
    return;
  }
  const std::string name(rt::trim_right(FN));
  if (name.find_first_not_of(' ') == std::string::npos) {
    INFO = -2;
    return;
  }
  const std::string_view act = rt::trim_right(ACT);
  // Trailing blanks are trimmed but leading ones count, so "ro " is accepted and " RO" gives -3.
  if (act.size() != 2) {
    INFO = -3;
    return;
  }
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  const char c1 = static_cast<char>(std::toupper(static_cast<unsigned char>(act[0])));
  const char c2 = static_cast<char>(std::toupper(static_cast<unsigned char>(act[1])));
  rt::Status st;
  rt::Action ac;
  // The first letter picks the file status and the second the direction. "RW" and "WR" both open
  // for reading and writing, but "RW" uses old_file and "WR" uses replace.
  if (c1 == 'R' && (c2 == 'O' || c2 == 'W')) {
    st = rt::Status::old_file;
    ac = c2 == 'O' ? rt::Action::read : rt::Action::readwrite;
  } else if (c1 == 'W' && (c2 == 'O' || c2 == 'R')) {
    st = rt::Status::replace;
    ac = c2 == 'O' ? rt::Action::write : rt::Action::readwrite;
  } else {
    INFO = -3;
    return;
  }
  int unit = 0, rc;
  if (U == -1) {
    rc = rt::open_stream(name, st, ac, unit);
    // U changes only on success, so after a failure it is still -1 and the call can be repeated.
    if (rc == 0) U = unit;
  } else {
    rc = rt::open_stream_on(static_cast<int>(U), name, st, ac);
  }
  INFO = rc;
  if (rc > 0) diagnose("BIO_OPEN", rc);
}

// Unless the status is positive, U becomes -1, the value with which BIO_OPEN picks a new unit. A
// failed close keeps the unit number.
void BIO_CLOSE(i64 &U, i64 &INFO) {
  const int rc = rt::close_unit(static_cast<int>(U));
  INFO = rc;
  if (rc > 0) diagnose("BIO_CLOSE", rc);
  else U = -1;
}

// A vector is transferred as a 1 x n matrix. Zero elements still reach the runtime, as a transfer
// of 0 bytes.
template <class T>
void bio_vec(bool write, i64 u, i64 n, T *a, i64 &info) {
  if (n < 0) {
    info = -2;
    return;
  }
  transfer(bio_name<T>(write, false).c_str(), write, u, 1, n, a, info);
}

// M is tested before N, so two negative sizes give -2. The m*n elements are taken as contiguous;
// there is no leading dimension.
template <class T>
void bio_mat(bool write, i64 u, i64 m, i64 n, T *a, i64 &info) {
  if (m < 0) info = -2;
  else if (n < 0) info = -3;
  else transfer(bio_name<T>(write, true).c_str(), write, u, m, n, a, info);
}

// The template bodies are in this source file, so the element types that other files link against
// are instantiated here.
template void bio_vec<i64>(bool, i64, i64, i64 *, i64 &);
template void bio_vec<float>(bool, i64, i64, float *, i64 &);
template void bio_vec<double>(bool, i64, i64, double *, i64 &);
template void bio_vec<quad>(bool, i64, i64, quad *, i64 &);
template void bio_mat<float>(bool, i64, i64, i64, float *, i64 &);
template void bio_mat<double>(bool, i64, i64, i64, double *, i64 &);
template void bio_mat<qzt::cx<float>>(bool, i64, i64, i64, qzt::cx<float> *, i64 &);
template void bio_mat<qzt::cx<double>>(bool, i64, i64, i64, qzt::cx<double> *, i64 &);

// K is pasted into the names: TDATA_BIO_VEC(D, double) defines BIO_READ_D1 and BIO_WRITE_D1. The
// const_cast lets both directions share one template; the write path passes the array only to
// rt::write_bytes.
#define TDATA_BIO_VEC(K, T)                                                          \
  void BIO_READ_##K##1(const i64 &U, const i64 &N, T *A, i64 &INFO) {                \
    bio_vec<T>(false, U, N, A, INFO);                                                \
  }                                                                                  \
  void BIO_WRITE_##K##1(const i64 &U, const i64 &N, const T *A, i64 &INFO) {         \
    bio_vec<T>(true, U, N, const_cast<T *>(A), INFO);                                \
  }
#define TDATA_BIO_MAT(K, T)                                                               \
  void BIO_READ_##K##2(const i64 &U, const i64 &M, const i64 &N, T *A, i64 &INFO) {       \
    bio_mat<T>(false, U, M, N, A, INFO);                                                  \
  }                                                                                       \
  void BIO_WRITE_##K##2(const i64 &U, const i64 &M, const i64 &N, const T *A, i64 &INFO) { \
    bio_mat<T>(true, U, M, N, const_cast<T *>(A), INFO);                                  \
  }
TDATA_BIO_VEC(I, i64)
TDATA_BIO_VEC(S, float)
TDATA_BIO_VEC(D, double)
TDATA_BIO_VEC(Q, quad)
TDATA_BIO_MAT(S, float)
TDATA_BIO_MAT(D, double)
TDATA_BIO_MAT(C, qzt::cx<float>)
TDATA_BIO_MAT(Z, qzt::cx<double>)

}  // namespace tdata
