// dmkascii: text spectrum generator (N A B), powers of two as binary64 text.
#include "rt.h"
#include "tmkascii/mkascii.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tmkascii::mkascii<double>();
}
