// smksing: SVD test-data generator, real binary32.
#include "tmksing/mksing.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tmksing::mksing<float>();
}
