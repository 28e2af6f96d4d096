// types.h: the type lists of the typed tests over the precisions.
#ifndef QZT_TESTING_TYPES_H
#define QZT_TESTING_TYPES_H

#include <gtest/gtest.h>

#include "q128.h"
#include "qzt/cx.h"

namespace qt {

// The working types of a routine that exists in every precision: real and
// complex binary32, binary64 and binary128, with C the complex element.
template <template <class> class C>
using AllTypesOf = ::testing::Types<float, double, __float128, C<float>, C<double>, C<__float128>>;
using AllTypes = AllTypesOf<qzt::cx>;
// The same with binary128 as crmath's value type crq::q128: the working
// types of the one-sided solvers.
template <template <class> class C>
using SolverTypesOf =
    ::testing::Types<float, double, crq::q128, C<float>, C<double>, C<crq::q128>>;

// Every real format: binary32, binary64, x87 extended and binary128.
using RealTypes = ::testing::Types<float, double, long double, __float128>;

}  // namespace qt

#endif  // QZT_TESTING_TYPES_H
