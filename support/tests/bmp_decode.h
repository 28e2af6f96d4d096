// bmp_decode.h: a BMP decoder written from the file format, independent of
// the library's writer, to read back the images the tests make:
// BITMAPFILEHEADER (14 bytes), BITMAPINFOHEADER (40 bytes), colour table,
// rows bottom-up for a positive height, each padded to 4 bytes.
#ifndef QZT_BMP_DECODE_H
#define QZT_BMP_DECODE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace bmpd {

// A file that cannot be opened gives an empty vector, which decode refuses by its 54-byte minimum.
inline std::vector<unsigned char> slurp(const std::string &f)
{
  std::vector<unsigned char> v;
  if (std::FILE *p = std::fopen(f.c_str(), "rb")) {
    // An int, so that the byte 0xFF stays distinct from EOF.
    int c;
    while ((c = std::fgetc(p)) != EOF)
      v.push_back(static_cast<unsigned char>(c));
    std::fclose(p);
  }
  return v;
}

// Indexing is unchecked: o + 3 must lie inside v. In decode the 54-byte test comes first and
// covers each header field read here.
inline std::uint32_t le32(const std::vector<unsigned char> &v, std::size_t o)
{
  return std::uint32_t(v[o]) | std::uint32_t(v[o + 1]) << 8 | std::uint32_t(v[o + 2]) << 16 |
         std::uint32_t(v[o + 3]) << 24;
}

// The decoded image: pixels as 0xRRGGBB, row 0 at the top.
struct Decoded {
  std::uint32_t file_size = 0, offset = 0, width = 0, height = 0, bpp = 0;
  bool top_down = false;
  std::vector<std::uint32_t> pix;
  std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return pix[std::size_t(y) * width + x]; }
};

// On false, d may already hold header fields, but pix has not been touched.
inline bool decode(const std::vector<unsigned char> &v, Decoded &d)
{
  if (v.size() < 54 || v[0] != 'B' || v[1] != 'M' || le32(v, 14) != 40)
    return false;
  d.file_size = le32(v, 2);
  d.offset = le32(v, 10);
  const std::int32_t w = std::int32_t(le32(v, 18)), h = std::int32_t(le32(v, 22));
  d.bpp = v[28] | v[29] << 8;
  if (v[26] != 1 || le32(v, 30) != 0 || w <= 0 || h == 0 || d.file_size != v.size())
    return false;
  d.width = std::uint32_t(w);
  d.top_down = h < 0;
  d.height = std::uint32_t(h < 0 ? -h : h);
  // A zero colour count stands for the full table: 256 entries at 8 bits, none at 24.
  const std::uint32_t colours = le32(v, 46) ? le32(v, 46) : (d.bpp < 24 ? 1u << d.bpp : 0u);
  // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so 12 bytes.
  const std::size_t stride = ((std::size_t(d.width) * d.bpp + 31) / 32) * 4;
  if (d.offset + stride * d.height > v.size() || 54 + 4 * colours > d.offset)
    return false;
  d.pix.resize(std::size_t(d.width) * d.height);
  for (std::uint32_t y = 0; y < d.height; ++y) {
    // In a bottom-up image of height 3, output row 0 comes from stored row 2.
    const std::size_t r = d.top_down ? y : d.height - 1 - y;
    const unsigned char *row = v.data() + d.offset + r * stride;
    for (std::uint32_t x = 0; x < d.width; ++x) {
      std::uint32_t c;
      if (d.bpp == 24) {
        // The bytes are stored blue, green, red, so a little-endian read gives 0xRRGGBB.
        c = std::uint32_t(row[3 * x]) | std::uint32_t(row[3 * x + 1]) << 8 |
            std::uint32_t(row[3 * x + 2]) << 16;
      } else {
        const std::size_t bit = std::size_t(x) * d.bpp;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 gives bit 12, hence byte 1
        // and shift 0, the low nibble.
        const unsigned idx = (row[bit / 8] >> (8 - d.bpp - bit % 8)) & ((1u << d.bpp) - 1);
        const unsigned char *e = v.data() + 54 + 4 * idx;
        c = std::uint32_t(e[2]) << 16 | std::uint32_t(e[1]) << 8 | e[0];
      }
      d.pix[std::size_t(y) * d.width + x] = c;
    }
  }
  return true;
}

}  // namespace bmpd

#endif  // QZT_BMP_DECODE_H
