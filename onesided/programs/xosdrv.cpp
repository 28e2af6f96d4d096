// xosdrv: one-sided Jacobi SVD / hyperbolic SVD solver, working type crq::q128.
#include "osdrv.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return osj::osdrv<crq::q128>("xosdrv");
}
