// READCL of the GSVD pair generators: see readcl.h.
#include "readcl.h"

#include "genlam.h"

namespace gen_pair {

void READCL(const gen_common::GenFrame &FR, std::string &SIGMA_F, std::string &SIGMA_G,
            std::string &LAMBDA_X, i64 &SEEDIX, i64 &N, std::string &FILE, i64 &IDIST_F,
            double &EPS_F, double &SCALE_F, i64 &IDIST_G, double &EPS_G, double &SCALE_G,
            i64 &IDIST_X, double &EPS_X, double &SCALE_X, i64 &INFO) {
  // The three spectra in argument order: text, codes, parameters, and
  // whether SCALE must be positive.
  struct Spec {
    // The references bind to the caller's output arguments, so filling a Spec in the loops fills
    // the matching SIGMA, IDIST, EPS and SCALE.
    std::string &text;
    i64 &idist;
    double &eps, &scale;
    const char *codes;
    bool positive;
  } spec[3] = {{SIGMA_F, IDIST_F, EPS_F, SCALE_F, "13", true},
               {SIGMA_G, IDIST_G, EPS_G, SCALE_G, "13", true},
               {LAMBDA_X, IDIST_X, EPS_X, SCALE_X, "123", false}};
  // All outputs get defined values before the first return, so an early exit leaves none of them
  // unset.
  SEEDIX = N = INFO = 0;
  for (Spec &s : spec) {
    s.text.assign(FR.textlen(), ' ');
    s.idist = 0;
    s.eps = s.scale = 0;
  }
  FILE.assign(FR.textlen(), ' ');
  if (FR.too_few(6)) {
    INFO = 1;
    return;
  }
  for (int k = 0; k < 3; ++k) {
    if (!FR.fetch(k + 1, spec[k].text)) {
      INFO = -(k + 1);
      return;
    }
    // A text outside the accepted codes counts as a file name: "2" is a code for LAMBDA_X but a
    // file name for SIGMA_F.
    spec[k].idist = gen_common::GenFrame::code_of(spec[k].text, spec[k].codes);
  }
  if (!FR.fetch_int(4, SEEDIX) || SEEDIX < 1) INFO = -4;
  else if (!FR.fetch_int(5, N) || N < 1) INFO = -5;
  else if (!FR.fetch(6, FILE)) INFO = -6;
  if (INFO != 0) return;
  // p is the last position consumed. With a file for F and codes for G and X, G takes arguments 7
  // and 8 and X takes 9 and 10.
  int p = 6;
  for (Spec &s : spec) {
    if (s.idist == 0) continue;
    if (!FR.fetch_real(p + 1, s.eps) || gen_common::eps_refused(s.idist, s.eps)) {
      INFO = -(p + 1);
      return;
    }
    if (!FR.fetch_real(p + 2, s.scale) || gen_common::scale_refused(s.scale, s.positive)) {
      INFO = -(p + 2);
      return;
    }
    p += 2;
  }
}

}  // namespace gen_pair
