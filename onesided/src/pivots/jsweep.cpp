// JSWEEP: builds one sweep of 1-based pivot pairs from a pivot strategy.
//
//   JSTRAT in   strategy id 0..5 (the support library's qzt_jstrat_*)
//   N      in   order
//   NSTEPS out  steps per sweep (calls of the strategy), 0 when none built
//   NPAIRS out  pairs per step, 0 when none built
//   TABLE  out  2 x NSTEPS*NPAIRS: column (s-1)*NPAIRS + j is pair j of
//               step s, (p+1, q+1)
//   INFO   out  0; -1 JSTRAT < 0; -2 N < 0; 1 the strategy could not be
//               prepared; 2 a step yielded no pair; 4 the strategy could
//               not be released
//
// The table holds exactly the pairs that the strategy yields in one sweep,
// so it never outgrows 2 x (N(N-1)/2) ints (ids 0, 1), 2 x ((N-1)*N/2)
// (ids 2, 3) or 2 x (N*N/2) (ids 4, 5).  Offsets are formed in size_t.
#include <cstddef>
#include <new>

#include "jsweep.h"
#include "qzt_strat.h"
#include "rt.h"

extern "C" void JSWEEP(const int *jstrat, const int *n, int *nsteps,
                       int *npairs, int *table, int *info) {
  *info = 0;
  *nsteps = 0;
  *npairs = 0;
  if (*n < 0) *info = -2;
  if (*jstrat < 0) *info = -1;
  if (*info != 0 || *n < 2) return;

  qzt_jstrat_t *s = nullptr;
  const int len = qzt_jstrat_init_(&s, jstrat, n);
  if (len < 0) {
    *info = 1;
    return;
  }
  const int id = *jstrat;
  const int np = id <= 1 ? 1 : *n / 2;
  *nsteps = len;
  *npairs = np;

  // Record width and the offset of the second index within a record.
  const int width = id <= 2 ? 2 : id <= 4 ? 4 : 8;
  const int second = id <= 3 ? 1 : 2;
  int *buf = new (std::nothrow) int[static_cast<std::size_t>(np) * width];
  if (!buf) rt::error(rt::Err::no_memory, "JSWEEP record buffer");

  int *col = table;
  for (int k = 0; k < len; ++k) {
    if (qzt_jstrat_next_(&s, buf) <= 0) {
      *info = 2;
      break;
    }
    const int *r = buf;
    for (int j = 0; j < np; ++j, r += width, col += 2) {
      col[0] = r[0] + 1;
      col[1] = r[second] + 1;
    }
  }
  delete[] buf;
  if (qzt_jstrat_free_(&s) != 0) *info = 4;
}
