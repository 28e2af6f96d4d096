// skwdrv: the body shared by skwfull, skwcut and skwrelcut (skwdrv.h).
#include "skwdrv.h"

#include <cstdint>
#include <memory>
#include <string>

#include "blas32.h"
#include "dskw.h"
#include "readcl.h"
#include "rt.h"
#include "skw_bio.h"

namespace skw {

namespace {

using i32 = std::int32_t;

// The largest order whose row accesses stay within the 32-bit BLAS's
// index: (N-1) x LDA with LDA = N must fit a 32-bit signed integer.
constexpr i32 kMaxOrder = 46341;

const char *usage(Driver d) {
  switch (d) {
    case Driver::full: return "skwfull.exe FN N TOL";
    case Driver::cut: return "skwcut.exe FN N TOL";
    case Driver::relcut: return "skwrelcut.exe FN N TOL";
  }
  return "";
}

// The data set FN.<sfx>: opened ("RO" to read, "WO" to write) on a new
// unit, the N x N array A read or written whole, closed.  Each failing
// step stops with its label, such as "BIO_OPEN(S)" or "BIO_WRITE_D2(F)";
// a short data set is a failed read.
void whole_set(const std::string &fn, char sfx, bool write, i32 N, double *A) {
  const std::string set = std::string("(") + sfx + ")";
  i32 U = -1, INFO = 0;
  BIO_OPEN(U, fn + "." + sfx, write ? "WO" : "RO", INFO);
  if (INFO != 0) rt::stop("BIO_OPEN" + set);
  if (write)
    BIO_WRITE_D2(U, N, N, A, INFO);
  else
    BIO_READ_D2(U, N, N, A, INFO);
  if (INFO != 0) rt::stop((write ? "BIO_WRITE_D2" : "BIO_READ_D2") + set);
  BIO_CLOSE(U, INFO);
  if (INFO != 0) rt::stop("BIO_CLOSE" + set);
}

}  // namespace

int skwdrv(Driver d) {
  char FN[kFnLen];
  i32 N = 0, INFO = 0;
  double TOL = 0.0;
  READCL(FN, N, TOL, INFO, usage(d));
  if (INFO != 0) rt::stop("READCL");
  const std::string fn(rt::trim_right(std::string_view(FN, kFnLen)));
  if (fn.empty()) rt::stop("FN");
  if (N <= 0 || N > kMaxOrder) rt::stop("N");
  // An ordered comparison: a NaN passes it (raising invalid) and is refused
  // by the routine.
  if (TOL < 0.0) rt::stop("TOL");

  // Sizes in elements and bytes are formed in 64 bits; a failed allocation
  // is the run time's out-of-memory error.
  const std::size_t n = static_cast<std::size_t>(N);
  std::unique_ptr<double[]> A(new double[n * n]);
  std::unique_ptr<double[]> W(new double[n]);
  std::unique_ptr<double[]> WORK(new double[n - 1]);

  whole_set(fn, 'S', false, N, A.get());

  if (d == Driver::relcut) {
    // TOL relative to the largest column norm of A (W is work space here).
    const i32 one = 1;
    for (std::size_t j = 0; j < n; ++j) W[j] = dnrm2_(&N, &A[j * n], &one);
    const i32 p = idamax_(&N, W.get(), &one);
    TOL = ((static_cast<double>(N) * 0x1p-52) * W[p - 1]) * TOL;
    rt::write(6, "TOL=" + rt::fmt_ES(TOL, 25, 17, 3) + ",");
  }
  if (d == Driver::full)
    DSKWF(N, A.get(), N, TOL, W.get(), WORK.get(), INFO);
  else
    DSKWP(N, A.get(), N, TOL, W.get(), WORK.get(), INFO);
  // The INFO record; a failure is only reported, and FN.F is written anyway.
  rt::write_line(INFO >= 0 ? 6 : 0, (rt::FreeLine() << "INFO=" << INFO).str());

  whole_set(fn, 'F', true, N, A.get());
  return 0;
}

}  // namespace skw
