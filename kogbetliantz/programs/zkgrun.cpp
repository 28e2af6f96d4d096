// zkgrun: Kogbetliantz-type hyperbolic SVD of a complex binary64 matrix.
#include "rt.h"
#include "zkg.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return zkg::zkgrun();
}
