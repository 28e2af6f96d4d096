// READCL of the skew-symmetric generators: see readcl.h.
#include "readcl.h"

#include "genlam.h"

namespace gen_asym {

void READCL(const gen_common::GenFrame &FR, bool EVENK, std::string &LAMBDA, i64 &SEEDIX, i64 &N,
            i64 &K, std::string &FILE, i64 &IDIST, double &EPS, double &SCALE, i64 &INFO) {
  // All outputs are set before the first check, so a refusal at one argument leaves the later ones
  // zero or blank.
  SEEDIX = N = K = IDIST = INFO = 0;
  EPS = SCALE = 0;
  LAMBDA.assign(FR.textlen(), ' ');
  FILE.assign(FR.textlen(), ' ');
  if (FR.too_few(5)) {
    INFO = 1;
    return;
  }
  if (!FR.fetch(1, LAMBDA)) {
    INFO = -1;
    return;
  }
  IDIST = gen_common::GenFrame::code_of(LAMBDA, "123");
  // The order matters: N must be known before K is compared with it, and IDIST before EPS is
  // judged. An IDIST of 0 ends the chain ahead of arguments 6 and 7.
  if (!FR.fetch_int(2, SEEDIX) || SEEDIX < 1) INFO = -2;
  else if (!FR.fetch_int(3, N) || N < 1) INFO = -3;
  else if (!FR.fetch_int(4, K) || K < 0 || K > N || (EVENK && K % 2 != 0)) INFO = -4;
  else if (!FR.fetch(5, FILE)) INFO = -5;
  else if (IDIST == 0) INFO = 0;
  else if (!FR.fetch_real(6, EPS) || gen_common::eps_refused(IDIST, EPS)) INFO = -6;
  else if (!FR.fetch_real(7, SCALE) || gen_common::scale_refused(SCALE, false)) INFO = -7;
}

}  // namespace gen_asym
