#ifndef QZT_KERNELS_H
#define QZT_KERNELS_H
#endif
