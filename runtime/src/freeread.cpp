// freeread.cpp: free-form (list-directed) reads of one value from a text or
// from the records of a text file.  The grammar is in the README; in short:
// blanks, then one value ended by a blank, a comma, a slash or the end of
// the record.  The decimal conversion is glibc's strtof/strtod and
// libquadmath's strtoflt128, each correctly rounded straight from the
// decimal text to its own format.
#include <quadmath.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "rt_internal.h"

namespace rt {

namespace {

// Blanks are space, tab and carriage return.  A line feed is none: the
// records of a text file end at it, and in a text it makes the value
// malformed.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_sep(char c) { return is_blank(c) || c == ',' || c == '/'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

enum class Scan { value, none, null_value };

// Finds the first value of text.  A value is a run of characters up to the
// next separator; a complex value runs from "(" to ")" and may hold blanks.
Scan first_token(std::string_view text, std::string_view &tok) {
  std::size_t i = 0, n = text.size();
  while (i < n && is_blank(text[i])) ++i;
  if (i == n) return Scan::none;
  if (text[i] == ',' || text[i] == '/') {
    tok = text.substr(i, 1);
    return Scan::null_value;
  }
  std::size_t j = i;
  if (text[i] == '(') {
    while (j < n && text[j] != ')') ++j;
    if (j < n) ++j;
  }
  // Anything glued to the value belongs to it (and makes it malformed).
  while (j < n && !is_sep(text[j])) ++j;
  tok = text.substr(i, j - i);
  return Scan::value;
}

std::string quoted(std::string_view tok, std::string_view where) {
  std::string s = "\"";
  s += tok;
  s += '"';
  if (!where.empty()) {
    s += " (";
    s += where;
    s += ')';
  }
  return s;
}

[[noreturn]] void no_value(Err e, Scan sc, std::string_view text, std::string_view where) {
  std::string s = sc == Scan::none ? "no value in " : "null value in ";
  error(e, s + quoted(text, where));
}

// Integer: optional sign, one or more decimal digits.
template <typename I>
I parse_int(std::string_view tok, std::string_view where) {
  std::size_t i = 0, n = tok.size();
  bool neg = false;
  if (i < n && (tok[i] == '+' || tok[i] == '-')) neg = tok[i++] == '-';
  if (i == n) error(Err::bad_integer, quoted(tok, where));
  for (std::size_t k = i; k < n; ++k)
    if (!is_digit(tok[k])) error(Err::bad_integer, quoted(tok, where));
  using U = std::uint64_t;
  const U limit = neg ? U(std::numeric_limits<I>::max()) + 1 : U(std::numeric_limits<I>::max());
  U acc = 0;
  for (; i < n; ++i) {
    U dgt = U(tok[i] - '0');
    if (acc > (limit - dgt) / 10) {
      error(Err::int_overflow, quoted(tok, where) + (sizeof(I) == 4 ? " does not fit a 32-bit integer"
                                                                     : " does not fit a 64-bit integer"));
    }
    acc = acc * 10 + dgt;
  }
  return neg ? static_cast<I>(0 - acc) : static_cast<I>(acc);
}

// Checks the real grammar and writes the magnitude in the form that strtod
// takes: mantissa[e[sign]digits], inf or nan; negative tells the sign.
bool real_text(std::string_view tok, std::string &canon, bool &negative) {
  std::size_t i = 0, n = tok.size();
  canon.clear();
  negative = false;
  if (i < n && (tok[i] == '+' || tok[i] == '-')) negative = tok[i++] == '-';
  std::string word;
  for (std::size_t k = i; k < n; ++k)
    word += static_cast<char>(tok[k] >= 'A' && tok[k] <= 'Z' ? tok[k] - 'A' + 'a' : tok[k]);
  if (word == "inf" || word == "infinity" || word == "nan") {
    canon = word == "nan" ? "nan" : "inf";
    return true;
  }
  std::size_t digits = 0;
  while (i < n && is_digit(tok[i])) canon += tok[i++], ++digits;
  if (i < n && tok[i] == '.') {
    canon += tok[i++];
    while (i < n && is_digit(tok[i])) canon += tok[i++], ++digits;
  }
  if (digits == 0) return false;
  if (i == n) return true;
  char c = tok[i];
  if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q')
    ++i;
  else if (c != '+' && c != '-')
    return false;
  canon += 'e';
  if (i < n && (tok[i] == '+' || tok[i] == '-')) canon += tok[i++];
  std::size_t edigits = 0;
  while (i < n && is_digit(tok[i])) canon += tok[i++], ++edigits;
  return edigits > 0 && i == n;
}

float to_real(const std::string &s, float *) { return std::strtof(s.c_str(), nullptr); }
double to_real(const std::string &s, double *) { return std::strtod(s.c_str(), nullptr); }
quad to_real(const std::string &s, quad *) { return strtoflt128(s.c_str(), nullptr); }

// The magnitude is converted and the sign put on afterwards: rounding to
// nearest is symmetric, and so every value keeps its sign, -0 and -NaN
// included (libquadmath's strtoflt128 drops the sign of a NaN).
template <typename T>
T parse_real(std::string_view tok, std::string_view where) {
  std::string canon;
  bool negative;
  if (!real_text(tok, canon, negative)) error(Err::bad_real, quoted(tok, where));
  detail::FlagGuard guard;
  int saved_errno = errno;
  T v = to_real(canon, static_cast<T *>(nullptr));
  errno = saved_errno;  // an overflow to infinity is not an error here
  return negative ? -v : v;
}

std::string_view trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && is_blank(s[a])) ++a;
  while (b > a && is_blank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Complex: "(" re "," im ")" with blanks allowed around each part.
template <typename T>
void parse_complex(std::string_view tok, std::string_view where, T &re, T &im) {
  if (tok.size() < 2 || tok.front() != '(' || tok.back() != ')') error(Err::bad_real, quoted(tok, where));
  std::string_view inner = tok.substr(1, tok.size() - 2);
  std::size_t comma = inner.find(',');
  if (comma == std::string_view::npos) error(Err::bad_real, quoted(tok, where));
  std::string canon;
  bool negative;
  std::string_view a = trim(inner.substr(0, comma)), b = trim(inner.substr(comma + 1));
  if (!real_text(a, canon, negative) || !real_text(b, canon, negative))
    error(Err::bad_real, quoted(tok, where));
  re = parse_real<T>(a, where);
  im = parse_real<T>(b, where);
}

template <typename T>
T text_real(std::string_view text) {
  std::string_view tok;
  Scan sc = first_token(text, tok);
  if (sc != Scan::value) no_value(Err::bad_real, sc, text, "");
  return parse_real<T>(tok, "");
}

template <typename T>
void text_complex(std::string_view text, T &re, T &im) {
  std::string_view tok;
  Scan sc = first_token(text, tok);
  if (sc != Scan::value) no_value(Err::bad_real, sc, text, "");
  parse_complex(tok, "", re, im);
}

template <typename I>
I text_int(std::string_view text) {
  std::string_view tok;
  Scan sc = first_token(text, tok);
  if (sc != Scan::value) no_value(Err::bad_integer, sc, text, "");
  return parse_int<I>(tok, "");
}

}  // namespace

std::int32_t read_i32(std::string_view text) { return text_int<std::int32_t>(text); }
std::int64_t read_i64(std::string_view text) { return text_int<std::int64_t>(text); }
float read_f32(std::string_view text) { return text_real<float>(text); }
double read_f64(std::string_view text) { return text_real<double>(text); }
quad read_f128(std::string_view text) { return text_real<quad>(text); }

cf32 read_c32(std::string_view text) {
  cf32 z;
  text_complex(text, z.re, z.im);
  return z;
}
cf64 read_c64(std::string_view text) {
  cf64 z;
  text_complex(text, z.re, z.im);
  return z;
}
cf128 read_c128(std::string_view text) {
  cf128 z;
  text_complex(text, z.re, z.im);
  return z;
}

// ---------------------------------------------------------------- TextReader

struct TextReader::Impl {
  std::FILE *fp = nullptr;
  std::string path;
  long line_no = 0;        // number of the record in `record`
  std::string record;      // the next record that holds a value
  bool pending = false;    // `record` is read but not yet used

