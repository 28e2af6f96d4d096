// crmath_lanes.hpp: correctly rounded hypotenuses of four binary64 or eight
// binary32 operand pairs at once (AVX2), for callers that take many of them
// in a row, such as the recursive 2-norm.  Each function returns the mask
// of the lanes it decides (all bits set); such a lane of R holds exactly
// cr_hypot's (cr_hypotf's) result.  A lane it leaves (a special, subnormal
// or top-binade larger operand, a subnormal smaller binary64 operand, a
// result next to a rounding boundary) is for the caller to pass to the
// scalar function.  The lanes left compute on stand-in operands, so no lane
// raises divide-by-zero, invalid, overflow or underflow; inexact may be
// raised, also for an exact result (the scalar functions keep it clear).
//
// The binary64 lanes follow cr_hypot's rounding step (crmath_inline.hpp,
// hypot_d_round on the operands scaled to [1, 2)); the binary32 lanes follow
// cr_hypotf: the sum of the exact squares in binary64, its square root, and
// the rounding to binary32 unless the binary64 root lies next to a binary32
// midpoint.
#ifndef CRMATH_LANES_HPP
#define CRMATH_LANES_HPP

#include <immintrin.h>

namespace crm {

static inline __m256d hypot_d4(__m256d x, __m256d y, __m256d &r) {
  const __m256i absm = _mm256_set1_epi64x(0x7fffffffffffffffLL);
  const __m256i fm = _mm256_set1_epi64x((1LL << 52) - 1);
  const __m256i ax = _mm256_and_si256(_mm256_castpd_si256(x), absm);
  const __m256i ay = _mm256_and_si256(_mm256_castpd_si256(y), absm);
  const __m256i swap = _mm256_cmpgt_epi64(ay, ax);
  const __m256i bx = _mm256_blendv_epi8(ax, ay, swap), by = _mm256_blendv_epi8(ay, ax, swap);
  const __m256i ex = _mm256_srli_epi64(bx, 52), ey = _mm256_srli_epi64(by, 52);
  const __m256i zero = _mm256_setzero_si256();
  // Decided: 1 <= e(x) <= 0x7fd and y zero or normal (every NaN and
  // infinity has the larger exponent field 0x7ff).
  const __m256i yzero = _mm256_cmpeq_epi64(by, zero);
  __m256i ok = _mm256_andnot_si256(_mm256_cmpeq_epi64(ex, zero),
                                   _mm256_cmpgt_epi64(_mm256_set1_epi64x(0x7fe), ex));
  ok = _mm256_and_si256(ok, _mm256_or_si256(yzero, _mm256_cmpgt_epi64(ey, zero)));
  const __m256i d = _mm256_sub_epi64(ex, ey);
  // |x| alone: y zero, or (y/x)^2 < 2^-58.
  const __m256i alone = _mm256_or_si256(yzero, _mm256_cmpgt_epi64(d, _mm256_set1_epi64x(30)));
  const __m256i work = _mm256_andnot_si256(alone, ok);
  // X = |x| / 2^(ex-1023) in [1, 2), Y divided alike; stand-ins 1.5, 1.
  const __m256i one_bits = _mm256_set1_epi64x(1023LL << 52);
  __m256i xb = _mm256_or_si256(one_bits, _mm256_and_si256(bx, fm));
  __m256i yb = _mm256_or_si256(_mm256_slli_epi64(_mm256_sub_epi64(_mm256_set1_epi64x(1023), d), 52),
                               _mm256_and_si256(by, fm));
  xb = _mm256_blendv_epi8(_mm256_set1_epi64x(0x3ff8000000000000LL), xb, work);
  yb = _mm256_blendv_epi8(one_bits, yb, work);
  const __m256d X = _mm256_castsi256_pd(xb), Y = _mm256_castsi256_pd(yb);
  const __m256d hx = _mm256_mul_pd(X, X), lx = _mm256_fmsub_pd(X, X, hx);
  const __m256d hy = _mm256_mul_pd(Y, Y), ly = _mm256_fmsub_pd(Y, Y, hy);
  const __m256d S = _mm256_add_pd(hx, hy), t = _mm256_sub_pd(hy, _mm256_sub_pd(S, hx));
  const __m256d lo = _mm256_add_pd(_mm256_add_pd(lx, ly), t);
  const __m256d h = _mm256_sqrt_pd(S);
  const __m256d e = _mm256_add_pd(_mm256_fnmadd_pd(h, h, S), lo);
  const __m256d two = _mm256_set1_pd(2.0);
  const __m256d ulp = _mm256_blendv_pd(_mm256_set1_pd(0x1p-51), _mm256_set1_pd(0x1p-52),
                                       _mm256_cmp_pd(h, two, _CMP_LT_OQ));
  const __m256d hu = _mm256_mul_pd(h, ulp), q = _mm256_mul_pd(_mm256_set1_pd(0.25), _mm256_mul_pd(ulp, ulp));
  const __m256d up = _mm256_sub_pd(e, _mm256_add_pd(hu, q)), down = _mm256_sub_pd(e, _mm256_sub_pd(q, hu));
  const __m256d sgn = _mm256_set1_pd(-0.0), B = _mm256_set1_pd(0x1p-98);
  const __m256d amb = _mm256_or_pd(
      _mm256_or_pd(_mm256_cmp_pd(_mm256_andnot_pd(sgn, up), B, _CMP_LE_OQ),
                   _mm256_cmp_pd(_mm256_andnot_pd(sgn, down), B, _CMP_LE_OQ)),
      _mm256_cmp_pd(h, two, _CMP_EQ_OQ));
  // A step to a neighbour: up > 0 adds one unit in the last place, down < 0
  // takes one off (on the encoding).
  __m256i hr = _mm256_castpd_si256(h);
  hr = _mm256_sub_epi64(hr, _mm256_castpd_si256(_mm256_cmp_pd(up, _mm256_setzero_pd(), _CMP_GT_OQ)));
  hr = _mm256_add_epi64(hr, _mm256_castpd_si256(_mm256_cmp_pd(down, _mm256_setzero_pd(), _CMP_LT_OQ)));
  // Back to the scale of |x| (exact: the result is normal, below 2^1023.5);
  // the stand-in lanes multiply by 1.
  const __m256i pw = _mm256_blendv_epi8(one_bits, _mm256_slli_epi64(ex, 52), work);
  const __m256d res = _mm256_mul_pd(_mm256_castsi256_pd(hr), _mm256_castsi256_pd(pw));
  r = _mm256_blendv_pd(res, _mm256_castsi256_pd(bx), _mm256_castsi256_pd(alone));
  return _mm256_andnot_pd(_mm256_and_pd(amb, _mm256_castsi256_pd(work)), _mm256_castsi256_pd(ok));
}

// Four binary32 pairs, widened to binary64.
static inline __m128 hypot_f4(__m128 x, __m128 y, __m128 &r) {
  const __m128i absm = _mm_set1_epi32(0x7fffffff);
  const __m128i ax = _mm_and_si128(_mm_castps_si128(x), absm);
  const __m128i ay = _mm_and_si128(_mm_castps_si128(y), absm);
  const __m128i bx = _mm_max_epi32(ax, ay), by = _mm_min_epi32(ax, ay);
  const __m128i ex = _mm_srli_epi32(bx, 23);
  const __m128i ok = _mm_andnot_si128(_mm_cmpeq_epi32(ex, _mm_setzero_si128()),
                                      _mm_cmplt_epi32(ex, _mm_set1_epi32(0xfe)));
  // Stand-ins 1, 1 in the lanes left.
  const __m128i onef = _mm_set1_epi32(0x3f800000);
  const __m128 X = _mm_castsi128_ps(_mm_blendv_epi8(onef, bx, ok));
  const __m128 Y = _mm_castsi128_ps(_mm_blendv_epi8(onef, by, ok));
  const __m256d Xd = _mm256_cvtps_pd(X), Yd = _mm256_cvtps_pd(Y);
  const __m256d h = _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(Xd, Xd), _mm256_mul_pd(Yd, Yd)));
  // The low 29 bits of the binary64 root, rounded to binary32, lie next to
  // the midpoint 2^28 in 9 cases out of 2^29: left to the scalar function.
  const __m256i low = _mm256_and_si256(_mm256_castpd_si256(h), _mm256_set1_epi64x(0x1fffffff));
  const __m256i near = _mm256_cmpgt_epi64(_mm256_set1_epi64x(9),
                                          _mm256_sub_epi64(low, _mm256_set1_epi64x(0x0ffffffc)));
  const __m256i nonneg = _mm256_cmpgt_epi64(low, _mm256_set1_epi64x(0x0ffffffb));
  const __m256i amb64 = _mm256_and_si256(near, nonneg);
  // The 64-bit masks to 32-bit lanes.
  const __m256i packed = _mm256_permutevar8x32_epi32(amb64, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
  const __m128i amb = _mm256_castsi256_si128(packed);
  r = _mm256_cvtpd_ps(h);
  return _mm_castsi128_ps(_mm_andnot_si128(amb, ok));
}

}  // namespace crm

#endif  // CRMATH_LANES_HPP
