// bench_util.h: helpers of the benchmark programs: the wall clock, a
// digest of a result's bytes (the same inputs must give the same digest in
// every build type and after every speed-up), and the scratch folder and
// timed runs of the benchmarks that run the suite's programs.
#ifndef QZT_BENCH_UTIL_H
#define QZT_BENCH_UTIL_H

#include <stdlib.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// FNV-1a hash of the bytes of v.
template <class T>
unsigned long long digest(const std::vector<T> &v) {
  unsigned long long h = 1469598103934665603ULL;
  const unsigned char *p = reinterpret_cast<const unsigned char *>(v.data());
  for (std::size_t i = 0; i < v.size() * sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ULL;
  return h;
}

// The order n of a benchmark: the first argument, 500 when there is none;
// below 2 prints the usage line and returns 0.
inline long long order(int argc, char **argv, const char *prog) {
  const long long n = argc > 1 ? std::atoll(argv[1]) : 500;
  if (n >= 2) return n;
  std::fprintf(stderr, "usage: %s [n >= 2]\n", prog);
  return 0;
}

// The folder of the program named by argv0, as an absolute path (the runs
// start in a scratch folder).
inline std::string program_dir(const char *argv0) {
  std::string dir = argv0;
  dir = dir.rfind('/') == std::string::npos ? "." : dir.substr(0, dir.rfind('/'));
  if (char *abs = ::realpath(dir.c_str(), nullptr)) {
    dir = abs;
    std::free(abs);
  }
  return dir;
}

// A new folder $TMPDIR/<tag>_XXXXXX (/tmp without TMPDIR); "" when it
// cannot be made.
inline std::string scratch_dir(const char *tag) {
  const char *tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + tag + "_XXXXXX";
  std::vector<char> t(tmpl.begin(), tmpl.end());
  t.push_back('\0');
  return ::mkdtemp(t.data()) == nullptr ? std::string() : std::string(t.data());
}

// Removes a folder made by scratch_dir with everything in it.
inline void remove_dir(const std::string &dir) {
  if (!dir.empty()) (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// Seconds of one run of the program `exe` (a path) with the argument text
// `args` in the folder `dir`, standard output discarded; a failed run is
// reported on standard output.
inline double run_seconds(const std::string &dir, const std::string &exe, const std::string &args) {
  const std::string cmd = "cd '" + dir + "' && '" + exe + "' " + args + " >/dev/null";
  const double t0 = now();
  if (std::system(cmd.c_str()) != 0) std::printf("%s %s failed\n", exe.c_str(), args.c_str());
  return now() - t0;
}

}  // namespace bench

#endif  // QZT_BENCH_UTIL_H
