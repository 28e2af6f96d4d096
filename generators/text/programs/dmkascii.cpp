// dmkascii: text spectrum generator (N A B), powers of two as binary64 text.
#include "rt.h"
#include "text/mkascii.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_text::mkascii<double>();
}
