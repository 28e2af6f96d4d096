// corchk: J-orthogonality defect ||U^H J U - J||_F of a complex binary32 factor, in binary128.
#include "orchk.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::orchk<qzt::cx<float>>("corchk.exe N M|JPOS FILENAME");
}
