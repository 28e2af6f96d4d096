// cchksing: SVD residual checker in binary128, complex binary32 data.
#include "svd/chksing.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return chk_svd::chksing<qzt::cx<float>>();
}