  // Makes `record` the next record that holds something; false at the end
  // of the file.
  bool fill() {
    if (pending) return true;
    for (;;) {
      record.clear();
      int c;
      bool any = false;
      while ((c = std::getc(fp)) != EOF) {
        any = true;
        if (c == '\n') break;
        record.push_back(static_cast<char>(c));
      }
      if (std::ferror(fp)) error(Err::read_failed, path + ": " + std::strerror(errno));
      if (!any) return false;
      ++line_no;
      std::string_view tok;
      if (first_token(record, tok) != Scan::none) {
        pending = true;
        return true;
      }
    }
  }

  std::string where() const { return "line " + std::to_string(line_no) + " of " + path; }

  // The value token of the next record; the rest of the record is dropped.
  std::string_view token(Err kind) {
    if (!fill()) error(Err::end_of_file, path + " holds no further value");
    pending = false;
    std::string_view tok;
    Scan sc = first_token(record, tok);
    if (sc != Scan::value) no_value(kind, sc, record, where());
    return tok;
  }
};

TextReader::TextReader(const std::string &path) : p_(new Impl) {
  p_->path = path;
  p_->fp = std::fopen(path.c_str(), "r");
  if (p_->fp == nullptr) error(Err::open_failed, path + ": " + std::strerror(errno));
}

TextReader::~TextReader() {
  if (p_->fp != nullptr) std::fclose(p_->fp);
  delete p_;
}

bool TextReader::ok() const { return p_->fp != nullptr; }

bool TextReader::at_end() { return !p_->fill(); }

std::int32_t TextReader::i32() {
  std::string_view tok = p_->token(Err::bad_integer);
  return parse_int<std::int32_t>(tok, p_->where());
}

std::int64_t TextReader::i64() {
  std::string_view tok = p_->token(Err::bad_integer);
  return parse_int<std::int64_t>(tok, p_->where());
}

float TextReader::f32() {
  std::string_view tok = p_->token(Err::bad_real);
  return parse_real<float>(tok, p_->where());
}

double TextReader::f64() {
  std::string_view tok = p_->token(Err::bad_real);
  return parse_real<double>(tok, p_->where());
}

quad TextReader::f128() {
  std::string_view tok = p_->token(Err::bad_real);
  return parse_real<quad>(tok, p_->where());
}

cf64 TextReader::c64() {
  std::string_view tok = p_->token(Err::bad_real);
  cf64 z;
  parse_complex(tok, p_->where(), z.re, z.im);
  return z;
}

}  // namespace rt

