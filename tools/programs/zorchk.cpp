// zorchk: J-orthogonality defect ||U^H J U - J||_F of a complex binary64 factor, in binary128.
#include "orchk.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::orchk<qzt::cx<double>>("zorchk.exe N M|JPOS FILENAME");
}
