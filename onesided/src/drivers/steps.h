// steps.h: the steps of a step-parallel sweep of the hardware working types
// (internal to xJSVDP).
//
// The pairs of a step are disjoint, so their transformations are
// independent: a step's scaled dot products are formed in one pass, lane
// by lane (pass.h), then every pair takes its 2x2 step, and one pass rotates
// the G columns of the step's pairs while it forms (in the fast mode) the
// dot products of the next step's pairs, which need exactly those columns.  A pair that would
// fail (a norm that is not positive, a dot product that is not finite, a
// Gram or kernel failure), or a table whose steps are not disjoint pairs of
// positions, leaves the step to the caller's pair-by-pair path, with nothing
// changed; so does every step after a rescale of G until the dot products
// are formed afresh.  The results are those of one xTRNSP call per pair.
#ifndef OSJ_STEPS_H
#define OSJ_STEPS_H

#include <cstdint>
#include <vector>

#include "osj_types.h"
#include "vrot.h"

namespace osj::steps {

template <class W> class Stepper {
 public:
  using R = real_t<W>;
  // ACCURATE: the dot products divide by the norms, and the two norms of a
  // transformed pair are taken afresh (xNRMF) after its rotation; then no
  // dot product is formed ahead.
  Stepper(int M, int N, W *G, int LDG, W *V, int LDV, int JPOS, R *SV, const int *IX,
          int nsteps, int npairs, const int *TABLE, bool accurate);
  bool usable() const { return ok_; }

  // Step K of NK of a sweep, its pairs in PAIRS as JSTEP copied them, with
  // the tolerance TOL0: as the step driver's pairs one at a time, it writes
  // PAIRS' marks and statuses, WORK2(1..2*NPAIRS), the two norms of every
  // transformed pair, raises HMAX, returns the step's largest new magnitude
  // of G in STEPMAX and its rotations in ROTS, and returns true.  False:
  // nothing has changed.
  bool step(int k, int nk, int *PAIRS, R *WORK2, R tol0, R rchannel, R &hmax, R &stepmax,
            std::int64_t &rots);
  // G or SV changed outside step(): the dot products formed ahead are void.
  void invalidate() { have_ = false; }
  // V's logged rotations applied (before V is read or rotated elsewhere).
  void flush();

 private:
  bool dots(const int *pq, W *out);
  int M_, N_, LDG_, LDV_, JPOS_, nsteps_, npairs_;
  W *G_, *V_;
  R *SV_;
  const int *IX_, *TABLE_;
  bool accurate_, ok_ = false, have_ = false, defer_v_ = false;
  std::vector<W> pre_;  // the dot products of the step in hand, formed ahead
  std::vector<drv::VRot<W>> vlog_;
};

}  // namespace osj::steps

#endif  // OSJ_STEPS_H
