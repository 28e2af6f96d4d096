// BMP writer: sizes and codes, the setters, the colour table reader, and
// written files decoded by an independent reader of the format.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bmp_decode.h"
#include "qzt/testing/scratch.h"
#include "qzt_sys.h"

namespace {

using bmpd::decode;
using bmpd::Decoded;
using bmpd::slurp;

TEST(SysBmp, SizesAndCodes)
{
  // Rows are padded to 4 bytes: 33 one-bit pixels take 5 bytes, stored as 8. Pixel data starts
  // after 54 header bytes, 4 bytes per colour and 2 more, so at 8 bits 54 + 1024 + 2 = 1080, and
  // 16 rows of 16 bytes end the file at 1336. Rows with an error code leave the sizes at 0, as
  // they are not compared.
  const struct {
    std::uint32_t w;
    std::int32_t h;
    std::uint16_t bpp;
    int code;
    std::uint32_t stride = 0, offbits = 0, file_size = 0;
  } cases[] = {
      {1, 1, 1, 0, 4, 64, 68},
      {32, 1, 1, 0, 4, 64, 68},
      {33, 1, 1, 0, 8, 64, 72},
      {1, 1, 24, 0, 4, 56, 60},
      {16, -16, 8, 0, 16, 1080, 1336},
      {5, 3, 4, 0, 4, 120, 132},
      {1, 1, 2, -4},
      {1, 1, 16, -4},
      {1, 1, 32, -4},
      {0, 1, 8, -2},
      {1, 0, 8, -3},
      // Sizes beyond the format's 32-bit fields are refused.
      {0x80000000u, 1, 24, -2},
      {0xFFFFFFFFu, 1, 24, -2},
      {65536, 65536, 24, -3},
      {1, INT_MIN, 1, -3},
      {0x7FFFFFFFu, 1, 1, 0, 0x10000000u, 64, 0x10000040u},
  };
  for (const auto &c : cases) {
    // Starts as a non-null value, so that a null after a failure must have been stored by the
    // call.
    qzt_bmp_t *b = reinterpret_cast<qzt_bmp_t *>(&b);
    ASSERT_EQ(qzt_bmp_create(&b, c.w, c.h, c.bpp), c.code) << c.w << ' ' << c.h << ' ' << c.bpp;
    if (c.code) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->stride, c.stride);
    EXPECT_EQ(b->bfOffBits, c.offbits);
    EXPECT_EQ(b->bfSize, c.file_size);
    EXPECT_EQ(b->biHeight, c.h);
    // Negating the height cannot overflow here: the INT_MIN row expects an error and has already
    // left through continue.
    EXPECT_EQ(b->biSizeImage, c.stride * std::uint32_t(c.h < 0 ? -c.h : c.h));
    // Only the palette depths carry a colour table; 24-bit pixels hold their colour directly.
    EXPECT_EQ(b->pal == nullptr, c.bpp == 24);
    qzt_bmp_free(b);
  }
  EXPECT_EQ(qzt_bmp_create(nullptr, 1, 1, 8), -1);
  qzt_bmp_free(nullptr);
}

TEST(SysBmp, Setters)
{
  qzt_bmp_t *b = nullptr;
  ASSERT_EQ(qzt_bmp_create(&b, 16, -16, 8), 0);
  // The setter depends on both depth and row order, and the negative height selects a different
  // one from the positive height below. It has to be fetched again for each image whose depth or
  // height sign differs.
  EXPECT_EQ(qzt_bmp_setter(b), qzt_bmp_set8t);
  qzt_bmp_free(b);
  EXPECT_EQ(qzt_bmp_setter(nullptr), nullptr);
  // A 4-bit bottom-up image of height 3: (0, 0) is the high nibble of the
  // first byte of the last stored row; values are taken to 4 bits.
  ASSERT_EQ(qzt_bmp_create(&b, 3, 3, 4), 0);
  qzt_bmp_set_t set = qzt_bmp_setter(b);
  EXPECT_EQ(set, qzt_bmp_set4b);
  set(b, 0, 0, 5);
  // Bottom-up storage puts row y at h - 1 - y, so y = 0 lands in stored row 2.
  EXPECT_EQ(b->pix[2 * b->stride], 0x50);
  set(b, 1, 0, 0x1A);
  // Of 0x1A only the low four bits, A, are kept. They fill the low nibble and leave the 5 beside
  // it alone.
  EXPECT_EQ(b->pix[2 * b->stride], 0x5A);
  // Coordinates outside the image change nothing.
  const std::vector<unsigned char> before(b->pix, b->pix + 3 * b->stride);
  set(b, 3, 0, 7);
  set(b, 0, 3, 7);
  set(b, 0xFFFFFFFFu, 0xFFFFFFFFu, 7);
  // The copies span the full stride, so they also cover row padding. At x = 3 a missing bounds
  // check would write into that padding, where a comparison of visible pixels would miss it.
  EXPECT_EQ(std::vector<unsigned char>(b->pix, b->pix + 3 * b->stride), before);
  qzt_bmp_free(b);
  for (std::uint16_t bpp : {1, 24}) {
    ASSERT_EQ(qzt_bmp_create(&b, 2, 2, bpp), 0);
    const std::vector<unsigned char> zero(b->pix, b->pix + 2 * b->stride);
    qzt_bmp_setter(b)(b, 2, 0, 0xFFFFFF);
    qzt_bmp_setter(b)(b, 0, 2, 0xFFFFFF);
    EXPECT_EQ(std::vector<unsigned char>(b->pix, b->pix + 2 * b->stride), zero);
    qzt_bmp_free(b);
  }
}

