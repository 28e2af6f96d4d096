// builds_bench: an older build's programs beside this build's on the same
// inputs, one run each, old and new alternately: the SVD road at order n
// (dmksing, lapjprobe, dosdrv and the four checkers dchksing, dsvcmp,
// dorchk, dunichk on their outputs) and the two-sided solvers ztsdrv (a
// Hermitian matrix from zmkeig) and xtsdrv (a binary128 Gram matrix from
// xrandsm) at order nt.  Prints each program's seconds, old and new, and
// their ratio, and the whole road's.  Each program's outputs are the same
// bytes from both builds; the checkers read the decompositions' outputs,
// and the two-sided solvers run on fresh copies of their input.
// Usage: builds_bench OLD_BIN [n [nt]]  (defaults 1000 and 300)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_util.h"

namespace {

struct Pair {
  double old_s = 0, new_s = 0;
};

void row(const std::string &what, const Pair &p) {
  std::printf("%-40s %10.2f %10.2f %8.2f\n", what.c_str(), p.old_s, p.new_s, p.new_s / p.old_s);
}

int sh(const std::string &cmd) { return std::system(cmd.c_str()); }

}  // namespace

int main(int argc, char **argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: builds_bench OLD_BIN [n [nt]]\n");
    return 1;
  }
  const std::string old_bin = bench::program_dir((std::string(argv[1]) + "/x").c_str());
  const std::string new_bin = bench::program_dir(argv[0]);
  const long long n = argc > 2 ? std::atoll(argv[2]) : 1000, nt = argc > 3 ? std::atoll(argv[3]) : 300;
  if (n < 2 || nt < 2) {
    std::fprintf(stderr, "usage: builds_bench OLD_BIN [n >= 2 [nt >= 2]]\n");
    return 1;
  }
  const std::string dir = bench::scratch_dir("builds_bench");
  if (dir.empty()) return 1;
  const std::string ns = std::to_string(n), nts = std::to_string(nt);
  const std::string in = "cd '" + dir + "' && ";

  std::printf("old: %s\nnew: %s\n", old_bin.c_str(), new_bin.c_str());
  std::printf("%-40s %10s %10s %8s\n", "program", "old s", "new s", "ratio");
  // One program, old then new, in the scratch folder; `prep` (a shell
  // command) runs before each; `quiet` discards standard error (traces).
  auto both = [&](const std::string &prog, const std::string &args, const std::string &prep,
                  bool quiet = false) {
    Pair p;
    const std::string run_args = quiet ? args + " 2>/dev/null" : args;
    if (!prep.empty()) sh(in + prep);
    p.old_s = bench::run_seconds(dir, old_bin + "/" + prog, run_args);
    if (!prep.empty()) sh(in + prep);
    p.new_s = bench::run_seconds(dir, new_bin + "/" + prog, run_args);
    row(prog + " " + args, p);
    return p;
  };
  Pair road;
  auto add = [&road](const Pair &p) {
    road.old_s += p.old_s;
    road.new_s += p.new_s;
  };
  // Generation and decomposition: the same programs' work in both builds;
  // the old build's outputs are kept as the checkers' inputs.
  add(both("dmksing", "1 1 " + ns + " " + ns + " T 0 1", ""));
  add(both("lapjprobe", ns + " " + ns + " T", ""));
  sh(in + "cp T.G T.Y");
  add(both("dosdrv", ns + " " + ns + " " + ns + " 0 T", "", true));
  const Pair chk = both("dchksing", ns + " " + ns + " T.G T.UL T.SL T.VL", "");
  const Pair svc = both("dsvcmp", ns + " " + ns + " T", "");
  const Pair orc = both("dorchk", ns + " " + ns + " T.YU", "");
  const Pair uni = both("dunichk", "T.YU " + ns + " " + ns, "");
  add(chk), add(svc), add(orc), add(uni);
  row("SVD road", road);

  sh(in + "'" + old_bin + "/zmkeig' 2 1 " + nts + " Z 0 1 >/dev/null 2>&1 && cp Z.A Z0.A");
  both("ztsdrv", nts + " " + nts + " 0 Z", "cp Z0.A Z.A", true);
  sh(in + "'" + old_bin + "/xrandsm' " + nts + " 1 2 >/dev/null 2>&1 && cp " + nts + ".AX X0.AX");
  both("xtsdrv", nts + " " + nts + " 0 " + nts + "", "cp X0.AX " + nts + ".AX", true);
  bench::remove_dir(dir);
  return 0;
}
