// cosdrv: one-sided Jacobi SVD / hyperbolic SVD solver, working type osj::cplx<float>.
#include "osdrv.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return osj::osdrv<osj::cplx<float>>("cosdrv");
}
