// dorchk: J-orthogonality defect ||U^T J U - J||_F of a real binary64 factor, in binary128.
#include "orchk.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::orchk<double>("dorchk.exe N M|JPOS FILENAME");
}
