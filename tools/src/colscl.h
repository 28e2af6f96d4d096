// colscl.h: the program body of the column scalers: colscl<T>, T = double
// (dxcolscl) or qzt::cx<double> (zwcolscl).
//
// Command line "M N J L U FN" (usage: argument 0 followed by
// " M N J L U FN").  Reads Y (M x N of T) from FN.Y, scales column j
// (1-based) by 2^(L + U (j-1)) in binary128 (both parts of a complex entry),
// writes the result to FN.YX (binary128 elements, through XBWR1 / WBWR1 with
// the count M N) and its rounding to binary64 to FN.X.  J (0 <= J <= N) is
// checked and has no other effect.  Nothing goes to standard output.
// Returns the exit status 0.
//
// The exponent L + U (j-1) is formed exactly in 64 bits and clamped to
// +-40000 before the scaling: beyond that every nonzero finite binary128
// value overflows or vanishes anyway, so no result changes.
//
// Stops, in order: the usage line; "M" (M < 1); "N" (N < 1, N > M, or
// M N above 2147483647, the largest count of the writers); "J"; "OPEN(Y)"
// also for an FN longer than 256 characters; "READ(Y)" (also a short
// FN.Y), "CLOSE(Y)"; "OPEN(YX)", "WRITE(YX)", "CLOSE(YX)"; "OPEN(X)",
// "WRITE(X)", "CLOSE(X)".  No output is opened before FN.Y has been read.
// A malformed number is run-time error 2 (4 out of range), an array that
// cannot be allocated run-time error 6.
#ifndef QZT_TOOLS_COLSCL_H
#define QZT_TOOLS_COLSCL_H

namespace tools {

template <class T>
int colscl();

}  // namespace tools

#endif  // QZT_TOOLS_COLSCL_H
