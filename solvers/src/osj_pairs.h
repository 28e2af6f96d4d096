// osj_pairs.h: the column and column-pair routines of the one-sided solvers.
#ifndef OSJ_PAIRS_H
#define OSJ_PAIRS_H

#include "gram.h"
#include "inisx.h"
#include "ljt2.h"
#include "nrmf.h"
#include "nsort.h"
#include "prcyc.h"
#include "rtt.h"
#include "scalg.h"
#include "sdp.h"
#include "track.h"
#include "trnsf.h"
#include "truti.h"

#endif  // OSJ_PAIRS_H
