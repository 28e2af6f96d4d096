// pbio.h: the positioned binary layer of the GSVD probe and the GSVD and
// hyperbolic-SVD residual checkers: binary data sets (the layout of bio.h)
// opened, read, written and closed by byte offset through the support
// library's positioned file functions.  The layer keeps no state, prints
// nothing and never stops: every outcome goes back in FD, SZ, NB or INFO.
//
//   BOPEN_RO(FN, SZ, FD)  opens the existing file FN (trailing blanks
//                         dropped) for reading; FD the descriptor (>= 0) or
//                         a negative failure code; SZ the file's length
//                         (meaningful only when FD >= 0).
//   BOPEN_RW(FN, SZ, FD)  opens FN for reading and writing, created with
//                         mode 0600 when missing.  SZ >= 0 in: the length
//                         is set to SZ bytes (cut or zero-extended), SZ
//                         unchanged; SZ < 0: the length is kept and
//                         returned in SZ.  A length that cannot be set or
//                         read closes the file again: FD = -1, SZ the close
//                         status.
//   BOPEN_WO(FN, SZ, FD)  opens FN for writing only (created when missing,
//                         never cut or extended); SZ out: its length.
//   BCLOSE(FD)            closes FD and stores the close status in FD: 0;
//                         -3 for a negative FD (nothing closed); the
//                         library's failure otherwise.
//   BCLOSEN(FD, N)        BCLOSE of FD(N), FD(N-1), ..., FD(1); nothing for
//                         N <= 0.
//
// The whole-array transfers are one template, pxfer, of which each program
// keeps its named entry points (BREAD2, BREAD1, BWRITE1) in its own source:
// the array moves from or to byte offset 0 of the file, either in one piece
// or column after column (M elements each, at consecutive offsets).  The
// descriptor goes to the library as its low 32 bits.
//
//   read, one piece:   NB = the bytes asked for (size M N); INFO 0, or 1
//                      when the read's result differs (nothing is read
//                      when M N <= 0).
//   read, by columns:  NB as above; INFO 0, or the largest column j whose
//                      read's result differs from its byte count (every
//                      column is read, also after a mismatch).
//   write, one piece:  NB = the write's result: the bytes written
//                      (size max(M N, 0)) or the library's negative code;
//                      INFO untouched.
#ifndef CHK_PBIO_H
#define CHK_PBIO_H

#include <string>
#include <string_view>

#include "gentypes.h"
#include "rt.h"

namespace chk_common {

using gen_common::i64;

void BOPEN_RO(std::string_view FN, i64 &SZ, i64 &FD);
void BOPEN_RW(std::string_view FN, i64 &SZ, i64 &FD);
void BOPEN_WO(std::string_view FN, i64 &SZ, i64 &FD);
void BCLOSE(i64 &FD);
void BCLOSEN(i64 *FD, const i64 &N);

enum class Xfer { read_whole, read_columns, write_whole };

// The transfer of m x n elements of T (a vector: m = 1) as described above.
template <class T>
void pxfer(Xfer how, const i64 &FD, T *A, const i64 &M, const i64 &N, i64 &NB, i64 &INFO);

// FILE<sfx> ("FILE.Y") opened with BOPEN_RO, read by read(FD, INFO) and
// closed (its status not looked at); a negative descriptor stops with
// "BOPEN_<tag>_RO", a nonzero INFO with "BREAD_<tag>" (tag: sfx without its
// dot).
template <class Read>
void pread_or_stop(std::string_view file, std::string_view sfx, Read &&read) {
  const std::string tag(sfx.substr(1));
  i64 sz = 0, fd = -1, info = 0;
  BOPEN_RO(std::string(file) + std::string(sfx), sz, fd);
  if (fd < 0) rt::stop("BOPEN_" + tag + "_RO");
  read(fd, info);
  if (info != 0) rt::stop("BREAD_" + tag);
  BCLOSE(fd);
}

}  // namespace chk_common

#endif  // CHK_PBIO_H
