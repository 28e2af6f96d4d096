// bio.h: the BIO_* data-set routines, one template over the integer width of
// their arguments (units, counts, statuses): 64-bit in the generators and
// checkers, 32-bit in the Kogbetliantz solver and the skew drivers.
//
// A binary data set holds one array and nothing else: raw little-endian
// elements, column-major with the leading dimension equal to the row count.
// The routines never stop the program; every failure comes back in INFO:
//
//   BIO_OPEN(U, FN, MODE, INFO)   Bio<Int>::open
//       U    in/out  -1: a new unit is taken from rt::open_stream and stored
//                    in U; >= 0: the file is connected to that unit
//                    (rt::open_stream_on); below -1: refused.
//       FN   in      file name; trailing blanks are dropped, leading ones kept
//       MODE in      "RO", "RW", "WO", "WR" in either case, trailing blanks
//                    allowed, nothing else (rt::open_mode, ModeRule::exact)
//       INFO out     -1 U < -1; -2 FN blank; -3 bad MODE (checked in this
//                    order, nothing opened, nothing printed); else the open
//                    status (0, or positive with the diagnostic line).
//   BIO_CLOSE(U, INFO)            Bio<Int>::close
//       INFO is the close status; U becomes -1 unless it is positive (then
//       the diagnostic line is written and U is kept).
//   transfers, each with the routine's own name (for the diagnostic tag):
//       read1/write1(name, U, N, A, INFO)          N elements, one transfer;
//                                                  -2 for N < 0
//       read2/write2(name, U, M, N, A, INFO)       M x N elements, one
//                                                  transfer; -2 for M < 0,
//                                                  then -3 for N < 0
//       read2_lda/write2_lda(name, U, M, N, A, LDA, INFO)
//                                                  the M x N part of an array
//                                                  with leading dimension
//                                                  LDA, column by column; -2,
//                                                  -3 as above, then -5 for
//                                                  LDA < M.  After an end of
//                                                  file the next columns are
//                                                  still tried, so INFO is the
//                                                  last column's status; a
//                                                  positive status ends the
//                                                  call at once.
//       read1_low32(name, U, N, A, INFO)           N 8-byte integers, each
//                                                  stored in the int32_t A(i)
//                                                  as its low-order 32 bits;
//                                                  -2 for N < 0
//     A zero count moves nothing and gives 0.  Otherwise INFO is the run
//     time's status: 0; negative at end of file (no line printed; the array
//     is then not to be relied on); positive for an I/O error, with the
//     diagnostic line.
//
// Diagnostic line (rt::io_diagnostic): on standard error, the routine's name
// left-justified in 12 characters, ":", then the run time's message for the
// status cut to 66 characters without trailing blanks; flushed.
//
// Byte counts and element offsets are formed in 64 bits; an array whose
// extent exceeds the address space is run-time error 6 (it cannot exist).
//
// Named entry points.  Each family writes its own thin entry points, in its
// own folder and namespace (the families' same-named routines are different
// routines and must not clash as C symbols), with its width, its argument
// forms and only its element kinds.  For example, the 32-bit family of the
// skew drivers:
//
//   namespace skew {
//   using Bio = dataset::Bio<std::int32_t>;
//   inline void BIO_OPEN(std::int32_t &U, std::string_view FN, std::string_view MODE,
//                        std::int32_t &INFO) { Bio::open(U, FN, MODE, INFO); }
//   inline void BIO_CLOSE(std::int32_t &U, std::int32_t &INFO) { Bio::close(U, INFO); }
//   inline void BIO_READ_D2(const std::int32_t &U, const std::int32_t &M,
//                           const std::int32_t &N, double *A, std::int32_t &INFO) {
//     Bio::read2("BIO_READ_D2", U, M, N, A, INFO);
//   }
//   ...
//   }  // namespace skew
//
// The name passed to a transfer is the entry point's own full name (so grep
// finds the entry point by it); it is checked when compiled to have 1 to 12
// characters.
#ifndef QZT_DATASET_BIO_H
#define QZT_DATASET_BIO_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace dataset {

// The name of a data-set routine, the tag of its diagnostic line.
class Name {
 public:
  consteval Name(const char *s) : s_(s) {
    std::size_t n = 0;
    while (s[n] != '\0') ++n;
    if (n < 1 || n > 12) throw "a data-set routine name has 1 to 12 characters";
  }
  std::string_view str() const { return s_; }

 private:
  const char *s_;
};

