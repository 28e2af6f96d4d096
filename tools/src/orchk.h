// orchk.h: the program body of the J-orthogonality checkers: orchk<T>,
// T = double (dorchk), float (sorchk), qzt::cx<double> (zorchk) or
// qzt::cx<float> (corchk); usage is the program's usage line
// ("dorchk.exe N M|JPOS FILENAME" ...).
//
// Command line "N K FILENAME".  K >= N: the factor U has M = K rows and
// J = I; 0 <= K < N: M = N and JPOS = K; K = -1: M = N and JPOS is read
// from the sign vector data set named after FILENAME (its name without the
// last two characters, followed by "J": X.YV gives X.J, X.Y gives XJ, a name
// of one or two characters gives J), which must be [+1 ... +1 -1 ... -1].
// Reads U (M x N of T) from FILENAME, and prints ||U^T J_M U - J_N||_F
// (U^H for complex data), J_M with JPOS leading +1, J_N with min(JPOS, N),
// formed in binary128: C = -J_N, then C += Y X with Y = U^T (U^H) and
// X = J_M U by one call of XMMMSQ (WMMMSQ), then folded column by column
// from +0 by cr_hypotq (a complex entry's modulus first); the line is the
// measure rounded once to the real type of T, ES25.17E3 (binary64) or
// ES16.9E2 (binary32), flushed.  Returns the exit status 0.
//
// Stops, in order: the usage line; "N" (N < 1); "JPOS" (K < -1); "OPEN"
// (also a blank FILENAME, or one longer than 256 characters), "READ" (also
// a short file), "CLOSE"; with K = -1 "OPEN(J)", "READ(J)" (also a short
// vector), "CLOSE(J)", "J not [+I,-I]".  A malformed number is run-time
// error 2 (4 out of range), an array that cannot be allocated run-time
// error 6.
#ifndef QZT_TOOLS_ORCHK_H
#define QZT_TOOLS_ORCHK_H

#include <string>

namespace tools {

template <class T>
int orchk(const char *usage);

// The name of the sign vector data set of the factor `name` (without
// trailing blanks); an empty name stops with "FILENAME".
std::string sign_set_name(const std::string &name);

}  // namespace tools

#endif  // QZT_TOOLS_ORCHK_H
