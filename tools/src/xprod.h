// xprod.h: the program body of the Gram builders from a named data set
// (dxprod, zwprod).
//
//   xprod<T>(usage)   T: double or qzt::cx<double>.  Command line "N FN":
//                     reads FN.Y (N x N elements of T), forms A = gram(Y)
//                     exactly as drandsm / zrandhm do, writes FN.A.  Returns
//                     the exit status 0.
//
// Stops, in order: the usage label for an argument count other than two;
// "N <= 0"; "FN" for a blank prefix or one longer than 256 characters
// (trailing blanks aside); "BFOPEN(Y)", "READ(Y)" (also a short FN.Y),
// "CLOSE(Y)"; "BFOPEN(A)", "WRITE(A)", "CLOSE(A)".  FN.A is opened only
// after FN.Y has been read.
#ifndef QZT_TOOLS_XPROD_H
#define QZT_TOOLS_XPROD_H

namespace tools {

template <class T>
int xprod(const char *usage);

}  // namespace tools

#endif  // QZT_TOOLS_XPROD_H
