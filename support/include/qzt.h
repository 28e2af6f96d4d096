/* qzt.h: the support library's public header (C linkage).
   The 2x2 kernels, pivot strategies, accurate arithmetic, positioned I/O,
   tar and BMP writers, lock, timer and helpers. */
#ifndef QZT_H
#define QZT_H

#include "qzt_kernels.h" /* 2x2 rotation, eigen, hyperbolic and SVD kernels */
#include "qzt_arith.h"   /* determinant, complex fma and products, norm, pairs */
#include "qzt_strat.h"   /* Jacobi pivot strategies */
#include "qzt_sys.h"     /* file I/O, tar, BMP, helpers, lock, timer, random */

#endif /* QZT_H */
