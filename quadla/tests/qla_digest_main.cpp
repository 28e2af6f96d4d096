// Runs every routine of the binary128 linear algebra over a table of inputs
// drawn from fixed seeds (finite values over a wide exponent range, and
// runs with zeros, subnormals, infinities, NaNs and values near overflow
// and underflow) and prints, per run, a digest of every output byte and the
// IEEE flags the routine raised.  Built twice from this source: against the
// library and against the same library computing in the platform's
// __float128 operators; the two outputs must be equal.
#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "qla.h"

namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;
using u128 = unsigned __int128;

// splitmix64: the inputs come from integers alone, never from the
// arithmetic under test.
struct Gen {
  // This word is the generator's whole state. Adding, removing or reordering a draw anywhere
  // changes all inputs drawn after it, and so the printed digests.
  u64 s;
  u64 next() {
    u64 z = (s += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // The result lies in 0..n-1, and n must be positive.
  int below(int n) { return int(next() % u64(n)); }
  // The high word holds the sign in bit 63, the 15 exponent bits below it and the top 48 fraction
  // bits; lo holds the other 64 fraction bits.
  qreal bits(u64 hi, u64 lo) { return std::bit_cast<qreal>(((u128)hi << 64) | lo); }
  // Sign, biased exponent e and a random fraction (the draws in sequence:
  // never two in one expression, whose order the compiler may choose).
  qreal with_exp(unsigned e) {
    // Three draws, in this order: the sign bit, the top 48 fraction bits and the low 64. The local
    // s hides the state member, which next() goes on updating.
    const u64 s = next() & (1ULL << 63), f = next() >> 16, lo = next();
    return bits(s | (u64(e & 0x7FFF) << 48) | f, lo);
  }
  // |x| in [2^-8, 2^8).
  qreal nice() { return with_exp(16383 - 8 + below(16)); }
  // Wide exponents, and now and then a special value.
  qreal wild() {
    // Seven of the 40 kinds are special, so about one value in six is.
    const int kind = below(40);
    // Both words are drawn before the switch, even for kinds that do not use them.
    const u64 r1 = next(), r2 = next();
    switch (kind) {
      case 0: return bits(r1 & (1ULL << 63), 0);                                 // +-0
      // The exponent field is zero, and only the lowest 16 of the upper fraction bits are kept.
      case 1: return bits(r1 & ((1ULL << 63) | 0xFFFF), r2);                    // subnormal
      case 2: return bits((r1 & (1ULL << 63)) | (0x7FFFULL << 48), 0);          // +-inf
      case 3: return bits(0x7FFF800000000000ULL | (r1 >> 20), r2);              // quiet NaN
      // Shifting by 20 leaves 44 bits, so the quiet bit, bit 47, stays clear. Setting bit 0 keeps
      // the fraction nonzero; with a zero fraction the pattern would be an infinity.
      case 4: return bits(0xFFFF000000000000ULL | (r1 >> 20) | 1, r2);          // signalling
      // 0x7FFE is the largest exponent field of a finite number, so the four values drawn are the
      // top four binades.
      case 5: return with_exp(0x7FFE - below(4));                                // near overflow
      case 6: return with_exp(1 + below(4));                                     // near underflow
      default: return with_exp(16383 - 60 + below(120));
    }
  }
};

// FNV-1a: each byte is xored in before the multiplication. The running hash is passed in and
// returned, so the digest depends on the order in which data is added.
u64 fnv(u64 h, const void *p, std::size_t n) {
  const unsigned char *b = static_cast<const unsigned char *>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001B3ULL;
  return h;
}

// The sign of a NaN that two NaNs of equal fraction and opposite signs
// give in a sum or product is the first operand's: which operand GCC puts
// first in a call of the platform's operator is its own choice (it may
// exchange the operands of + and *, differently at -O0 and -O3), so with
// the argument "nan-sign-free" the signs of NaNs are left out of the
// digests, for the comparison with the platform's arithmetic.
bool nan_sign_free = false;
// Shifting left and back clears the sign bit. The rest exceeds the pattern of infinity only for a
// NaN, so -infinity keeps its sign. The work is done on integers because a floating comparison
// with a signalling NaN would raise the invalid flag in the middle of a run.
qreal nan_sign_cleared(qreal x) {
  const u128 b = std::bit_cast<u128>(x), m = b << 1 >> 1;
  return std::bit_cast<qreal>(nan_sign_free && m > ((u128)0x7FFF << 112) ? m : b);
}
qcx nan_sign_cleared(qcx x) { return qcx{nan_sign_cleared(x.re), nan_sign_cleared(x.im)}; }

// One run: the digest of the outputs and the flags raised since begin().
struct Run {
  u64 h = 0xCBF29CE484222325ULL;
  // Only the flags are cleared here; the hash is reset by print(). Inputs must be drawn before
  // this call and print() must close each run, otherwise one run leaks into the next.
  void begin() { std::feclearexcept(FE_ALL_EXCEPT); }
  // Vectors and arrays go to the overloads below, which come back here once per element. Integers
  // such as info and pivots are hashed as raw bytes, without the NaN treatment.
  template <class T> void add(const T &x) {
    if constexpr (std::is_same_v<T, qreal> || std::is_same_v<T, qcx>) {
      const T c = nan_sign_cleared(x);
      h = fnv(h, &c, sizeof c);
    } else {
      h = fnv(h, &x, sizeof x);
    }
  }
  template <class T> void add(const std::vector<T> &v) {
    for (const T &x : v) add(x);
  }
  template <class T, std::size_t N> void add(const T (&v)[N]) {
    for (const T &x : v) add(x);
  }
  void print(const char *name, i64 n, int variant) {
    // The flags are read before printf runs, so nothing done while formatting can be counted.
    const int f = std::fetestexcept(FE_ALL_EXCEPT);
    std::printf("%-12s n=%-3lld %d: %016llx %c%c%c%c%c\n", name, (long long)n, variant,
                (unsigned long long)h, f & FE_DIVBYZERO ? 'Z' : '-', f & FE_INVALID ? 'I' : '-',
                f & FE_OVERFLOW ? 'O' : '-', f & FE_UNDERFLOW ? 'U' : '-',
                f & FE_INEXACT ? 'X' : '-');
    // Back to the initial value of h, so that the next run's digest does not depend on this one.
    h = 0xCBF29CE484222325ULL;
  }
};

template <class T> struct Fill;
template <> struct Fill<qreal> {
  static qreal one(Gen &g, bool wild) { return wild ? g.wild() : g.nice(); }
};
template <> struct Fill<qcx> {
  // Braced initialisers are evaluated from left to right, so the real part is always drawn first;
  // function arguments would give no such guarantee.
  static qcx one(Gen &g, bool wild) { return wild ? qcx{g.wild(), g.wild()} : qcx{g.nice(), g.nice()}; }
};
template <class T> std::vector<T> fill(Gen &g, i64 n, bool wild) {
  // At least one element is allocated and drawn even for n = 0, so callers have a valid pointer
  // and may read the first element.
  std::vector<T> v(n < 1 ? 1 : n);
  for (auto &x : v) x = Fill<T>::one(g, wild);
  return v;
}

// A symmetric (Hermitian) matrix in full storage.
template <class T> std::vector<T> hermitian(Gen &g, i64 n, bool wild) {
  std::vector<T> a = fill<T>(g, n * n, wild);
  for (i64 j = 0; j < n; ++j)
    for (i64 i = 0; i < j; ++i) {
      // Entry (i, j) above the diagonal is taken from (j, i) below it; the complex case then flips
      // the imaginary part.
      a[i + j * n] = a[j + i * n];
      if constexpr (std::is_same_v<T, qcx>) a[i + j * n].im = -a[i + j * n].im;
    }
  // The diagonal of a Hermitian matrix is real, so its random imaginary parts are replaced by
  // zero.
  if constexpr (std::is_same_v<T, qcx>)
    for (i64 i = 0; i < n; ++i) a[i + i * n].im = 0;
  return a;
}

void blas(Gen &g, Run &r, i64 n, bool wild, int v) {
  const i64 incs[] = {1, -2, 3};
  // The stride pairs are (1, -2), (-2, 3) and (3, 1) for v = 0, 1, 2.
  const i64 incx = incs[v % 3], incy = incs[(v + 1) % 3];
  const i64 lx = n * (incx < 0 ? -incx : incx), ly = n * (incy < 0 ? -incy : incy);
  {
    auto x = fill<qreal>(g, lx, wild), y = fill<qreal>(g, ly, wild);
    // c and s are drawn independently and form no true rotation. That is enough here, because only
    // the arithmetic of two builds is compared.
    const qreal a = Fill<qreal>::one(g, wild), c = g.nice(), s = g.nice();
    r.begin();
    r.add(iqamax_(&n, x.data(), &incx));
    r.add(qnrm2_(&n, x.data(), &incx));
    r.add(qdot_(&n, x.data(), &incx, y.data(), &incy));
    // The updating calls are chained: each works on what the one before left in x and y. The
    // single digest at the end therefore reflects all of them, and their order is part of the
    // expected output.
    qaxpy_(&n, &a, x.data(), &incx, y.data(), &incy);
    qrot_(&n, x.data(), &incx, y.data(), &incy, &c, &s);
    qscal_(&n, &a, x.data(), &incx);
    qswap_(&n, x.data(), &incx, y.data(), &incy);
    r.add(x), r.add(y);
    r.print("qblas1", n, v);
  }
  {
    auto x = fill<qcx>(g, lx, wild), y = fill<qcx>(g, ly, wild);
    const qcx a = Fill<qcx>::one(g, wild);
    const qreal d = Fill<qreal>::one(g, wild);
    r.begin();
    r.add(qxnrm2_(&n, x.data(), &incx));
    r.add(xdotc_(&n, x.data(), &incx, y.data(), &incy));
    r.add(qxabs1_(&a));
    xaxpy_(&n, &a, x.data(), &incx, y.data(), &incy);
    xscal_(&n, &a, x.data(), &incx);
    xqscal_(&n, &d, y.data(), &incy);
    xlacgv_(&n, x.data(), &incx);
    xswap_(&n, x.data(), &incx, y.data(), &incy);
    r.add(x), r.add(y);
    r.print("xblas1", n, v);
  }
}

template <class T>
void blas23(Gen &g, Run &r, i64 n, bool wild, int v, const char *name,
            void (*gemv)(const char *, const i64 *, const i64 *, const T *, const T *, const i64 *,
                         const T *, const i64 *, const T *, T *, const i64 *, std::size_t),
            void (*ger)(const i64 *, const i64 *, const T *, const T *, const i64 *, const T *,
                        const i64 *, T *, const i64 *),
            void (*symv)(const char *, const i64 *, const T *, const T *, const i64 *, const T *,
                         const i64 *, const T *, T *, const i64 *, std::size_t),
            void (*syr2)(const char *, const i64 *, const T *, const T *, const i64 *, const T *,
                         const i64 *, T *, const i64 *, std::size_t),
            void (*gemm)(const char *, const char *, const i64 *, const i64 *, const i64 *,
                         const T *, const T *, const i64 *, const T *, const i64 *, const T *, T *,
                         const i64 *, std::size_t, std::size_t)) {
  // m is both the row count of the rectangular cases and the leading dimension of all three
  // matrices, so the n by n cases run with two padding rows. v indexes tr below and must stay
  // under 3.
  const i64 m = n + 2, inc = v == 0 ? 1 : -2, ai = inc < 0 ? -inc : inc;
  const char *tr[] = {"N", "T", "C"};
  const char *ul[] = {"U", "L"};
  auto a = fill<T>(g, m * m, wild), b = fill<T>(g, m * m, wild), c = fill<T>(g, m * m, wild);
  auto x = fill<T>(g, m * ai, wild), y = fill<T>(g, m * ai, wild);
  // v = 2 forces BETA to zero, the case in which the old contents are overwritten instead of
  // scaled.
  const T alpha = Fill<T>::one(g, wild), beta = v == 2 ? T{} : Fill<T>::one(g, wild);
  // One line per routine, so that a difference names it.
  const std::string nm(name);
  r.begin();
  gemv(tr[v], &m, &n, &alpha, a.data(), &m, x.data(), &inc, &beta, y.data(), &inc, 1);
  r.add(y);
  r.print((nm + "-mv").c_str(), n, v);
  r.begin();
  ger(&m, &n, &alpha, x.data(), &inc, y.data(), &inc, b.data(), &m);
  r.add(b);
  r.print((nm + "-r").c_str(), n, v);
  r.begin();
  // The roles of the vectors are exchanged: y, the result of gemv, is now the input and x is
  // overwritten. Later steps use this new x.
  symv(ul[v & 1], &n, &alpha, a.data(), &m, y.data(), &inc, &beta, x.data(), &inc, 1);
  r.add(x);
  r.print((nm + "-smv").c_str(), n, v);
  r.begin();
  syr2(ul[v & 1], &n, &alpha, x.data(), &inc, y.data(), &inc, c.data(), &m, 1);
  r.add(c);
  r.print((nm + "-sr2").c_str(), n, v);
  r.begin();
  gemm(tr[v], tr[(v + 1) % 3], &n, &n, &n, &alpha, a.data(), &m, b.data(), &m, &beta, c.data(),
       &m, 1, 1);
  r.add(c);
  r.print((nm + "-mm").c_str(), n, v);
  // The transposed forms on unit strides, whose sums run two at a time.
  const i64 one = 1;
  r.begin();
  gemv("T", &m, &n, &alpha, a.data(), &m, x.data(), &one, &beta, y.data(), &one, 1);
  r.add(y);
  r.print((nm + "-mvt").c_str(), n, v);
  r.begin();
  // The sizes differ from the call above: the transposed A is n by m, B is m by m, and the product
  // fills n rows and m columns of C.
  gemm("T", "N", &n, &m, &m, &alpha, a.data(), &m, b.data(), &m, &beta, c.data(), &m, 1, 1);
  r.add(c);
  r.print((nm + "-mmt").c_str(), n, v);
  r.begin();
  // Here a receives the result and c, the output of the previous product, is an input, so a
  // difference in an earlier line can show again in this one.
  gemm("N", "N", &n, &n, &n, &alpha, b.data(), &m, c.data(), &m, &beta, a.data(), &m, 1, 1);
  r.add(a);
  r.print((nm + "-mmN").c_str(), n, v);
}

void syr_laset(Gen &g, Run &r, i64 n, bool wild, int v) {
  const i64 inc = v == 0 ? 1 : -2, ai = 2;
  const char *ul = v & 1 ? "L" : "U";
  auto a = fill<qreal>(g, n * n, wild), x = fill<qreal>(g, n * ai, wild);
  auto z = fill<qcx>(g, n * n, wild), zx = fill<qcx>(g, n * ai, wild);
  const qreal alpha = Fill<qreal>::one(g, wild);
  const qcx ca = Fill<qcx>::one(g, wild), cb = Fill<qcx>::one(g, wild);
  // The leading dimension must be at least 1 even for n = 0. For n > 1, m is one less than n, so
  // the two fills below work on a wide and a tall block.
  const i64 ld = n > 1 ? n : 1, m = n > 1 ? n - 1 : n;
  r.begin();
  qsyr_(ul, &n, &alpha, x.data(), &inc, a.data(), &ld, 1);
  xher_(ul, &n, &alpha, zx.data(), &inc, z.data(), &ld, 1);
  // The first element of x serves as the diagonal value. It exists even for n = 0, because fill()
  // never returns an empty vector.
  qlaset_(ul, &m, &n, &alpha, &x[0], a.data(), &ld, 1);
  xlaset_(v == 2 ? "F" : ul, &n, &m, &ca, &cb, z.data(), &ld, 1);
  r.add(a), r.add(z);
  r.print("syr", n, v);
}

void random_routines(Gen &g, Run &r, i64 n, int v) {
  // The seed entries lie in 0..4095 and the last is made odd, as the LAPACK generators require.
  i64 seed[4] = {i64(g.next() % 4096), i64(g.next() % 4096), i64(g.next() % 4096),
                 i64(g.next() % 4096) | 1};
  const i64 dist = 1 + v % 3, zdist = 1 + v % 5;
  // The first n places of x take the output of qlaruv_ and the next n that of qlarnv_. The extra
  // element keeps the vectors non-empty.
  std::vector<qreal> x(2 * n + 1);
  std::vector<qcx> z(n + 1);
  r.begin();
  r.add(qlaran_(seed));
  qlaruv_(seed, &n, x.data());
  qlarnv_(&dist, seed, &n, x.data() + n);
  xlarnv_(&zdist, seed, &n, z.data());
  r.add(qlarnd_(&dist, seed));
  r.add(xlarnd_(&zdist, seed));
  // Each call advances the seed for the next one. Hashing the final seed also catches a build that
  // consumes a different number of draws.
  r.add(x), r.add(z), r.add(seed);
  r.print("random", n, v);
}

void testmat(Gen &g, Run &r, i64 n, int v) {
  i64 seed[4] = {i64(g.next() % 4096), i64(g.next() % 4096), i64(g.next() % 4096),
                 i64(g.next() % 4096) | 1};
  // v = 0 asks for the full bandwidth n - 1, the other variants for n / 2.
  const i64 k = v == 0 ? n - 1 : n / 2, mm = n + v;
  i64 info = 0;
  std::vector<qreal> d = fill<qreal>(g, n, false), a(n * n), w(3 * (n + mm)), b(mm * n);
  std::vector<qcx> za(n * n), zw(3 * (n + mm)), zb(mm * n);
  r.begin();
  qlagsy_(&n, &k, d.data(), a.data(), &n, seed, w.data(), &info);
  r.add(info);
  xlaghe_(&n, &k, d.data(), za.data(), &n, seed, zw.data(), &info);
  r.add(info);
  // The matrix built by qlagsy_ is the input here, and the seed runs on through all the calls, so
  // their order matters.
  qlarge_(&n, a.data(), &n, seed, w.data(), &info);
  r.add(info);
  xlarge_(&n, za.data(), &n, seed, zw.data(), &info);
  r.add(info);
  const char *sides[] = {"L", "R", "C", "T"};
  const char *side = sides[v % 4];
  // The two-sided options C and T need a square matrix, so they use n rows; L and R get the mm by
  // n shape.
  const i64 rows = v % 4 >= 2 ? n : mm;
  qlaror_(side, "I", &rows, &n, b.data(), &rows, seed, w.data(), &info, 1, 1);
  r.add(info);
  xlaror_(side, "I", &rows, &n, zb.data(), &rows, seed, zw.data(), &info, 1, 1);
  r.add(info);
  qlaror_("L", "N", &n, &n, a.data(), &n, seed, w.data(), &info, 1, 1);
  xlaror_("R", "N", &n, &n, za.data(), &n, seed, zw.data(), &info, 1, 1);
  r.add(a), r.add(za), r.add(b), r.add(zb), r.add(seed);
  r.print("testmat", n, v);
}

void kernels(Gen &g, Run &r, bool wild, int v) {
  for (int t = 0; t < 64; ++t) {
    const qreal a = Fill<qreal>::one(g, wild), b = Fill<qreal>::one(g, wild),
                c = Fill<qreal>::one(g, wild);
    qreal o[4];
    r.begin();
    // o receives four results here, but xlaev2_ below replaces just the first three, since its
    // fourth goes to sn. The second digest of o therefore includes o[3] from this call.
    qlaev2_(&a, &b, &c, o, o + 1, o + 2, o + 3);
    r.add(o);
    const qcx za{a, g.nice()}, zb = Fill<qcx>::one(g, wild), zc{c, 0};
    qcx sn;
    xlaev2_(&za, &zb, &zc, o, o + 1, o + 2, &sn);
    r.add(o), r.add(sn);
    r.print("lev2", t, v);
  }
  const i64 n = 9, incs[] = {1, -1, 2};
  for (int t = 0; t < 24; ++t) {
    // The two indices run through all nine stride pairs every nine steps. The vectors hold 2n
    // elements, enough for stride 2.
    const i64 incx = incs[t % 3], incy = incs[(t / 3) % 3];
    auto x = fill<qcx>(g, 2 * n, wild), y = fill<qcx>(g, 2 * n, wild);
    // The diagonal entries pick the special loops: +1, 0, -1 or another value.
    const qreal diag[] = {1, 0, -1, g.nice()};
    // The first 16 steps cover all pairs of the four diagonal kinds; the last eight repeat the
    // first eight pairs.
    const qreal a = diag[t % 4], d = diag[(t / 4) % 4];
    qcx b = Fill<qcx>::one(g, wild), c = Fill<qcx>::one(g, wild);
    // b is made real for t = 8 to 15 and c for t = 16 to 23, so the two are never both forced
    // real.
    if (t & 8) b.im = 0;
    if (t & 16) c.im = 0;
    i64 info = 0;
    r.begin();
    xrotm_(t & 1 ? "L" : "R", &n, x.data(), &incx, y.data(), &incy, &a, &b, &c, &d, &info, 1);
    r.add(info), r.add(x), r.add(y);
    r.print("xrotm", t, v);
  }
}

void factor(Gen &g, Run &r, i64 n, bool wild, int v) {
  auto a = hermitian<qreal>(g, n, wild);
  auto z = hermitian<qcx>(g, n, wild);
  if (v == 1)  // rank deficient: the last rows and columns zero
    for (i64 j = 0; j < n; ++j)
      for (i64 i = 0; i < n; ++i)
        if (i >= n - 2 || j >= n - 2) a[i + j * n] = 0, z[i + j * n] = qcx{0, 0};
  // One vector holds the four index arrays of n entries each and a spare tail. Hashing all of it
  // also shows writes beyond the last array.
  std::vector<i64> iv(6 * n + 8);
  i64 *ipiv = iv.data(), *jvec = ipiv + n, *ipl = jvec + n, *invp = ipl + n;
  i64 rank = 0, nplus = 0, n2x2 = 0, info = 0;
  // The factorizations overwrite their matrix, so the second pair of routines needs copies taken
  // before the first pair runs.
  auto a2 = a;
  auto z2 = z;
  r.begin();
  qsif_(&n, a.data(), &n, &rank, &nplus, &n2x2, ipiv, jvec, ipl, invp, &info);
  r.add(a), r.add(iv), r.add(rank), r.add(nplus), r.add(n2x2), r.add(info);
  xhif_(&n, z.data(), &n, &rank, &nplus, &n2x2, ipiv, jvec, ipl, invp, &info);
  r.add(z), r.add(iv), r.add(rank), r.add(nplus), r.add(n2x2), r.add(info);
  // jvec comes before ipiv here, the reverse of the order in the calls above. Both have the same
  // type, so the compiler would not notice an exchange.
  qsyjf2_(&n, a2.data(), &n, jvec, ipiv, &info);
  r.add(a2), r.add(iv), r.add(info);
  xhejf2_(&n, z2.data(), &n, jvec, ipiv, &info);
  r.add(z2), r.add(iv), r.add(info);
  // The second index of the first interchange is 4, so smaller matrices have to be left out.
  if (n >= 4) {
    const i64 k = 1, i = 2, j = 4, i2 = 1, j2 = 3;
    xswap2_(&n, &k, z2.data(), &n, &i, &j, &i2, &j2);
    r.add(z2);
  }
  r.print("factor", n, v);
}

}  // namespace

int main(int argc, char **argv) {
  rt::init(argc, argv);
  // The option is recognised only as the first argument, and it must be set before the first
  // digest is taken.
  nan_sign_free = argc > 1 && std::strcmp(argv[1], "nan-sign-free") == 0;
  // One generator feeds all the runs, so the order of the calls and loops below fixes every input.
  Gen g{20261217};
  Run r;
  for (int v = 0; v < 3; ++v)
    for (i64 n : {0, 1, 2, 7, 33})
      for (bool wild : {false, true}) {
        blas(g, r, n, wild, v);
        blas23<qreal>(g, r, n, wild, v, "qblas23", qgemv_, qger_, qsymv_, qsyr2_, qgemm_);
        blas23<qcx>(g, r, n, wild, v, "xblas23", xgemv_, xgerc_, xhemv_, xher2_, xgemm_);
        syr_laset(g, r, n, wild, v);
      }
  // Five variants are needed to reach all five complex distributions, chosen as 1 + v % 5.
  for (int v = 0; v < 5; ++v)
    for (i64 n : {1, 2, 3, 9, 20}) random_routines(g, r, n, v);
  // Four variants, one for each side option.
  for (int v = 0; v < 4; ++v)
    for (i64 n : {1, 2, 5, 16}) testmat(g, r, n, v);
  random_routines(g, r, 200, 2);
  // The first pass uses moderate values, the second the wild ones.
  for (int v = 0; v < 2; ++v) kernels(g, r, v == 1, v);
  for (int v = 0; v < 2; ++v)
    for (i64 n : {1, 2, 3, 8, 24})
      for (bool wild : {false, true}) factor(g, r, n, wild, v);
  return 0;
}