TEST(SysBmp, ColourTable)
{
  qt::Scratch t("qzt_sys");
  const std::string cm = t.path("cm.txt"), shortcm = t.path("short.txt");
  std::FILE *f = std::fopen(cm.c_str(), "w");
  std::fputs("1, 0, 0\n0, 0.5, 1\n", f);
  std::fclose(f);
  qzt_bmp_t *b = nullptr;
  ASSERT_EQ(qzt_bmp_create(&b, 4, 1, 1), 0);
  EXPECT_EQ(qzt_bmp_read_cmap(b, cm.c_str()), 0);
  // Entries are stored as blue, green, red and a zero byte, scaled from 0..1 to 0..255 with
  // rounding: 0, 0.5, 1 becomes 255, 128, 0, 0, as 127.5 rounds up.
  const unsigned char want[8] = {0, 0, 255, 0, 255, 128, 0, 0};
  EXPECT_EQ(std::memcmp(b->pal, want, 8), 0);
  qzt_bmp_free(b);
  ASSERT_EQ(qzt_bmp_create(&b, 4, 1, 4), 0);
  // A short file is an error, but the entries read before its end stay in the table, so a failed
  // call can leave it partly changed.
  EXPECT_EQ(qzt_bmp_read_cmap(b, cm.c_str()), 2);  // 16 entries wanted
  EXPECT_EQ(std::memcmp(b->pal, want, 8), 0);      // the first two loaded
  EXPECT_EQ(qzt_bmp_read_cmap(b, t.path("none").c_str()), 1);
  EXPECT_EQ(qzt_bmp_read_cmap(b, ""), -2);
  EXPECT_EQ(qzt_bmp_read_cmap(b, nullptr), -2);
  EXPECT_EQ(qzt_bmp_read_cmap(nullptr, cm.c_str()), -1);
  qzt_bmp_free(b);
  ASSERT_EQ(qzt_bmp_create(&b, 4, 1, 24), 0);
  // A 24-bit image has no table to fill and gets the same code as a null image.
  EXPECT_EQ(qzt_bmp_read_cmap(b, cm.c_str()), -1);
  qzt_bmp_free(b);
}

