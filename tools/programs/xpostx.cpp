// xpostx: sweep-by-sweep comparison of two-sided eigensolver dumps, real binary128.
#include "postx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::postx<__float128>('x', "xpostx.exe N S");
}
