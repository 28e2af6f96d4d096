// smksing: SVD test-data generator, real binary32.
#include "svd/mksing.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_svd::mksing<float>();
}
