// lapgprobe: probe of LAPACK's GSVD iteration on a generated pair.
#include "rt.h"
#include "tlapg/lapgprobe.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tlapg::lapgprobe();
}
