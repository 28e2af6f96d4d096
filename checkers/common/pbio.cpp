// The positioned binary layer: see pbio.h.
#include "pbio.h"

#include <string>

#include "qzt.h"
#include "rt.h"

namespace chk_common {

namespace {

using OpenFn = int (*)(int64_t *, const char *, size_t);

// The name without trailing blanks, NUL-terminated; the library is given the
// size of that buffer (trimmed length + 1).
void open_with(OpenFn open, std::string_view fn, i64 *sz, i64 &fd) {
  const std::string name(rt::trim_right(fn));
  std::int64_t s = *sz;
  fd = open(&s, name.c_str(), name.size() + 1);
  *sz = s;
}

// The descriptor as the library takes it: the low 32 bits.
int low32(i64 fd) { return static_cast<int>(static_cast<std::uint32_t>(fd)); }

}  // namespace

void BOPEN_RO(std::string_view FN, i64 &SZ, i64 &FD) { open_with(qzt_bopen_ro, FN, &SZ, FD); }

void BOPEN_RW(std::string_view FN, i64 &SZ, i64 &FD) { open_with(qzt_bopen_rw, FN, &SZ, FD); }

void BOPEN_WO(std::string_view FN, i64 &SZ, i64 &FD) {
  // Always asks for the current length: the open never cuts or extends.
  SZ = -1;
  open_with(qzt_bopen_wo, FN, &SZ, FD);
}

void BCLOSE(i64 &FD) {
  const int fd = low32(FD);
  FD = FD < 0 ? -3 : qzt_bclose(&fd);
}

void BCLOSEN(i64 *FD, const i64 &N) {
  for (i64 k = N; k >= 1; --k) BCLOSE(FD[k - 1]);
}

template <class T>
void pxfer(Xfer how, const i64 &FD, T *A, const i64 &M, const i64 &N, i64 &NB, i64 &INFO) {
  const int fd = low32(FD);
  const i64 size = static_cast<i64>(sizeof(T));
  if (how == Xfer::write_whole) {
    const std::size_t nbytes = static_cast<std::size_t>(M * N > 0 ? size * M * N : 0);
    const std::int64_t off = 0;
    NB = qzt_bwrite(&fd, A, &nbytes, &off);
    return;
  }
  NB = size * M * N;
  INFO = 0;
  if (how == Xfer::read_whole) {
    if (M * N <= 0) return;
    const std::size_t nbytes = static_cast<std::size_t>(NB);
    const std::int64_t off = 0;
    if (qzt_bread(&fd, A, &nbytes, &off) != NB) INFO = 1;
    return;
  }
  const i64 c = size * M;
  const std::size_t nbytes = static_cast<std::size_t>(c < 0 ? 0 : c);
  for (i64 j = 1; j <= N; ++j) {
    const std::int64_t off = c * (j - 1);
    if (qzt_bread(&fd, A + M * (j - 1), &nbytes, &off) != c) INFO = j;
  }
}

template void pxfer<double>(Xfer, const i64 &, double *, const i64 &, const i64 &, i64 &, i64 &);
template void pxfer<qzt::cx<double>>(Xfer, const i64 &, qzt::cx<double> *, const i64 &,
                                     const i64 &, i64 &, i64 &);

}  // namespace chk_common
