// dxcmpsv: relative errors of binary64 singular values against binary128 references.
#include "cmpsv.h"
#include "rt.h"

int main(int argc, char **argv) {
  rt::init(argc, argv);
  return tools::cmpsv();
}
