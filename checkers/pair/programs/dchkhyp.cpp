// dchkhyp: hyperbolic-SVD residual checker in binary128, real binary64 data.
#include "qzt/cx.h"
#include "rt.h"
#include "pair/chkpair.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return chk_pair::chkhyp<double>();
}
