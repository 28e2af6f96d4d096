// mkfixed: the spectrum lists 108-2.txt ... 108-108.txt of the skew-symmetric
// generators, see mkfixed.h.
#include "mkfixed.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return skw::mkfixed();
}
