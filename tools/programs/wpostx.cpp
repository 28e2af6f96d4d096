// wpostx: sweep-by-sweep comparison of two-sided eigensolver dumps, complex binary128.
#include "postx.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::postx<qzt::cx<__float128>>('w', "wpostx.exe N S");
}
