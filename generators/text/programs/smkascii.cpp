// smkascii: text spectrum generator (N A B), powers of two as binary32 text.
#include "rt.h"
#include "text/mkascii.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return gen_text::mkascii<float>();
}
