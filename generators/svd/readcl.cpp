// READCL of the SVD generators: see readcl.h.
#include "readcl.h"

#include "args.h"
#include "genlam.h"

namespace gen_svd {

template <class R>
void READCL(const gen_common::GenFrame &FR, i64 &IDIST, std::string &SIGMA, i64 &SEEDIX, i64 &M,
            i64 &N, std::string &FILE, R &EPS, R &SCALE, i64 &INFO) {
  // Every output is set before the first return, so the caller never sees an unset value after a
  // failure.
  IDIST = SEEDIX = M = N = INFO = 0;
  EPS = SCALE = 0;
  SIGMA.assign(FR.textlen(), ' ');
  FILE.assign(FR.textlen(), ' ');
  if (FR.too_few(5)) {
    INFO = 1;
    return;
  }
  if (!FR.fetch(1, SIGMA)) {
    INFO = -1;
    return;
  }
  IDIST = gen_common::GenFrame::code_of(SIGMA, "13");
  // For a code the text is blanked, so SIGMA holds a name only when IDIST is 0.
  if (IDIST != 0) SIGMA.assign(FR.textlen(), ' ');
  // The first failing position ends the chain. M is read before N because N is checked against it:
  // M = 3 with N = 5 gives -4. With a file name the chain ends after FILE, leaving EPS and SCALE
  // at 0.
  if (!FR.fetch_int(2, SEEDIX) || SEEDIX < 1) INFO = -2;
  else if (!FR.fetch_int(3, M) || M < 1) INFO = -3;
  else if (!FR.fetch_int(4, N) || N < 1 || N > M) INFO = -4;
  else if (!FR.fetch(5, FILE) || gen_common::blank(FILE)) INFO = -5;
  else if (IDIST == 0) INFO = 0;
  else if (!FR.fetch_real(6, EPS) || gen_common::eps_refused(IDIST, EPS)) INFO = -6;
  else if (!FR.fetch_real(7, SCALE) || gen_common::scale_refused(SCALE, true)) INFO = -7;
}

template void READCL<float>(const gen_common::GenFrame &, i64 &, std::string &, i64 &, i64 &, i64 &,
                            std::string &, float &, float &, i64 &);
template void READCL<double>(const gen_common::GenFrame &, i64 &, std::string &, i64 &, i64 &,
                             i64 &, std::string &, double &, double &, i64 &);

}  // namespace gen_svd
