// Internal helpers of the correctly rounded functions, all pieces at once:
// the inline fast paths and bit helpers (crmath_inline.hpp), IEEE flags
// (cr_flags.hpp), 256-bit integers (cr_wide.hpp), and the formats with
// rounding, packing and unpacking (cr_round.hpp).
#ifndef CR_INTERNAL_HPP
#define CR_INTERNAL_HPP

#include "crmath_inline.hpp"
#include "cr_flags.hpp"
#include "cr_wide.hpp"
#include "cr_round.hpp"

#endif
