// zchkhyp: hyperbolic-SVD residual checker in binary128, complex binary64 data.
#include "qzt/cx.h"
#include "rt.h"
#include "tchkpair/chkpair.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tchkpair::chkhyp<qzt::cx<double>>();
}
