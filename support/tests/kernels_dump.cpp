// kernels_dump: runs every 2x2 kernel on the same pseudo-random inputs
// (encodings over the whole exponent range, every mode) and prints one
// digest line per kernel of all results, outputs and exponents.  Two builds
// agree when their lines agree.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "qzt.h"
#include "rt.h"

namespace {

// The sequence depends on the seed s alone, so two builds draw identical inputs as long as they
// make the same calls in the same order.
struct Gen {  // splitmix64
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
};

// Each byte is folded into the running h, so the order of the add calls is part of the result.
struct Digest {  // FNV-1a over bytes
  std::uint64_t h = 0xcbf29ce484222325ull;
  void add(const void *p, std::size_t n) {
    const unsigned char *c = static_cast<const unsigned char *>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ c[i]) * 0x100000001b3ull;
  }
  // A smaller n leaves out trailing padding, which is not part of the value.
  template <class T> void val(const T &x, std::size_t n = sizeof(T)) { add(&x, n); }
};

// Finite values of each type from random encodings; one in eight is zero.
float rf(Gen &g) {
  std::uint32_t b = std::uint32_t(g.next());
  if ((b & 7) == 0) return (b & 8) ? -0.0f : 0.0f;
  // An exponent field of all ones would be an infinity or NaN; clearing its top bit turns 0xff
  // into 0x7f, a finite number.
  if (((b >> 23) & 0xffu) == 0xffu) b &= ~(1u << 30);
  float x;
  std::memcpy(&x, &b, 4);
  return x;
}
double rd(Gen &g) {
  std::uint64_t b = g.next();
  if ((b & 7) == 0) return (b & 8) ? -0.0 : 0.0;
  if (((b >> 52) & 0x7ffu) == 0x7ffu) b &= ~(std::uint64_t(1) << 62);
  double x;
  std::memcpy(&x, &b, 8);
  return x;
}
long double re(Gen &g) {
  std::uint64_t m = g.next(), r = g.next();
  std::uint16_t se = std::uint16_t(r);
  if ((se & 0x7fff) == 0x7fff) se &= 0xbfff;
  // The x87 format stores its integer bit: it must be set for a nonzero exponent field, and is
  // cleared for a zero one to give a true subnormal or zero.
  if ((se & 0x7fff) != 0) m |= std::uint64_t(1) << 63; else m &= ~(std::uint64_t(1) << 63);
  // Tests bits 16 to 18, which se does not use, so the choice of zero is independent of the sign
  // and exponent.
  if ((r & 0x70000) == 0) return 0;
  long double x = 0;
  std::memcpy(&x, &m, 8);
  std::memcpy(reinterpret_cast<unsigned char *>(&x) + 8, &se, 2);
  return x;
}
__float128 rq(Gen &g) {
  std::uint64_t lo = g.next(), hi = g.next();
  if ((lo & 7) == 0) return 0;
  if (((hi >> 48) & 0x7fffu) == 0x7fffu) hi &= ~(std::uint64_t(1) << 62);
  __float128 x;
  std::memcpy(&x, &lo, 8);
  std::memcpy(reinterpret_cast<unsigned char *>(&x) + 8, &hi, 8);
  return x;
}

// Close entries now and then, so that the rotations are not all trivial.
template <class T, class R> void draw(Gen &g, R r, T *v, int n) {
  // All n values are drawn before the coin toss below, which then replaces all but the first in
  // about half the calls, by v[0] times a factor from -1.5 to about 1.83.
  for (int i = 0; i < n; ++i) v[i] = r(g);
  if (g.next() % 2)
    for (int i = 1; i < n; ++i) v[i] = v[0] * T(double(g.next() % 1000) / 300.0 - 1.5);
}

constexpr int kCount = 4000;

