// qzt_bmp_test FileName Width Height BitsPerPixel Colormap: a bitmap of
// vertical stripes, one of Width columns per palette entry, entry 0 at the
// left, Height rows, its palette read from the file Colormap.
#include <cstdint>
#include <cstdio>

#include "prog_args.h"
#include "qzt.h"

int main(int argc, char **argv)
{
  if (argc != 6)
    qzt_prog::usage(argc, argv, "FileName Width Height BitsPerPixel Colormap");
  const int width = qzt_prog::to_int(argv[2]), height = qzt_prog::to_int(argv[3]);
  const uint16_t bpp = static_cast<uint16_t>(qzt_prog::to_int(argv[4]));
  const uint32_t colours = bpp == 1 ? 2 : bpp == 4 ? 16 : bpp == 8 ? 256 : 0;
  if (!colours)
    return 1;
  // The painting counts rows and columns unsigned: a negative Height or
  // Width, or stripes wider than the writer's 32-bit width, would paint past
  // the bitmap.
  const char *name = qzt_prog::name(argc, argv);
  if (height < 0) {
    std::fprintf(stderr, "%s: Height %d is negative\n", name, height);
    return 1;
  }
  if (width < 0) {
    std::fprintf(stderr, "%s: Width %d is negative\n", name, width);
    return 1;
  }
  const int64_t across = int64_t(width) * colours;
  if (across > int64_t(UINT32_MAX)) {
    std::fprintf(stderr, "%s: Width %d times %u colours exceeds %u columns\n", name, width,
                 unsigned(colours), unsigned(UINT32_MAX));
    return 1;
  }
  qzt_bmp_t *bmp = nullptr;
  if (qzt_bmp_create(&bmp, uint32_t(across), height, bpp) != 0)
    return 1;
  if (qzt_bmp_read_cmap(bmp, argv[5]) != 0) {
    qzt_bmp_free(bmp);
    return 1;
  }
  const qzt_bmp_set_t set = qzt_bmp_setter(bmp);
  if (!set) {
    qzt_bmp_free(bmp);
    return 1;
  }
  const uint32_t w = uint32_t(width), h = uint32_t(height);
  for (uint32_t i = 0; i < colours; ++i)
    for (uint32_t x = i * w; x < (i + 1) * w; ++x)
      for (uint32_t y = 0; y < h; ++y)
        set(bmp, x, y, i);
  const int r = qzt_bmp_write(bmp, argv[1]);
  qzt_bmp_free(bmp);
  return r == 0 ? 0 : 1;
}
