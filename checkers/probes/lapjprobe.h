// lapjprobe: LAPACK's one-sided Jacobi SVD DGESVJ on FILE.G (M x N binary64),
// timed; one comma-separated result line; FILE.SL (the singular values
// SCALE * SVA in binary128), FILE.VL (V, N x N) and FILE.UL (the left
// singular vectors, M x N).  Command line M N FN (FN at most 256
// characters; a longer one stops with the usage line).
#ifndef TLAPJ_LAPJPROBE_H
#define TLAPJ_LAPJPROBE_H

#include <string>

namespace probe_lapj {

int lapjprobe();

// WORK(2..4) printed as integers: the value truncated toward zero, right-
// aligned in w characters; w asterisks for a NaN or a value beyond the
// 64-bit integers (and, as for every number, one that does not fit).
std::string count_field(double v, int w);

}  // namespace probe_lapj

#endif  // TLAPJ_LAPJPROBE_H
