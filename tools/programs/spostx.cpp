// spostx: sweep-by-sweep comparison of two-sided eigensolver dumps, real binary32.
#include "postx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::postx<float>('s', "spostx.exe N S");
}