// ---------------------------------------------------------------- ListRead

namespace rt {

ListRead::ListRead(int unit) : unit_(unit), where_("in " + detail::unit_name(unit)) {}

// The next value's token.  Records are taken from the unit as needed; blank
// records and the end of a record separate values, as do blanks and one
// comma after a value.
std::string_view ListRead::token(Err kind) {
  for (;;) {
    if (!have_record_) {
      const int st = read_line(unit_, record_);
      if (st < 0) error(Err::end_of_file, detail::unit_name(unit_) + " ends before the last value of a read");
      if (st > 0) error(Err::read_failed, detail::unit_name(unit_) + ": " + iostat_message(st));
      have_record_ = true;
      pos_ = 0;
    }
    while (pos_ < record_.size() && is_blank(record_[pos_])) ++pos_;
    if (pos_ == record_.size()) {
      have_record_ = false;
      continue;
    }
    if (record_[pos_] == ',' && after_value_) {
      after_value_ = false;
      ++pos_;
      continue;
    }
    std::string_view rest = std::string_view(record_).substr(pos_), tok;
    const Scan sc = first_token(rest, tok);
    if (sc != Scan::value) no_value(kind, sc, rest, where_);
    pos_ = static_cast<std::size_t>(tok.data() + tok.size() - record_.data());
    after_value_ = true;
    return tok;
  }
}

template <>
float ListRead::next<float>() {
  return parse_real<float>(token(Err::bad_real), where_);
}
template <>
double ListRead::next<double>() {
  return parse_real<double>(token(Err::bad_real), where_);
}
template <>
quad ListRead::next<quad>() {
  return parse_real<quad>(token(Err::bad_real), where_);
}
template <>
cf32 ListRead::next<cf32>() {
  cf32 z;
  parse_complex(token(Err::bad_real), where_, z.re, z.im);
  return z;
}
template <>
cf64 ListRead::next<cf64>() {
  cf64 z;
  parse_complex(token(Err::bad_real), where_, z.re, z.im);
  return z;
}
template <>
cf128 ListRead::next<cf128>() {
  cf128 z;
  parse_complex(token(Err::bad_real), where_, z.re, z.im);
  return z;
}

}  // namespace rt
