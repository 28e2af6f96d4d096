// zosdrv: one-sided Jacobi SVD / hyperbolic SVD solver, working type osj::cplx<double>.
#include "osdrv.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return osj::osdrv<osj::cplx<double>>("zosdrv");
}
