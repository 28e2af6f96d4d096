#ifndef QZT_SYS_H
#define QZT_SYS_H
#endif
