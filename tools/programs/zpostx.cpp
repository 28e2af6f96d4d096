// zpostx: sweep-by-sweep comparison of two-sided eigensolver dumps, complex binary64.
#include "postx.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::postx<qzt::cx<double>>('z', "zpostx.exe N S");
}
