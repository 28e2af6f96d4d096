// dsigdev: singular-value error checker, binary64 reference values.
#include "rt.h"
#include "singular/sigdev.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return chk_singular::sigdev<double>();
}
