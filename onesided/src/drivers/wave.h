// wave.h: the pivot rows of a sequential sweep in flight together (internal
// to xJSVDF), for the fast mode of the hardware working types.
//
// In the order of a sweep the pair (P, Q) of one pivot row needs the column
// at P as the row's earlier pairs left it, and the column at Q as the rows
// before left it.  So row P+1 can take its pair (P+1, Q) as soon as row P
// is done with Q: a band of rows advances as a wavefront, each row one
// partner or more behind the row before, and the strictly ordered dot
// products of all rows in flight are formed in the same pass over the rows
// (pass.h) while the pairs decided before are rotated.  Every column then
// goes through exactly the operations, in exactly the order, of one pair at
// a time; the rotations of V are logged and applied when the band ends.
//
// Two things of the plain order cannot be known when a row starts early:
// whether a later pair of an earlier row rescales G (a new entry above the
// limit of xSCALG, after which everything is to be computed on the scaled
// matrix), and the pivot of the next row in the block order (the largest
// norm once the earlier row is done).  The pivot is chosen when it is
// already the largest among the norms that are final and the others as they
// stand (pairs with the larger pivot column shrink them), and checked when
// the earlier row ends, by the comparisons of the plain pivot search.  A
// band whose check fails, or that meets a rescale, a failure or a NaN, is
// undone from a copy made at its start (G's columns, SV, IX, the deferred
// state of the fused transformation and the IEEE flags) and run one pair at
// a time by the caller.
#ifndef OSJ_WAVE_H
#define OSJ_WAVE_H

#include <cstdint>
#include <vector>

#include "osj_types.h"
#include "vrot.h"

namespace osj::wave {

// The stages of a sweep: the row-cyclic order, and the three stages of the
// block order with pivoting (positive block, mixed pairs, negative block).
enum class Stage { rowcyc, pos, mix, neg };

// The most rows of one band.
inline constexpr int kBandRows = 32;

template <class W> class Sweeper {
 public:
  using R = real_t<W>;
  // The driver's arrays; FUSED selects the fused-update transformation
  // (xTRUTI), else xTRNSF; ACCURATE the accurate mode (dot products that
  // divide by the norms; with xTRNSF the two norms taken afresh after every
  // rotation).  Work space is allocated here; without it usable() is false.
  Sweeper(int M, int N, W *G, int LDG, W *V, int LDV, int JPOS, R *SV, int *IX, W *WORK,
          R *WORK2, bool fused, bool accurate);
  bool usable() const { return ok_; }

  // Rows P0..P1-1 of stage ST with the tolerance TOLIN (complex: (TOL0,
  // sweep)), the pivot of row P0 included.  On success G, V, SV, IX, WORK,
  // WORK2, GMAX and the sweep's counters are as P1-P0 rows of pairs one at a
  // time leave them, and the result is true; otherwise nothing has changed.
  bool band(Stage st, int p0, int p1, const W &tolin, R &gmax, std::int64_t &changes,
            std::int64_t &nrot, R &hmax);

 private:
  struct Row;
  void save(Stage st, int p0, int p1);
  void restore(int p0, int p1);

  int M_, N_, LDG_, LDV_, JPOS_;
  W *G_, *V_, *WORK_;
  R *SV_, *WORK2_;
  int *IX_;
  bool fused_, accurate_, renorm_, ok_ = false;
  R limit_ = 0;
  std::vector<W> snap_;  // G's columns (and the fused WORK columns) at the band's start
  std::vector<int> snap_cols_;
  std::vector<R> snap_sv_, snap_w2_;
  std::vector<int> snap_ix_;
  std::vector<W> ph_;  // the deferred columns of the rows in flight (fused)
  // The rotations of V of every row of the band, in their order, and all of
  // them row after row (the plain order) when the band ends.
  std::vector<std::vector<drv::VRot<W>>> vrow_;
  std::vector<drv::VRot<W>> vlog_;
};

}  // namespace osj::wave

#endif  // OSJ_WAVE_H
