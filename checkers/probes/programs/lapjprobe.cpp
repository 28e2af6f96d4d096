// lapjprobe: probe of LAPACK's one-sided Jacobi SVD, real binary64.
#include "probes/lapjprobe.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return probe_lapj::lapjprobe();
}
