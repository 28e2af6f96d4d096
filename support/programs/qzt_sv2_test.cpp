// qzt_sv2_test (S|D|C|Z) N [P]: the test of the general 2x2 SVD kernels.
#include "qzt_sv2.h"

int main(int argc, char **argv) { return qzt_sv2_test(argc, argv); }
