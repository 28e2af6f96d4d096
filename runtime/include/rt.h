// rt.h: the run-time services every program of the suite uses ("the run
// time"): command-line arguments, free-form (list-directed) reads, formatted
// output, unformatted stream units, STOP with a label, run-time errors, the
// system clock, the uniform generator and XERBLA/LSAME.
//
// Channels are numbered as the units: 0 is standard error, 6 standard output;
// units opened on files get fresh negative numbers.
#ifndef QZT_RT_H
#define QZT_RT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

using quad = __float128;

// ---------------------------------------------------------------- start
// Every main() calls rt::init(argc, argv) first: it records the arguments and
// routes std::bad_alloc and other uncaught exceptions through rt::error.
void init(int argc, char **argv);

// ---------------------------------------------------------------- arguments
int arg_count();                       // arguments after the program name
// Fetches argument i (1-based; 0 is the program name) into buf[0..len),
// blank-padded, no NUL.  Returns 0, or nonzero when the argument is missing
// or longer than len (buf then holds as much as fits, for callers that cut).
int get_arg(int i, char *buf, std::size_t len);
std::string arg(int i);                // the whole argument, "" when missing
std::string_view trim_right(std::string_view s);  // drop trailing blanks

// ---------------------------------------------------------------- stops
// STOP with a label: one warning line per raised IEEE flag (divide-by-zero,
// invalid, overflow, underflow, in that order), then the label alone as one
// line, all on standard error; exit status 0.  Standard output is flushed
// first.
[[noreturn]] void stop(std::string_view label);
// The flag warnings alone (used by stop).
void write_flag_warnings();

// Run-time errors: a diagnostic naming the condition on standard error, exit
// with the error's number (2..125, catalogue in the README).
enum class Err : int {
  bad_integer = 2,      // malformed integer in free-form input
  bad_real = 3,         // malformed real or complex number
  int_overflow = 4,     // integer out of range of its type
  end_of_file = 5,      // free-form read met the end of the file
  no_memory = 6,        // allocation failure
  open_failed = 7,      // an unchecked open failed
  read_failed = 8,      // an unchecked read failed
  write_failed = 9,     // an unchecked write failed
  close_failed = 10,    // an unchecked close failed
  bad_unit = 11,        // operation on a unit that is not open
  bad_format = 12,      // a format item that cannot be applied
  internal = 13,        // anything else the run time cannot continue from
};
[[noreturn]] void error(Err e, std::string_view detail);

// ---------------------------------------------------------------- free-form reads
// One grammar (README): leading blanks, then one value ended by a blank, a
// comma, a slash or the end of the text.  Integers: optional sign, decimal
// digits.  Reals: Fortran-style (1, 1., .5, 1e3, 1d3, 1.5q-7, inf, nan).
// Complex: "(re, im)".  A malformed value or an out-of-range integer is a
// run-time error.
std::int32_t read_i32(std::string_view text);
std::int64_t read_i64(std::string_view text);
float read_f32(std::string_view text);    // rounded once, directly to binary32
double read_f64(std::string_view text);
quad read_f128(std::string_view text);
struct cf32 { float re, im; };
struct cf64 { double re, im; };
struct cf128 { quad re, im; };
cf64 read_c64(std::string_view text);

// A text file read value by value (list-directed records).  The end of the
// file before the value is a run-time error.
class TextReader {
 public:
  explicit TextReader(const std::string &path);  // open failure: run-time error
  ~TextReader();
  bool ok() const;
  std::int64_t i64();
  float f32();
  double f64();
  quad f128();
  TextReader(const TextReader &) = delete;
  TextReader &operator=(const TextReader &) = delete;
 private:
  struct Impl;
  Impl *p_;
};

// ---------------------------------------------------------------- formatted output
// Edit descriptors.  A value that does not fit its field, or whose exponent
// does not fit e digits, gives w asterisks.  -0 keeps its sign.  Inf and NaN
// are right-justified "Infinity", "-Infinity", "NaN" ("Inf", "-Inf" when the
// field is narrow).  Conversion is correctly rounded for every type.
std::string fmt_I(std::int64_t v, int w, int m = -1);     // Iw, Iw.m
std::string fmt_F(long double v, int w, int d);           // Fw.d  (float/double/x87)
std::string fmt_F(quad v, int w, int d);
std::string fmt_E(long double v, int w, int d, int e);    // Ew.dEe
std::string fmt_E(quad v, int w, int d, int e);
std::string fmt_ES(long double v, int w, int d, int e);   // ESw.dEe
std::string fmt_ES(quad v, int w, int d, int e);

// Free-form (list-directed) output items; a free-form line starts with one
// blank.  Integers, reals and complex values in the run time's layout.
std::string free_item(std::int64_t v);
std::string free_item(float v);
std::string free_item(double v);
std::string free_item(quad v);

// Output on a channel (0 stderr, 6 stdout, 5 nothing, negative: a unit
// opened with open_text).  write() is non-advancing; write_line() ends the
// record.  Write errors are run-time errors.
void write(int channel, std::string_view text);
void write_line(int channel, std::string_view text);
void flush(int channel);

// ---------------------------------------------------------------- stream units
// Unformatted stream units and formatted sequential text units.  Every open
// returns a new unit number.  Status convention of every call: 0 success,
// negative at end of file, positive an error number (iostat_message gives
// its text).
enum class Status { old_file, replace };      // must exist / created or emptied
enum class Action { read, write, readwrite };
int open_stream(const std::string &path, Status st, Action ac, int &unit);
int open_text(const std::string &path, Status st, Action ac, int &unit);
int read_bytes(int unit, void *buf, std::size_t nbytes);   // whole or end-of-file
int write_bytes(int unit, const void *buf, std::size_t nbytes);
int close_unit(int unit);
std::string iostat_message(int status);

// ---------------------------------------------------------------- clock
// System clock at 1,000,000 counts per second.
void system_clock(std::int64_t &count, std::int64_t &rate);

// ---------------------------------------------------------------- uniform generator
// L'Ecuyer (1988) combined generator, two 32-bit words of state.
int random_seed_size();                            // 2
void random_seed_put(const std::int32_t *seed);    // 2 words
void random_seed_get(std::int32_t *seed);          // 2 words
void random_seed_clock();                          // reseed from the clock
float random_f32();
double random_f64();
quad random_f128();

}  // namespace rt

// ---------------------------------------------------------------- LAPACK hooks
// Our XERBLA prints LAPACK's message and returns (the distribution's stops).
// The 64-bit-index and 32-bit-index forms live in separate objects, so a
// program links the one that matches its LAPACK: qzt_xerbla64 or
// qzt_xerbla32 (CMake object libraries).
extern "C" {
int lsame_(const char *ca, const char *cb, std::size_t, std::size_t);
}

#endif  // QZT_RT_H
