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

#include "qzt/cx.h"

namespace rt {

using quad = __float128;

// ---------------------------------------------------------------- start
// Every main() calls rt::init(argc, argv) first: it records the arguments and
// routes std::bad_alloc and other uncaught exceptions through rt::error.
void init(int argc, char **argv);

// ---------------------------------------------------------------- MIN and MAX
// MIN and MAX of two binary64 values as the suite's programs evaluate them:
// dmin(x, y) = x < y ? x : y and dmax(x, y) = x > y ? x : y, so an unordered
// comparison (a NaN operand) yields the second operand and raises the invalid
// flag.  Not std::fmin/std::fmax, which return the number and stay quiet.
inline double dmin(double x, double y) { return x < y ? x : y; }
inline double dmax(double x, double y) { return x > y ? x : y; }

// ---------------------------------------------------------------- arguments
int arg_count();                       // arguments after the program name
// Fetches argument i (1-based; 0 is the program name) into buf[0..len),
// blank-padded, no NUL.  Returns 0; -1 when the argument is longer than len
// (buf then holds its first len characters, for callers that cut); 1 when
// there is no argument i (buf all blanks).
int get_arg(int i, char *buf, std::size_t len);
std::string arg(int i);                // the whole argument, "" when missing
std::string_view trim_right(std::string_view s);  // drop trailing blanks

// ---------------------------------------------------------------- stops
// STOP with a label: one warning line per raised IEEE flag (divide-by-zero,
// invalid, overflow, underflow, in that order), then the label alone as one
// line, all on standard error; exit status 0.  Standard output is flushed
// first.  A line left open on standard error by write() (a status written
// without line end) is completed by the label when no warning comes between;
// otherwise it is ended before the first warning.  An empty label writes no
// label line.  The warning lines read "Warning: IEEE_DIVIDE_BY_ZERO is
// signaling", "Warning: IEEE_INVALID_FLAG is signaling", "Warning:
// IEEE_OVERFLOW_FLAG is signaling", "Warning: IEEE_UNDERFLOW_FLAG is
// signaling".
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
// The diagnostic line reads "Run-time error N: <condition>: <detail>" (the
// detail part only when detail is not empty); standard output is flushed
// first.
[[noreturn]] void error(Err e, std::string_view detail);
std::string_view error_text(Err e);   // the condition named in the diagnostic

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
using cf32 = qzt::cx<float>;
using cf64 = qzt::cx<double>;
using cf128 = qzt::cx<quad>;
cf32 read_c32(std::string_view text);
cf64 read_c64(std::string_view text);
cf128 read_c128(std::string_view text);

// A text file read value by value (list-directed records): every call is one
// free-form read of one value that starts on the next record (line); blank
// records are skipped, and whatever follows the value on its record is
// ignored.  The end of the file before the value is a run-time error.
class TextReader {
 public:
  explicit TextReader(const std::string &path);  // open failure: run-time error
  ~TextReader();
  bool ok() const;          // the file is open (always true after construction)
  bool at_end();            // only blank records (or nothing) remain
  std::int32_t i32();
  std::int64_t i64();
  float f32();
  double f64();
  quad f128();
  cf64 c64();
  TextReader(const TextReader &) = delete;
  TextReader &operator=(const TextReader &) = delete;
 private:
  struct Impl;
  Impl *p_;
};

// One list-directed read of several values from a text unit (open_text,
// read action), as a READ statement with a list of items: the first value
// starts on the unit's next record; values are separated by blanks, by one
// comma, or by the end of a record, and the read goes on to further records
// while values are still wanted; whatever follows the last value on its
// record is dropped when the read ends (the object is destroyed), so the
// next read starts on a new record.  Blank records are skipped.  Each value
// follows the free-form grammar (a complex value "(re, im)" may hold
// blanks); a malformed value, a null value (a comma or slash where a value
// should be) is run-time error 3, the end of the file before a wanted value
// error 5, a failed record read error 8.
class ListRead {
 public:
  explicit ListRead(int unit);
  // The next value, as float, double, quad, cf32, cf64 or cf128.
  template <class T>
  T next();
  ListRead(const ListRead &) = delete;
  ListRead &operator=(const ListRead &) = delete;

