// qzt_bmp.cpp: uncompressed Windows bitmaps (40-byte information header)
// built in memory and written to a file: 1, 4 and 8 bits per pixel with a
// colour table, 24 bits per pixel direct colour.
//
// The record, its colour table and its rows are one zero-filled
// allocation.  Every size is computed in 64-bit arithmetic and must fit the
// format's 32-bit fields; the setters ignore coordinates outside the image.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qzt_sys.h"

static_assert(offsetof(qzt_bmp_t, bfSize) == 20 && sizeof(qzt_bmp_t) == 72,
              "the 52 header bytes follow the stride without padding");

namespace {

constexpr std::size_t kHead = 52;  // file header after "BM", then info header

std::uint32_t rows(const qzt_bmp_t *b)
{
  return b->biHeight < 0 ? std::uint32_t(0) - std::uint32_t(b->biHeight) : std::uint32_t(b->biHeight);
}

// The byte row of pixel row y counted from the top, or null outside.
unsigned char *row(qzt_bmp_t *b, std::uint32_t x, std::uint32_t y, bool top)
{
  if (!b || x >= std::uint32_t(b->biWidth) || y >= rows(b))
    return nullptr;
  const std::uint32_t r = top ? y : rows(b) - 1 - y;
  return b->pix + std::size_t(r) * b->stride;
}

void set1(qzt_bmp_t *b, std::uint32_t x, std::uint32_t y, std::uint32_t v, bool top)
{
  if (unsigned char *p = row(b, x, y, top)) {
    const unsigned char bit = static_cast<unsigned char>(0x80u >> (x % 8));
    if (v)
      p[x / 8] |= bit;
    else
      p[x / 8] &= static_cast<unsigned char>(~bit);
  }
}

void set4(qzt_bmp_t *b, std::uint32_t x, std::uint32_t y, std::uint32_t v, bool top)
{
  if (unsigned char *p = row(b, x, y, top)) {
    unsigned char &c = p[x / 2];
    c = x % 2 ? static_cast<unsigned char>((c & 0xF0u) | (v & 0x0Fu))
              : static_cast<unsigned char>((c & 0x0Fu) | ((v & 0x0Fu) << 4));
  }
}

void set8(qzt_bmp_t *b, std::uint32_t x, std::uint32_t y, std::uint32_t v, bool top)
{
  if (unsigned char *p = row(b, x, y, top))
    p[x] = static_cast<unsigned char>(v);
}

void set24(qzt_bmp_t *b, std::uint32_t x, std::uint32_t y, std::uint32_t v, bool top)
{
  if (unsigned char *p = row(b, x, y, top)) {
    p[3 * std::size_t(x)] = static_cast<unsigned char>(v);
    p[3 * std::size_t(x) + 1] = static_cast<unsigned char>(v >> 8);
    p[3 * std::size_t(x) + 2] = static_cast<unsigned char>(v >> 16);
  }
}

// The pixel setter of a depth.
template <int BPP> void set(qzt_bmp_t *b, std::uint32_t x, std::uint32_t y, std::uint32_t v, bool top)
{
  if constexpr (BPP == 1)
    set1(b, x, y, v, top);
  else if constexpr (BPP == 4)
    set4(b, x, y, v, top);
  else if constexpr (BPP == 8)
    set8(b, x, y, v, top);
  else
    set24(b, x, y, v, top);
}

// x * 255 rounded to nearest (halfway away from zero), low 8 bits.
unsigned char level(double x)
{
  const double r = std::round(x * 255.0);
  if (!std::isfinite(r))
    return 0;
  const double m = std::fmod(r, 256.0);  // exact, in (-256, 256)
  return static_cast<unsigned char>(static_cast<int>(m) & 0xFF);
}

}  // namespace

