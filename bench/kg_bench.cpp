// kg_bench: runs the program zkgrun on random complex matrices in a scratch
// folder and prints, per run, the steps, the time, the shares of the step
// builds and the step transformations, and the bytes of the step logs
// (deleted afterwards); as a reference, LAPACK's ZGESVD (OpenBLAS, serial,
// 64-bit indices, with both singular-vector matrices) on the J = I matrix.
// Orders 100 and 200 with J = I and with half the signs negative; the
// selection ID_NCP = 3, whose cost grows with the fourth power of N per
// step, at N = 40 only.  Usage: kg_bench [R] (default 2): the ZGESVD time
// is the best of R calls.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using zd = std::complex<double>;
using i64 = std::int64_t;

extern "C" void zgesvd_(const char *, const char *, const i64 *, const i64 *, zd *, const i64 *,
                        double *, zd *, const i64 *, zd *, const i64 *, zd *, const i64 *,
                        double *, i64 *, std::size_t, std::size_t);

namespace {

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Entries uniform on [-1, 1) in both parts, from a fixed 64-bit LCG.
std::vector<zd> random_y(int n, std::uint64_t seed) {
  std::vector<zd> y(static_cast<std::size_t>(n) * n);
  std::uint64_t x = seed;
  auto uni = [&x] {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(x >> 11) * 0x1p-52 - 1;
  };
  for (zd &v : y) {
    const double re = uni();
    v = {re, uni()};
  }
  return y;
}

template <class T>
void write(const std::string &path, const std::vector<T> &a) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char *>(a.data()), static_cast<std::streamsize>(a.size() * sizeof(T)));
}

// Bytes of the step logs in dir; the logs are deleted.
long long take_logs(const std::string &dir) {
  long long bytes = 0;
  DIR *d = ::opendir(dir.c_str());
  if (d == nullptr) return 0;
  while (dirent *e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.rfind("ZSTEP_BUILD.", 0) != 0) continue;
    const std::string p = dir + "/" + name;
    struct stat sb;
    if (::stat(p.c_str(), &sb) == 0) bytes += sb.st_size;
    ::unlink(p.c_str());
  }
  ::closedir(d);
  return bytes;
}

struct Run {
  long long steps = -1;
  double secs = 0, build = 0, transf = 0;
  long long log_bytes = 0, pair_lines = 0;
  std::string status;
};

Run run_zkgrun(const std::string &exe, const std::string &dir, int n, const std::vector<i64> &j,
               const std::string &opts) {
  write(dir + "/b.Y", random_y(n, 20261217 + static_cast<std::uint64_t>(n)));
  write(dir + "/b.J", j);
  const std::string cmd = "cd '" + dir + "' && '" + exe + "' b " + std::to_string(n) + opts +
                          " >'" + dir + "/out.txt' 2>'" + dir + "/err.txt'";
  Run r;
  if (std::system(cmd.c_str()) != 0) r.status = "exit status not 0";
  std::ifstream out(dir + "/out.txt"), err(dir + "/err.txt");
  for (std::string l; std::getline(out, l);)
    if (l.rfind("Executed ", 0) == 0) {
      r.steps = std::atoll(l.substr(9, 11).c_str());
      r.secs = std::atof(l.substr(51, 13).c_str());
    }
  for (std::string l; std::getline(err, l);) {
    if (l.rfind("ERROR ", 0) == 0) {
      r.status = l;
      r.secs = std::atof(l.substr(24, 13).c_str());
    }
    if (l.size() > 110 && l[0] == ' ') {  // a step line
      r.build += std::atof(l.substr(24, 12).c_str());
      r.transf += std::atof(l.substr(37, 12).c_str());
    }
  }
  r.log_bytes = take_logs(dir);
  r.pair_lines = r.log_bytes / 74;
  return r;
}

double time_zgesvd(const std::vector<zd> &y0, int n, int reps) {
  const i64 nn = n, lw = 64 * static_cast<i64>(n);
  std::vector<zd> u(y0.size()), vt(y0.size()), work(static_cast<std::size_t>(lw));
  std::vector<double> s(n), rw(5 * static_cast<std::size_t>(n));
  double best = 1e300;
  for (int k = 0; k < reps; ++k) {
    std::vector<zd> a = y0;
    i64 info = 0;
    const double t0 = now();
    zgesvd_("A", "A", &nn, &nn, a.data(), &nn, s.data(), u.data(), &nn, vt.data(), &nn,
            work.data(), &lw, rw.data(), &info, 1, 1);
    const double t = now() - t0;
    if (info != 0) std::fprintf(stderr, "ZGESVD info %lld\n", static_cast<long long>(info));
    if (t < best) best = t;
  }
  return best;
}

}  // namespace

int main(int argc, char **argv) {
  const int reps = argc > 1 ? std::atoi(argv[1]) : 2;
  std::string exe = argv[0];
  exe = exe.substr(0, exe.rfind('/') + 1) + "zkgrun";
  if (exe[0] != '/') {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd) != nullptr) exe = std::string(cwd) + "/" + exe;
  }
  const char *tmp = std::getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/kg_bench_XXXXXX";
  std::vector<char> b(templ.begin(), templ.end());
  b.push_back('\0');
  if (::mkdtemp(b.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = b.data();

  std::printf("%-5s %-6s %-7s %7s %10s %7s %7s %12s %12s %10s %9s\n", "N", "J", "ID_NCP",
              "steps", "time s", "build", "transf", "log bytes", "bytes/step", "ZGESVD s",
              "ratio");
  struct Case {
    int n;
    bool half;
    int ncp;
  };
  for (const Case &c : {Case{100, false, 2}, Case{100, true, 2}, Case{200, false, 2},
                        Case{200, true, 2}, Case{40, false, 2}, Case{40, false, 3},
                        Case{40, true, 2}, Case{40, true, 3}}) {
    std::vector<i64> j(c.n, 1);
    if (c.half)
      for (int i = 1; i < c.n; i += 2) j[i] = -1;
    const Run r = run_zkgrun(exe, dir, c.n, j, " 0 " + std::to_string(c.ncp));
    const double tot = r.build + r.transf;
    std::printf("%-5d %-6s %-7d %7lld %10.3f %6.1f%% %6.1f%% %12lld %12.0f", c.n,
                c.half ? "half-" : "I", c.ncp, r.steps, r.secs,
                tot > 0 ? 100 * r.build / tot : 0.0, tot > 0 ? 100 * r.transf / tot : 0.0,
                r.log_bytes, r.steps > 0 ? static_cast<double>(r.log_bytes) / r.steps : 0.0);
    if (!c.half && c.ncp == 2) {
      const double tl = time_zgesvd(random_y(c.n, 20261217 + static_cast<std::uint64_t>(c.n)),
                                    c.n, reps);
      std::printf(" %10.4f %9.1f", tl, r.secs / tl);
    }
    std::printf("%s%s\n", r.status.empty() ? "" : "  ", r.status.c_str());
    std::fflush(stdout);
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
  return 0;
}
