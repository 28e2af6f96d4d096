// chk_util.h: helpers of the checking-tool tests: the members of a family
// and their element sizes, data sets as bytes, a fixture's data sets
// written into a scratch folder and changed the way a case asks, and the
// expected text of a table row.
#ifndef CHK_TEST_UTIL_H
#define CHK_TEST_UTIL_H

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"
#include "rt.h"

namespace chkt {

using quad = __float128;
using qt::RunResult;
using qt::Scratch;

// A program and the bytes of one real part of its data (4 binary32, 8
// binary64), complex or not.
struct Member {
  const char *prog;
  int part;
  bool complex;
  int elem() const { return complex ? 2 * part : part; }
};

// The raw bytes of an array.
template <class T>
std::string bytes(const std::vector<T> &v) {
  return std::string(reinterpret_cast<const char *>(v.data()), v.size() * sizeof(T));
}

// Real values in the member's real type.
inline std::string reals(const Member &m, const std::vector<double> &v) {
  if (m.part == 8) return bytes(v);
  return bytes(std::vector<float>(v.begin(), v.end()));
}

// Elements of the member's type: real parts re, imaginary parts im (zero
// when im is empty; ignored by a real member).
inline std::string elems(const Member &m, const std::vector<double> &re,
                         const std::vector<double> &im = {}) {
  if (!m.complex) return reals(m, re);
  std::vector<double> both;
  for (std::size_t k = 0; k < re.size(); ++k) {
    both.push_back(re[k]);
    both.push_back(im.empty() ? 0.0 : im[k]);
  }
  return reals(m, both);
}

// The n x n identity, column-major.
inline std::vector<double> eye(int n) {
  std::vector<double> e(static_cast<std::size_t>(n) * n, 0.0);
  for (int i = 0; i < n; ++i) e[static_cast<std::size_t>(i) * n + i] = 1;
  return e;
}

// The value field of the member's real type, and a table row.
inline std::string field(double v, int part) {
  return part == 8 ? rt::fmt_ES(v, 25, 17, 3) : rt::fmt_ES(static_cast<float>(v), 16, 9, 2);
}
inline std::string row(long j, double v, int part) {
  return rt::fmt_I(j, 11) + "," + field(v, part) + "\n";
}

// Data sets of a fixture: name suffix and content.
using Files = std::vector<std::pair<std::string, std::string>>;

inline void write_files(const Scratch &sc, const std::string &base, const Files &files) {
  for (const auto &f : files) qt::put(sc.path(base + f.first), f.second);
}

// A relative prefix of exactly 256 characters in folders of 50-character
// names, created in the scratch folder; the fixture's data sets are written
// under it and under it followed by "x" (257 characters), so that a long
// name that were cut, or taken whole, would name existing data sets.
inline std::string long_prefix(const Scratch &sc, const Files &files) {
  std::string p;
  for (int k = 0; k < 5; ++k) {
    p += std::string(50, static_cast<char>('a' + k));
    ::mkdir(sc.path(p).c_str(), 0700);
    p += "/";
  }
  p += "T";  // 5 * 51 + 1 = 256
  write_files(sc, p, files);
  write_files(sc, p + "x", files);
  return p;
}

// Changes a data set of the fixture as a case asks: "rm .S" removes it,
// "cut .S" drops its last byte, "dir .S" puts a folder in its place,
// "full .S" a link to /dev/full, "grow .S" appends 32 bytes.
inline void apply(const Scratch &sc, const std::string &base, const std::string &op) {
  if (op.empty()) return;
  const std::string verb = op.substr(0, op.find(' ')), path = sc.path(base + op.substr(op.find(' ') + 1));
  if (verb == "rm") {
    ::unlink(path.c_str());
  } else if (verb == "cut") {
    const std::string s = qt::slurp(path);
    qt::put(path, s.substr(0, s.size() - 1));
  } else if (verb == "dir") {
    ::unlink(path.c_str());
    ::mkdir(path.c_str(), 0700);
  } else if (verb == "full") {
    ::unlink(path.c_str());
    (void)::symlink("/dev/full", path.c_str());
  } else if (verb == "grow") {
    qt::put(path, qt::slurp(path) + std::string(32, '\0'));
  }
}

// One row of a command-line table: the arguments (qt::words; "LONG" stands
// for a 257-character name whose first 256 characters name the fixture's
// data sets), the change to the fixture, and the expected exit status and
// standard error: for status 0 the whole of it ("%" stands for the program
// as invoked), for a run-time error its first characters.
struct CliRow {
  std::string args, op;
  int status;
  std::string err;
};

}  // namespace chkt

#endif  // CHK_TEST_UTIL_H
