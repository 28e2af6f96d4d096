// sosdrv: one-sided Jacobi SVD / hyperbolic SVD solver, working type float.
#include "osdrv.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return osj::osdrv<float>("sosdrv");
}
