// READCL of the eigenproblem generators: see readcl.h.
#include "readcl.h"

#include "spectra.h"

namespace tmkeig {

template <class R>
void READCL(const tdata::GenFrame &FR, std::string &LAMBDA, i64 &SEEDIX, i64 &N, std::string &FILE,
            i64 &IDIST, R &EPS, R &SCALE, i64 &INFO) {
  SEEDIX = N = IDIST = INFO = 0;
  EPS = SCALE = 0;
  // Both texts start as blanks of the frame's full text length, so they are defined even on an
  // early return.
  LAMBDA.assign(FR.textlen(), ' ');
  FILE.assign(FR.textlen(), ' ');
  if (FR.too_few(4)) {
    INFO = 1;
    return;
  }
  if (!FR.fetch(1, LAMBDA)) {
    INFO = -1;
    return;
  }
  // The code decides below whether EPS and SCALE are read: with 0 the chain ends with INFO = 0 and
  // both stay 0.
  IDIST = tdata::GenFrame::code_of(LAMBDA, "123");
  // The first failing test sets INFO and ends the chain, so later arguments are not fetched.
  if (!FR.fetch_int(2, SEEDIX) || SEEDIX < 1) INFO = -2;
  else if (!FR.fetch_int(3, N) || N < 1) INFO = -3;
  else if (!FR.fetch(4, FILE)) INFO = -4;
  else if (IDIST == 0) INFO = 0;
  else if (!FR.fetch_real(5, EPS) || tdata::eps_refused(IDIST, EPS)) INFO = -5;
  else if (!FR.fetch_real(6, SCALE) || tdata::scale_refused(SCALE, false)) INFO = -6;
}

// The template body is in this source file, so the types its callers link against are instantiated
// here.
template void READCL<float>(const tdata::GenFrame &, std::string &, i64 &, i64 &, std::string &,
                            i64 &, float &, float &, i64 &);
template void READCL<double>(const tdata::GenFrame &, std::string &, i64 &, i64 &, std::string &,
                             i64 &, double &, double &, i64 &);

}  // namespace tmkeig
