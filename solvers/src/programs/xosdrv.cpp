// xosdrv: one-sided Jacobi SVD / hyperbolic SVD solver, working type __float128.
#include "osdrv.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return osj::osdrv<__float128>("xosdrv");
}
