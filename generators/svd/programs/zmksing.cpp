// zmksing: SVD test-data generator, complex binary64.
#include "tmksing/mksing.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tmksing::mksing<qzt::cx<double>>();
}
