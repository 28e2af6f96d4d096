// gram_write.h: the output step of the Gram builders: NAME opened with
// BFOPEN in mode "WO", the COUNT elements of A written as one whole-array
// transfer (binary128 elements through XBWR1/WBWR1), the unit closed.
// A nonzero status stops with "BFOPEN<tag>", "WRITE<tag>" or "CLOSE<tag>",
// tag "(A)" or "(AX)".
#ifndef QZT_TOOLS_GRAM_WRITE_H
#define QZT_TOOLS_GRAM_WRITE_H

#include <cstdint>
#include <string>

#include "dataset/sets.h"
#include "rt.h"

namespace tools {

template <class T>
void gram_write(const std::string &name, const std::string &tag, T *a, std::int64_t count) {
  const int u = dataset::open_or_stop(name, "WO", "BFOPEN" + tag);
  if (dataset::transfer(u, a, count, true) != 0) rt::stop("WRITE" + tag);
  dataset::close_or_stop(u, "CLOSE" + tag);
}

}  // namespace tools

#endif  // QZT_TOOLS_GRAM_WRITE_H
