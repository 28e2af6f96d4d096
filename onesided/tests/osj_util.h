// osj_util.h: the shared test support under the names the one-sided solver
// tests use: the scratch folders and the program runner
// (qzt/testing/scratch.h, run.h), and binary128 matrices with a known SVD
// (qzt/testing/matrix.h).
#ifndef OSJ_TEST_UTIL_H
#define OSJ_TEST_UTIL_H

#include "qzt/testing/matrix.h"
#include "qzt/testing/run.h"
#include "qzt/testing/scratch.h"

namespace osjt {

using qt::exists;
using qt::RunResult;
using qt::Scratch;
using qt::slurp;
using qt::words;

using qt::identity;
using qt::Input;
using qt::j_orthogonal;
using qt::known;
using qt::Lcg;
using qt::mul;
using qt::orthogonal;
using qt::QMat;
using qt::qstr;
using qt::quad;
using qt::round_to;
using qt::round_to_cplx;
using qt::transpose;
using qt::usw;

}  // namespace osjt

#endif  // OSJ_TEST_UTIL_H