// Images written by the library and decoded independently: colour stripes
// at 1, 4 and 8 bits (bottom-up and top-down) and a 24-bit gradient.
TEST(SysBmp, WrittenFilesDecode)
{
  qt::Scratch t("qzt_sys");
  const std::string cm = t.path("cm.txt");
  std::FILE *f = std::fopen(cm.c_str(), "w");
  // Seventeen significant digits preserve a double exactly, so k / 255.0 scales back to k. All 256
  // lines are written once; smaller tables take only the first 2 or 16.
  for (int k = 0; k < 256; ++k)
    std::fprintf(f, "%.17g, %.17g, %.17g\n", k / 255.0, (255 - k) / 255.0, (k % 7) / 6.0);
  std::fclose(f);
  // The expected colour as 0xRRGGBB, computed from the same formula as the text table. For k = 3
  // that is red 3, green 252 and blue 128, or 0x03FC80.
  auto colour = [](unsigned k) {
    const unsigned r = k, g = 255 - k, b = unsigned(std::lround((k % 7) / 6.0 * 255.0));
    return r << 16 | g << 8 | b;
  };
  for (std::uint16_t bpp : {1, 4, 8})
    for (std::int32_t h : {3, -3}) {
      const unsigned colours = 1u << bpp, w = 2;
      qzt_bmp_t *b = nullptr;
      ASSERT_EQ(qzt_bmp_create(&b, w * colours, h, bpp), 0);
      ASSERT_EQ(qzt_bmp_read_cmap(b, cm.c_str()), 0);
      const qzt_bmp_set_t set = qzt_bmp_setter(b);
      // Each index fills a stripe two pixels wide and moves on by one per row. At 4 and 8 bits all
      // three rows therefore differ, and swapped rows would be noticed.
      for (unsigned k = 0; k < colours; ++k)
        for (unsigned x = k * w; x < (k + 1) * w; ++x)
          for (unsigned y = 0; y < 3; ++y)
            set(b, x, y, (k + y) % colours);
      const std::string out = t.path("s.bmp");
      ASSERT_EQ(qzt_bmp_write(b, out.c_str()), 0);
      qzt_bmp_free(b);
      Decoded d;
      ASSERT_TRUE(decode(slurp(out), d)) << bpp << ' ' << h;
      EXPECT_EQ(d.width, w * colours);
      EXPECT_EQ(d.height, 3u);
      EXPECT_EQ(d.top_down, h < 0);
      for (unsigned y = 0; y < 3; ++y)
        for (unsigned x = 0; x < d.width; ++x)
          ASSERT_EQ(d.at(x, y), colour((x / w + y) % colours)) << bpp << ' ' << x << ' ' << y;
    }
  qzt_bmp_t *b = nullptr;
  ASSERT_EQ(qzt_bmp_create(&b, 5, 4, 24), 0);
  // The added top byte must be dropped by the setter. The largest factor is 4 + 30 = 34, giving
  // 0x224466, so no channel carries into the next.
  for (unsigned y = 0; y < 4; ++y)
    for (unsigned x = 0; x < 5; ++x)
      qzt_bmp_setter(b)(b, x, y, 0x010203u * (x + 10 * y) + 0xFF000000u);
  const std::string out = t.path("g.bmp");
  ASSERT_EQ(qzt_bmp_write(b, out.c_str()), 0);
  const std::vector<unsigned char> bytes = slurp(out);
  // Five pixels of 3 bytes make 15, padded to 16 per row.
  EXPECT_EQ(bytes.size(), 56u + 4 * 16);
  // With no colour table, the two bytes between the headers and the pixels sit at 54 and 55.
  EXPECT_EQ(bytes[54], 'K');
  EXPECT_EQ(bytes[55], 'R');
  Decoded d;
  ASSERT_TRUE(decode(bytes, d));
  for (unsigned y = 0; y < 4; ++y)
    for (unsigned x = 0; x < 5; ++x)
      EXPECT_EQ(d.at(x, y), (0x010203u * (x + 10 * y)) & 0xFFFFFFu);
  // The single 24-bit pixel file is 60 bytes long.
  qzt_bmp_t *one = nullptr;
  ASSERT_EQ(qzt_bmp_create(&one, 1, 1, 24), 0);
  ASSERT_EQ(qzt_bmp_write(one, out.c_str()), 0);
  // The same path held a 120-byte file before, so this also shows that writing replaces the old
  // contents.
  EXPECT_EQ(slurp(out).size(), 60u);
  // Write codes: null image, empty name, no file, a device that takes nothing.
  EXPECT_EQ(qzt_bmp_write(nullptr, out.c_str()), -1);
  EXPECT_EQ(qzt_bmp_write(b, ""), -2);
  EXPECT_EQ(qzt_bmp_write(b, nullptr), -2);
  // Positive codes report a failed file operation, negative ones a bad argument.
  EXPECT_EQ(qzt_bmp_write(b, t.path("no/such/dir.bmp").c_str()), 1);
  EXPECT_EQ(qzt_bmp_write(one, "/dev/full"), 7);  // buffered: the close fails
  qzt_bmp_free(b);
  qzt_bmp_free(one);
  // 100000 bytes of pixels, too many to wait in the stream's buffer until the close.
  ASSERT_EQ(qzt_bmp_create(&b, 1000, 100, 8), 0);
  EXPECT_EQ(qzt_bmp_write(b, "/dev/full"), 6);  // rows beyond the buffer
  qzt_bmp_free(b);
}

}  // namespace
