// dmkhyp: hyperbolic-SVD test-data generator (factor and signature), real binary64.
#include "hyp/mkhyp.h"
#include "qzt/cx.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_hyp::mkhyp<double>();
}
