/* qzt_strat.h: the public header lives in support/include; this name is kept for
   references to support/src. */
#include "../include/qzt_strat.h"
