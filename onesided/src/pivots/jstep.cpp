// JSTEP: copies the pairs of one step of a pivot-pair table.
//
//   JSTRAT in   strategy code, >= 0 (checked, otherwise unused)
//   N      in   order, >= 0; N = 0 makes the call empty
//   NSTEPS in   steps per sweep of TABLE, >= 1
//   ISTEP  in   step number, >= 1; step MOD(ISTEP-1, NSTEPS)+1 is copied
//   NPAIRS in   pairs per step, >= 0
//   TABLE  in   2 x NSTEPS*NPAIRS pivot-pair table
//   PAIRS  out  2 x NPAIRS: the pairs of the step, in table order
//   INFO   out  -1..-5 for the first failing argument above, else 0;
//               PAIRS is untouched unless pairs are copied
#include <cstddef>
#include <cstring>

#include "jsweep.h"

extern "C" void JSTEP(const int *jstrat, const int *n, const int *nsteps,
                      const int *istep, const int *npairs, const int *table,
                      int *pairs, int *info) {
  int e = 0;
  if (*jstrat < 0) e = -1;
  else if (*n < 0) e = -2;
  else if (*nsteps < 1) e = -3;
  else if (*istep < 1) e = -4;
  else if (*npairs < 0) e = -5;
  *info = e;
  if (e != 0 || *n == 0 || *npairs == 0) return;
  const std::size_t s = static_cast<std::size_t>((*istep - 1) % *nsteps);
  const std::size_t np = static_cast<std::size_t>(*npairs);
  std::memcpy(pairs, table + 2 * s * np, 2 * np * sizeof(int));
}
