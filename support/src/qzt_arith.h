#ifndef QZT_ARITH_H
#define QZT_ARITH_H
#endif