 private:
  std::string_view token(Err kind);
  int unit_;
  std::string where_;  // "in <file>", for the diagnostics
  std::string record_;
  std::size_t pos_ = 0;
  bool have_record_ = false;
  bool after_value_ = false;  // one separating comma may follow a value
};
template <> float ListRead::next<float>();
template <> double ListRead::next<double>();
template <> quad ListRead::next<quad>();
template <> cf32 ListRead::next<cf32>();
template <> cf64 ListRead::next<cf64>();
template <> cf128 ListRead::next<cf128>();

// ---------------------------------------------------------------- formatted output
// Edit descriptors.  A value that does not fit its field, or whose exponent
// does not fit e digits, gives w asterisks.  -0 keeps its sign.  Inf and NaN
// are right-justified "Infinity", "-Infinity", "NaN" ("Inf", "-Inf" when the
// field is narrow).  Conversion is correctly rounded for every type.
// Fortran's rules: Ew.dEe is [-][0].d1..ddE+xx (the leading 0 only when the
// field has room), ESw.dEe is [-]d0.d1..ddE+xx; e = 0 asks for the Ew.d form
// without Ee (E+dd up to 99, +ddd up to 999).  w = 0 in Iw and Fw.d gives the
// minimal width.  A negative w, d or e, or d = 0 in E, is a run-time error.
// The float and double overloads only remove the ambiguity of a call with a
// float or double argument; every conversion is exact.
std::string fmt_I(std::int64_t v, int w, int m = -1);     // Iw, Iw.m
std::string fmt_F(long double v, int w, int d);           // Fw.d  (float/double/x87)
std::string fmt_F(quad v, int w, int d);
std::string fmt_F(double v, int w, int d);
std::string fmt_F(float v, int w, int d);
std::string fmt_E(long double v, int w, int d, int e);    // Ew.dEe
std::string fmt_E(quad v, int w, int d, int e);
std::string fmt_E(double v, int w, int d, int e);
std::string fmt_E(float v, int w, int d, int e);
std::string fmt_ES(long double v, int w, int d, int e);   // ESw.dEe
std::string fmt_ES(quad v, int w, int d, int e);
std::string fmt_ES(double v, int w, int d, int e);
std::string fmt_ES(float v, int w, int d, int e);

// Free-form (list-directed) output items; a free-form line starts with one
// blank.  Integers, reals and complex values in the run time's layout
// (README): a 32-bit integer right-justified in 11 characters, a 64-bit one
// in 20; a real with 9 (binary32), 17 (binary64), 21 (x87) or 36 (binary128)
// significant digits, in fixed form for 0.1 <= |x| < 10^digits, otherwise in
// scientific form, in a field of 16, 25, 30 or 45 characters; a complex
// value as "(re,im)" right-justified in twice the real field plus 3.
std::string free_item(std::int32_t v);
std::string free_item(std::int64_t v);
std::string free_item(float v);
std::string free_item(double v);
std::string free_item(long double v);
std::string free_item(quad v);
std::string free_item(cf32 v);
std::string free_item(cf64 v);
std::string free_item(cf128 v);

// One free-form output line built item by item: a blank before the first
// item and between items, except between two adjacent text items; text items
// are copied unchanged.  str() is the line without its line end.
class FreeLine {
 public:
  FreeLine() = default;
  FreeLine &operator<<(std::int32_t v) { return num(free_item(v)); }
  FreeLine &operator<<(std::int64_t v) { return num(free_item(v)); }
  FreeLine &operator<<(float v) { return num(free_item(v)); }
  FreeLine &operator<<(double v) { return num(free_item(v)); }
  FreeLine &operator<<(long double v) { return num(free_item(v)); }
  FreeLine &operator<<(quad v) { return num(free_item(v)); }
  FreeLine &operator<<(cf32 v) { return num(free_item(v)); }
  FreeLine &operator<<(cf64 v) { return num(free_item(v)); }
  FreeLine &operator<<(cf128 v) { return num(free_item(v)); }
  FreeLine &operator<<(std::string_view text);
  FreeLine &operator<<(const char *text) { return *this << std::string_view(text); }
  const std::string &str() const { return line_; }
 private:
  FreeLine &num(const std::string &item);
  std::string line_;
  bool last_text_ = false;
};
// A free-form line holding one text item: a blank, then the text.
std::string free_line(std::string_view text);

// Output on a channel (0 stderr, 6 stdout, 5 nothing, negative: a unit
// opened with open_text).  write() is non-advancing; write_line() ends the
// record.  Write errors are run-time errors, and so is a channel that is
// neither of these.  Programs write standard output and standard error only
// through these calls, so that stop() knows whether a line is open.
// Every exit (the normal end, a stop, a run-time error) ends a standard-
// output line that write() left open, as a Fortran run time does;
// keep_stdout_line_open() exempts the line open now (until it is ended),
// for a program that leaves a partial report line behind when it stops.
// The normal end then flushes standard output and every text unit still
// open for writing, and a failure there is run-time error 9 naming the
// stream; a stop or a run-time error flushes standard output quietly.
void write(int channel, std::string_view text);
void write_line(int channel, std::string_view text);
void flush(int channel);
void keep_stdout_line_open();

// ---------------------------------------------------------------- stream units
// Unformatted stream units and formatted sequential text units.  Every open
// returns a new unit number.  Status convention of every call: 0 success,
// negative at end of file, positive an error number (iostat_message gives
// its text).
enum class Status { old_file, replace };      // must exist / created or emptied
enum class Action { read, write, readwrite };
int open_stream(const std::string &path, Status st, Action ac, int &unit);
// The same on a unit number the caller chooses (1..2147483647 except 5 and
// 6); a file already open on that unit is closed first.
int open_stream_on(int unit, const std::string &path, Status st, Action ac);
int open_text(const std::string &path, Status st, Action ac, int &unit);
int read_bytes(int unit, void *buf, std::size_t nbytes);   // whole or end-of-file
int write_bytes(int unit, const void *buf, std::size_t nbytes);
// Reads the next record of a text unit into line (without its line end).
int read_line(int unit, std::string &line);
// Closing a unit that is not open does nothing and returns 0.
int close_unit(int unit);
// The message of a status: "" for 0, "End of file" for a negative status,
// the system's error text or the run time's own text for a positive one.
std::string iostat_message(int status);
bool file_exists(const std::string &path);   // a file (not a directory) of that name

// Open modes of the binary data sets, two letters in either case: "RO" (the
// file must exist; read only), "RW" (must exist; read and write), "WO"
// (created, or emptied when it exists; write only), "WR" (created or
// emptied; read and write).
struct OpenMode {
  Status status;
  Action action;
};
enum class ModeRule {
  first_two,  // only the first two characters count (fewer than two: no mode)
  exact,      // the text without trailing blanks is exactly the two letters
};
// The mode that `text` names under `rule`; false, with m untouched, when it
// names none.
bool open_mode(std::string_view text, ModeRule rule, OpenMode &m);

// The diagnostic line of the data-set routines: the routine's name
// left-justified in 12 characters (cut to 12), ":", then the message cut to
// 66 characters, without trailing blanks.
std::string io_diagnostic_line(std::string_view name, std::string_view message);
// For a positive status, writes on standard error the diagnostic line with
// iostat_message(status) (the status number is not part of it) and flushes
// it; nothing for a status of 0 or below.
void io_diagnostic(std::string_view name, int status);

// ---------------------------------------------------------------- clock
// System clock at 1,000,000 counts per second.
void system_clock(std::int64_t &count, std::int64_t &rate);

// ---------------------------------------------------------------- uniform generator
// L'Ecuyer (1988) combined generator, two 32-bit words of state.  Each draw
// advances it one step and yields z in 1..2147483562; the binary32 value is
// z rounded to binary32 times 2^-31 (it can be 1), the binary64 value z times
// 4.65661305739176e-10 rounded to binary64, the binary128 value z times the
// binary64 number nearest to 1/2147483563, in binary128.  Putting a seed maps
// word 1 into 1..2147483562 and word 2 into 1..2147483398 (modulo the range's
// length; a multiple of it, such as 0, becomes the largest value).
int random_seed_size();                            // 2
void random_seed_put(const std::int32_t *seed);    // 2 words
void random_seed_get(std::int32_t *seed);          // 2 words
void random_seed_clock();                          // reseed from the clock
float random_f32();
double random_f64();
quad random_f128();

// ---------------------------------------------------------------- seed arguments
// The command line "N [SEED1 ... SEEDk]" of the programs whose random start
// is seeded from the command line, k = random_seed_size():
//   k <= 0: stop "seed size non-positive";
//   no arguments: the usage line " args: N [SEED1 ... SEEDk]" (" args: N
//     [SEED1]" for k = 1; k as one digit) on standard error, then stop "All
//     SEED arguments have to be given, or none of them.";
//   one argument: the generator is reseeded from the clock and its seed read
//     back; k + 1 arguments: seed word i is read from argument i + 1 and the
//     generator's seed set from the words; any other count: stop "invalid
//     number of SEED arguments";
//   the seed line: word 1 right-justified in `first_width` characters, every
//     further word in 12, one line on `channel`; the words as read back or as
//     given (also where the generator maps a word into its range).
// N is read from argument 1 at the point `order` names and returned.  Every
// number is read from its whole argument text, so a long argument is never
// cut into another value.
struct SeedLine {
  int channel;      // 6 standard output, 0 standard error
  int first_width;  // field of the first word
};
enum class OrderRead {
  after_seed_line,  // N read once the seed line is written
  before_count,     // N read before the argument count is judged
};
std::int32_t seed_arguments(SeedLine line, OrderRead order);

}  // namespace rt

// ---------------------------------------------------------------- LAPACK hooks
// Our XERBLA prints LAPACK's message and returns (the distribution's stops).
// The 64-bit-index and 32-bit-index forms live in separate objects, so a
// program links the one that matches its LAPACK: qzt_xerbla64 or
// qzt_xerbla32 (CMake object libraries), each defining
//   extern "C" void xerbla_(const char *srname, const int64_t *info, size_t)
//   extern "C" void xerbla_(const char *srname, const int32_t *info, size_t)
// The message, on standard output: " ** On entry to NAME parameter number I
// had an illegal value" (NAME without trailing blanks, I in two characters).
namespace rt {
void xerbla_message(std::string_view srname, std::int64_t info);
}
extern "C" {
// LSAME: the first characters of ca and cb are the same letter, ignoring case.
// The LOGICAL result fills a whole 64-bit register: the 64-bit-index LAPACK
// reads eight bytes, the ordinary one the low four.
std::int64_t lsame_(const char *ca, const char *cb, std::size_t, std::size_t);
}

#endif  // QZT_RT_H
