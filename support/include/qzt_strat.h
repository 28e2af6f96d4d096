/* qzt_strat.h: Jacobi pivot strategies of the support library (C linkage).

   A strategy yields the index pairs (p, q), p < q, 0-based, of an n x n
   problem in a fixed order, sweep after sweep.

   id  ordering                          per call of next      sweep length
   0   row-cyclic                        1 pair:  p, q         n(n-1)/2
   1   column-cyclic                     1 pair:  p, q         n(n-1)/2
   2   tabulated steps, n = m*2^k        n/2 records: p, q     n-1
   3   as 2, with destinations           n/2 records: p, q,    n-1
                                           dest(p), dest(q)
   4   sum-modulo steps, n even          n/2 records: p, u,    n
                                           q, v
   5   as 4, with destinations           n/2 records: p, u, q, n
                                           v, dest(p), 0, dest(q), 0

   m is one of 2, 6, 10, ..., 42.  u and v are the generator's counters:
   ids 4 and 5 compute each step from the previous records, so the caller
   hands the same, unaltered buffer to every call.  dest(x) is where x
   stands in the step the following call returns: -(k+1) as the first index
   of pair k, k+1 as the second.

   State: the four ints (16 bytes) for ids 0, 1, 4, 5; the two pointers
   follow only for ids 2 and 3 (32 bytes), which own the step table (n-1
   steps of n/2 pairs).

   qzt_jstrat_init(s, id, n): returns the sweep length; -1 null s, -2 id
     below 0 or above 5 (the latter leaves s untouched), -3 n < 2, n odd
     (ids 2 to 5), n not m*2^k (ids 2, 3), n above 65536 (ids 0, 1: the
     sweep length would not fit an int), or no memory for the table.
   qzt_jstrat_next(s, buf): writes the next pair or step to buf; returns 1
     (ids 0, 1) or n/2; -1 null s, -2 null buf, 0 an id outside 0 to 5.
   qzt_jstrat_free(s): releases the step table (ids 2, 3); 0, or -1 for a
     null s.  The state itself is the caller's.

   By-reference twins (s is the address of the caller's state pointer; the
   library allocates and releases the state):
   qzt_jstrat_init_(s, id, n): sets *s to null; -2 *id outside 0 to 5, -1
     no memory for the state, else as qzt_jstrat_init; after a failure *s
     is null and nothing is held.
   qzt_jstrat_next_(s, buf): qzt_jstrat_next(*s, buf).
   qzt_jstrat_free_(s): releases the table and the state and sets *s to
     null; 0, or -1 when *s is null. */
#ifndef QZT_STRAT_H
#define QZT_STRAT_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct qzt_jstrat_t {
  int32_t id;   /* strategy id, 0 to 5 */
  int32_t n;    /* order */
  int32_t i;    /* ids 0, 1: first index of the last pair; else steps done
                   in the current sweep */
  int32_t j;    /* ids 0, 1: second index of the last pair; else sweeps done */
  int32_t *tab; /* ids 2, 3 only: the step table owned by the state */
  int32_t *cur; /* ids 2, 3 only: the step the next call returns */
} qzt_jstrat_t;

int qzt_jstrat_init(qzt_jstrat_t *s, int id, int n);
int qzt_jstrat_next(qzt_jstrat_t *s, int *buf);
int qzt_jstrat_free(qzt_jstrat_t *s);

int qzt_jstrat_init_(qzt_jstrat_t **s, const int *id, const int *n);
int qzt_jstrat_next_(qzt_jstrat_t **s, int *buf);
int qzt_jstrat_free_(qzt_jstrat_t **s);

#ifdef __cplusplus
}
#endif

#endif /* QZT_STRAT_H */