template <class T, class R, class RotR, class RotC, class EigR, class EigC, class HypR, class HypC>
void family(const char *letters, std::size_t bytes, R r, RotR rot, RotC crot, EigR eig, EigC ceig,
            HypR hyp, HypC chyp) {
  const char *names[3] = {"lju2", "ljev2", "ljv2"};
  for (int kind = 0; kind < 3; ++kind)
    for (int cx = 0; cx < 2; ++cx) {
      // Each kernel starts from its own fixed seed, 0x1234 to 0x1239, so a difference in one
      // digest does not spread to the others.
      Gen g{0x1234u + unsigned(kind * 2 + cx)};
      Digest d;
      for (int n = 0; n < kCount; ++n) {
        T in[4], out[5];
        draw(g, r, in, 4);
        // Slots that a kernel does not write, such as out[2] for the real ones, must hold a fixed
        // value, because all five are hashed.
        for (T &o : out) o = T(0);
        // The hyperbolic kernels get modes -3 to 1, where -3 lies outside their valid range and
        // exercises the refusal; the others get 0 or 1.
        int es = kind == 2 ? int(g.next() % 5) - 3 : int(g.next() % 2);
        // The hyperbolic kernels read their bound from the slot in which they return the tangent,
        // so it is set anew for each call.
        if (kind == 2) out[3] = T(0.8);
        int res;
        if (kind == 0)
          res = cx ? crot(&in[0], &in[1], &in[2], &in[3], &out[0], &out[1], &out[2], &out[3], &es)
                   : rot(&in[0], &in[1], &in[2], &out[0], &out[1], &out[3], &es);
        else if (kind == 1)
          res = cx ? ceig(&in[0], &in[1], &in[2], &in[3], &out[0], &out[1], &out[2], &out[3], &out[4], &es)
                   : eig(&in[0], &in[1], &in[2], &out[0], &out[1], &out[3], &out[4], &es);
        else
          res = cx ? chyp(&in[0], &in[1], &in[2], &in[3], &out[0], &out[1], &out[2], &out[3], &es)
                   : hyp(&in[0], &in[1], &in[2], &out[0], &out[1], &out[3], &es);
        d.val(res);
        // es went in as the mode and is hashed as the kernel left it.
        d.val(es);
        // For long double, bytes is 10: the padding after the value could differ between builds
        // that agree in every result.
        for (T &o : out) d.val(o, bytes);
      }
      std::printf("qzt_%c%s %016llx\n", letters[cx], names[kind], (unsigned long long)d.h);
    }
}

// Used for float and double only, which have no padding, so whole arrays can be hashed at their
// full size.
template <class T, class R, class F, class G>
void svd(const char *names, R r, F real, G cplx) {
  for (int cx = 0; cx < 2; ++cx) {
    Gen g{0x5678u + unsigned(cx)};
    Digest d;
    for (int n = 0; n < kCount; ++n) {
      T p[8], u[8] = {}, v[8] = {}, s1 = 0, s2 = 0;
      draw(g, r, p, 8);
      // Zeroing each entry with chance 1/4 after the draw also reaches matrices with zeros among
      // related entries.
      for (int i = 0; i < 8; ++i)  // zero patterns
        if (g.next() % 4 == 0) p[i] = T(0);
      // About one call in eight starts from an exponent between -10 and 10, the rest from 0; the
      // second draw happens only in the first case.
      int es[3] = {int(g.next() % 8 == 0 ? int(g.next() % 21) - 10 : 0), 0, 0};
      const int k = cx ? cplx(&p[0], &p[1], &p[2], &p[3], &p[4], &p[5], &p[6], &p[7], &u[0], &u[1],
                              &u[2], &u[3], &u[4], &u[5], &u[6], &u[7], &v[0], &v[1], &v[2], &v[3],
                              &v[4], &v[5], &v[6], &v[7], &s1, &s2, es)
                       : real(&p[0], &p[1], &p[2], &p[3], &u[0], &u[1], &u[2], &u[3], &v[0], &v[1],
                              &v[2], &v[3], &s1, &s2, es);
      d.val(k);
      d.val(es);
      d.val(u);
      d.val(v);
      d.val(s1);
      d.val(s2);
    }
    std::printf("qzt_%cljsv2 %016llx\n", names[cx], (unsigned long long)d.h);
  }
}

}  // namespace

// Prints 28 lines in a fixed order: six from each family call and two from each svd call.
int main(int argc, char **argv) {
  rt::init(argc, argv);
  family<float>("sc", 4, rf, qzt_slju2, qzt_clju2, qzt_sljev2, qzt_cljev2, qzt_sljv2, qzt_cljv2);
  family<double>("dz", 8, rd, qzt_dlju2, qzt_zlju2, qzt_dljev2, qzt_zljev2, qzt_dljv2, qzt_zljv2);
  family<long double>("ek", 10, re, qzt_elju2, qzt_klju2, qzt_eljev2, qzt_kljev2, qzt_eljv2, qzt_kljv2);
  family<__float128>("xw", 16, rq, qzt_xlju2, qzt_wlju2, qzt_xljev2, qzt_wljev2, qzt_xljv2, qzt_wljv2);
  svd<float>("sc", rf, qzt_sljsv2, qzt_cljsv2);
  svd<double>("dz", rd, qzt_dljsv2, qzt_zljsv2);
  return 0;
}
