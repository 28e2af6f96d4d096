// mkfixed: the fixed-size spectrum lists of the skew-symmetric generators.
// Takes no arguments (any given are ignored) and writes, in the current
// folder, the 54 text files 108-K.txt for K = 2, 4, ..., 108, each replacing
// a file of that name: K/2 lines holding 2^0, 2^-1, ..., 2^-(K/2-1), then
// 108 - K lines holding 0, every value in ES25.17E3 on a line of its own.
// A skew generator's spectrum reader turns every nonzero line into a pair
// (x, -x), so 108-K.txt gives 108 values of which exactly K are nonzero.
// Counts are 32-bit integers.  Each file is flushed after every line; a file
// that cannot be opened, written or closed is a run-time error, and the
// lists written before it stay in place.
#ifndef SKW_MKFIXED_H
#define SKW_MKFIXED_H

namespace skw {

int mkfixed();

}  // namespace skw

#endif  // SKW_MKFIXED_H
