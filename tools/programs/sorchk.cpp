// sorchk: J-orthogonality defect ||U^T J U - J||_F of a real binary32 factor, in binary128.
#include "orchk.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::orchk<float>("sorchk.exe N M|JPOS FILENAME");
}
