// cmpsv.h: the program body of the singular-value error table dxcmpsv.
//
// Command line "N FN" (usage: argument 0 followed by " N FN").  Reads N
// binary128 reference values SX from FN.SX (through XBRD1) and N binary64
// values SY from FN.SY, and prints the header line, for j = 1..N the
// relative error r(j) = |SX(j) - SY(j)| / SX(j) (binary128, one operation at
// a time, divided by the signed reference) rounded to binary64, and the
// line of the largest error (index -j, 0 when no error is positive);
// standard output is flushed after every line.  A zero difference over a
// zero reference gives 0 (never 0/0), and the first NaN error is the
// maximum.  Returns the exit status 0.
//
// Stops, in order: the usage line, "N" (N < 1); "OPEN(SX)" also for an FN
// longer than 256 characters; "READ(SX)" (also a short data set),
// "CLOSE(SX)", then the same for SY.  A malformed N is run-time error 2 (4
// out of range), an array that cannot be allocated run-time error 6.
#ifndef QZT_TOOLS_CMPSV_H
#define QZT_TOOLS_CMPSV_H

namespace tools {

int cmpsv();

}  // namespace tools

#endif  // QZT_TOOLS_CMPSV_H
