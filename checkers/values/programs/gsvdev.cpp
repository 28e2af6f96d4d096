// gsvdev: value-list error checker of the GSVD values, real binary64 data.
#include "rt.h"
#include "values/valdev.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return chk_values::gsvdev();
}
