#ifndef QZT_STRAT_H
#define QZT_STRAT_H
#endif
