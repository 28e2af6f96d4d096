// postx.h: the program body of the sweep-dump post-processors (spostx,
// dpostx, xpostx real; zpostx, wpostx complex).
//
//   postx<T>(letter, usage)   T: the dump element, float, double,
//                             __float128, qzt::cx<double> or
//                             qzt::cx<__float128>; letter: the program's
//                             lower-case precision letter; usage: the usage
//                             label.  Command line "N S" (each argument cut
//                             to 11 characters).  Returns the exit status 0.
//
// For each sweep s = 1..S the dumps <L><NNN>_<ss>.txt (reference) and
// <L><NNN>-<ss>.txt (compared) are read, split into the tangents below the
// diagonal and the symmetric (Hermitian) matrix of the diagonal and upper
// triangle, and one row of measures is written: real "s,maxRE(TAN[H]),
// maxRE(A)", complex "s,maxRE(eTAN[H]),maxRE|eTAN[H]|,maxRE(tan),maxRE(A)".
// The complex members also write the tangent split files <L><NNN>s<ss>.txt
// and <L><NNN>m<ss>.txt (moduli below, quotients above the diagonal).
// A negative N reads the upper-case dumps.  Measures are formed in the work
// precision (binary128; binary64 in spostx) with correctly rounded
// hypotenuses.
//
// Stops, in order: the usage label; "N" (N = 0); "S" (S < 1); per sweep
// "OPEN(1)", "CLOSE(1)", ["OPEN(s)", "CLOSE(s)"], "OPEN(3)", "CLOSE(3)",
// ["OPEN(m)", "CLOSE(m)"].  An order above 999 stops with "OPEN(1)" right
// after the header and a sweep above 99 with "OPEN(1)" when reached: their
// dump names cannot be written in three and two digits, and no file is
// opened in their place.  A short or malformed dump is a run-time error.
#ifndef QZT_TOOLS_POSTX_H
#define QZT_TOOLS_POSTX_H

namespace tools {

template <class T>
int postx(char letter, const char *usage);

}  // namespace tools

#endif  // QZT_TOOLS_POSTX_H