extern "C" {

int qzt_bmp_create(qzt_bmp_t **bmp, uint32_t width, int32_t height, uint16_t bpp)
{
  if (!bmp)
    return -1;
  *bmp = nullptr;
  if (!width)
    return -2;
  if (!height)
    return -3;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24)
    return -4;
  const std::uint64_t colours = bpp == 24 ? 0 : std::uint64_t(1) << bpp;
  const std::uint64_t stride = 4 * ((std::uint64_t(width) * bpp + 31) / 32);
  // The width is a signed field of the file; the row stride, the image and
  // the file size are 32-bit fields.
  if (width > 0x7FFFFFFFu || stride > 0xFFFFFFFFu)
    return -2;
  const std::uint64_t nrows = height < 0 ? std::uint64_t(-std::int64_t(height)) : std::uint64_t(height);
  const std::uint64_t image = nrows * stride;
  const std::uint64_t offbits = 56 + 4 * colours;
  if (image + offbits > 0xFFFFFFFFu)
    return -3;
  const std::size_t bytes = sizeof(qzt_bmp_t) + std::size_t(4 * colours) + std::size_t(image);
  auto *b = static_cast<qzt_bmp_t *>(std::calloc(1, bytes));
  if (!b)
    return 1;
  auto *base = reinterpret_cast<unsigned char *>(b);
  b->pal = colours ? base + sizeof(qzt_bmp_t) : nullptr;
  b->pix = base + sizeof(qzt_bmp_t) + 4 * colours;
  b->stride = std::uint32_t(stride);
  b->bfSize = std::uint32_t(image + offbits);
  b->bfOffBits = std::uint32_t(offbits);
  b->biSize = 40;
  b->biWidth = std::int32_t(width);
  b->biHeight = height;
  b->biPlanes = 1;
  b->biBitCount = bpp;
  b->biSizeImage = std::uint32_t(image);
  b->biClrUsed = std::uint32_t(colours);
  *bmp = b;
  return 0;
}

void qzt_bmp_free(qzt_bmp_t *bmp) { std::free(bmp); }

#define QZT_BMP_SET_DEFINE(NAME, BPP, TOP) \
  QZT_BMP_SET_SIGNATURE(NAME) { set<BPP>(bmp, x, y, v, TOP); }
QZT_BMP_SET_ENTRIES(QZT_BMP_SET_DEFINE)

qzt_bmp_set_t qzt_bmp_setter(const qzt_bmp_t *bmp)
{
  if (!bmp)
    return nullptr;
  const bool top = bmp->biHeight < 0;
  switch (bmp->biBitCount) {
  case 1: return top ? qzt_bmp_set1t : qzt_bmp_set1b;
  case 4: return top ? qzt_bmp_set4t : qzt_bmp_set4b;
  case 8: return top ? qzt_bmp_set8t : qzt_bmp_set8b;
  case 24: return top ? qzt_bmp_set24t : qzt_bmp_set24b;
  default: return nullptr;
  }
}

int qzt_bmp_write(const qzt_bmp_t *bmp, const char *fn)
{
  if (!bmp)
    return -1;
  if (!fn || !*fn)
    return -2;
  std::FILE *f = std::fopen(fn, "wb");
  if (!f)
    return 1;
  int code = 0;
  if (std::fwrite("BM", 1, 2, f) != 2)
    code = 2;
  else if (std::fwrite(&bmp->bfSize, 1, kHead, f) != kHead)
    code = 3;
  else if (bmp->pal && std::fwrite(bmp->pal, 4, bmp->biClrUsed, f) != bmp->biClrUsed)
    code = 4;
  else if (std::fwrite("KR", 1, 2, f) != 2)
    code = 5;
  if (code) {
    std::fclose(f);
    return code;
  }
  const std::uint32_t n = rows(bmp);
  const bool all = std::fwrite(bmp->pix, bmp->stride, n, f) == n;
  const bool closed = std::fclose(f) == 0;
  return !all ? 6 : closed ? 0 : 7;
}

int qzt_bmp_read_cmap(qzt_bmp_t *bmp, const char *fn)
{
  if (!bmp || !bmp->pal)
    return -1;
  if (!fn || !*fn)
    return -2;
  std::FILE *f = std::fopen(fn, "r");
  if (!f)
    return 1;
  for (std::uint32_t k = 0; k < bmp->biClrUsed; ++k) {
    double r, g, b;
    if (std::fscanf(f, " %lE, %lE, %lE", &r, &g, &b) < 3) {
      std::fclose(f);
      return 2;
    }
    unsigned char *e = bmp->pal + 4 * std::size_t(k);
    e[0] = level(b);
    e[1] = level(g);
    e[2] = level(r);
    e[3] = 0;
  }
  return std::fclose(f) == 0 ? 0 : 3;
}

}  // extern "C"
