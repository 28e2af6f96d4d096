// dpostx: sweep-by-sweep comparison of two-sided eigensolver dumps, real binary64.
#include "postx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::postx<double>('d', "dpostx.exe N S");
}