namespace detail {

// BIO_OPEN and BIO_CLOSE on a 64-bit unit; the statuses as in the table above.
int open(std::int64_t &u, std::string_view fn, std::string_view mode);
int close(std::int64_t &u);

// Bytes from the first element of a column-major M x N array with leading
// dimension LD to the end of its last column (0 when M or N is 0), for
// elements of `size` bytes; M, N >= 0 and LD >= M.  An extent beyond the
// address space is run-time error 6, naming `what`.
std::size_t span_bytes(std::int64_t m, std::int64_t n, std::int64_t ld, std::size_t size,
                       std::string_view what);

// One transfer of `bytes` bytes at unit U's position: 0 for no bytes, else
// the run time's status, with the diagnostic line of `name` when positive.
int read(Name name, std::int64_t u, void *a, std::size_t bytes);
int write(Name name, std::int64_t u, const void *a, std::size_t bytes);

// The M x N part of an array with leading dimension LD, a column at a time
// (one transfer when LD = M): the first positive status ends the transfer,
// otherwise the last column's status is returned.
int read_columns(Name name, std::int64_t u, std::int64_t m, std::int64_t n, std::int64_t ld,
                 void *a, std::size_t size);
int write_columns(Name name, std::int64_t u, std::int64_t m, std::int64_t n, std::int64_t ld,
                  const void *a, std::size_t size);

// N 8-byte integers, each stored as its low-order 32 bits; statuses as
// read_columns with one element per column.
int read_low32(Name name, std::int64_t u, std::int64_t n, std::int32_t *a);

}  // namespace detail

template <class Int>
struct Bio {
  static_assert(std::is_same_v<Int, std::int32_t> || std::is_same_v<Int, std::int64_t>,
                "the data-set routines count with 32-bit or 64-bit integers");

  static void open(Int &u, std::string_view fn, std::string_view mode, Int &info) {
    std::int64_t unit = u;
    info = static_cast<Int>(detail::open(unit, fn, mode));
    u = static_cast<Int>(unit);  // a unit of the run time fits every width
  }

  static void close(Int &u, Int &info) {
    std::int64_t unit = u;
    info = static_cast<Int>(detail::close(unit));
    u = static_cast<Int>(unit);
  }

  template <class E>
  static void read1(Name name, const Int &u, const Int &n, E *a, Int &info) {
    static_assert(std::is_trivially_copyable_v<E>);
    if (n < 0) {
      info = -2;
      return;
    }
    info = static_cast<Int>(detail::read(name, u, a, detail::span_bytes(n, 1, n, sizeof(E), name.str())));
  }

  template <class E>
  static void write1(Name name, const Int &u, const Int &n, const E *a, Int &info) {
    static_assert(std::is_trivially_copyable_v<E>);
    if (n < 0) {
      info = -2;
      return;
    }
    info = static_cast<Int>(detail::write(name, u, a, detail::span_bytes(n, 1, n, sizeof(E), name.str())));
  }

  template <class E>
  static void read2(Name name, const Int &u, const Int &m, const Int &n, E *a, Int &info) {
    static_assert(std::is_trivially_copyable_v<E>);
    if (!sizes_ok(m, n, m, info)) return;
    info = static_cast<Int>(detail::read(name, u, a, detail::span_bytes(m, n, m, sizeof(E), name.str())));
  }

  template <class E>
  static void write2(Name name, const Int &u, const Int &m, const Int &n, const E *a, Int &info) {
    static_assert(std::is_trivially_copyable_v<E>);
    if (!sizes_ok(m, n, m, info)) return;
    info = static_cast<Int>(detail::write(name, u, a, detail::span_bytes(m, n, m, sizeof(E), name.str())));
  }

  template <class E>
  static void read2_lda(Name name, const Int &u, const Int &m, const Int &n, E *a, const Int &lda,
                        Int &info) {
    static_assert(std::is_trivially_copyable_v<E>);
    if (!sizes_ok(m, n, lda, info)) return;
    info = static_cast<Int>(detail::read_columns(name, u, m, n, lda, a, sizeof(E)));
  }

  template <class E>
  static void write2_lda(Name name, const Int &u, const Int &m, const Int &n, const E *a,
                         const Int &lda, Int &info) {
    static_assert(std::is_trivially_copyable_v<E>);
    if (!sizes_ok(m, n, lda, info)) return;
    info = static_cast<Int>(detail::write_columns(name, u, m, n, lda, a, sizeof(E)));
  }

  static void read1_low32(Name name, const Int &u, const Int &n, std::int32_t *a, Int &info) {
    if (n < 0) {
      info = -2;
      return;
    }
    info = static_cast<Int>(detail::read_low32(name, u, n, a));
  }

 private:
  // The size checks of the matrix routines, in their order: M, N, LDA.
  static bool sizes_ok(Int m, Int n, Int lda, Int &info) {
    if (m < 0)
      info = -2;
    else if (n < 0)
      info = -3;
    else if (lda < m)
      info = -5;
    else
      return true;
    return false;
  }
};

}  // namespace dataset

#endif  // QZT_DATASET_BIO_H
