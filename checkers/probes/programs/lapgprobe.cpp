// lapgprobe: probe of LAPACK's GSVD iteration on a generated pair.
#include "rt.h"
#include "probes/lapgprobe.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return probe_lapg::lapgprobe();
}
