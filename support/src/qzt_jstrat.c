/* qzt_jstrat.c: Jacobi pivot strategies (see qzt_strat.h).

   Ids 0 and 1 walk the pairs one at a time.  Ids 2 and 3 copy steps out of
   a table built at init from a base ordering of order m (m = 2, 6, ...,
   42) doubled k times, n = m * 2^k.  Ids 4 and 5 generate the sum-modulo
   ordering in the caller's record buffer, each step from the previous one.
   Ids 3 and 5 add, for every index, its position in the following step. */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "qzt_jstrat_tables.h"
#include "qzt_strat.h"

/* The four ints of the state; ids 0, 1, 4 and 5 touch nothing else, since
   their state may be only this large. */
enum { SMALL_STATE = 4 * sizeof(int32_t) };

/* Destination codes of id 3, records (p, q, dest p, dest q).  The n code
   slots of the step are first filled, indexed by the index x (slot x is
   record x/2, third int for even x, fourth for odd), with x's code in the
   following step nxt; then permuted in place so that the slot of position
   t (record t/2, first or second index) holds the code of the index
   standing there.  The permutation follows cycles through the indices of
   the current step, so it needs neither memory nor a search.  A slot still
   waiting holds its code shifted away from zero by 2^30 (codes lie within
   +-n/2 < 2^30). */
#define DEST_SHIFT 0x40000000

static void tab_dest(int32_t *buf, int32_t n, const int32_t *nxt) {
  for (int32_t k = 0; k < n / 2; ++k) {
    const int32_t p = nxt[2 * (size_t)k], q = nxt[2 * (size_t)k + 1];
    buf[4 * (size_t)(p >> 1) + 2 + (p & 1)] = -(k + 1) - DEST_SHIFT;
    buf[4 * (size_t)(q >> 1) + 2 + (q & 1)] = (k + 1) + DEST_SHIFT;
  }
  for (int32_t t0 = 0; t0 < n; ++t0) {
    const int32_t v0 = buf[4 * (size_t)(t0 >> 1) + 2 + (t0 & 1)];
    if (v0 > -DEST_SHIFT && v0 < DEST_SHIFT) continue; /* placed already */
    int32_t t = t0;
    for (;;) {
      const int32_t x = buf[4 * (size_t)(t >> 1) + (t & 1)]; /* index at t */
      const int32_t v = x == t0 ? v0 : buf[4 * (size_t)(x >> 1) + 2 + (x & 1)];
      buf[4 * (size_t)(t >> 1) + 2 + (t & 1)] = v < 0 ? v + DEST_SHIFT : v - DEST_SHIFT;
      if (x == t0) break;
      t = x;
    }
  }
}

/* Doubles a step ordering of order c (c-1 steps of c/2 pairs) into one of
   order 2c; null when no memory. */
static int32_t *double_table(const int32_t *old, int32_t c) {
  const size_t h = (size_t)c / 2;          /* old pairs per step */
  const size_t c2 = 2 * (size_t)c;
  int32_t *t = malloc((c2 - 1) * c2 * sizeof(int32_t));
  if (!t) return NULL;
  int32_t *o = t;
  for (size_t s = 0; s + 1 < (size_t)c; ++s) {
    const int32_t *st = old + s * 2 * h;
    for (size_t k = 0; k < h; ++k) {
      int32_t p = st[2 * k], q = st[2 * k + 1];
      *o++ = 2 * p + 1; *o++ = 2 * q;
      *o++ = 2 * p;     *o++ = 2 * q + 1;
    }
    for (size_t k = 0; k < h; ++k) {
      int32_t p = st[2 * k], q = st[2 * k + 1];
      *o++ = 2 * p + 1; *o++ = 2 * q + 1;
      *o++ = 2 * p;     *o++ = 2 * q;
    }
  }
  for (int32_t x = 2 * c - 2; x >= 0; x -= 2) {
    *o++ = x;
    *o++ = x + 1;
  }
  return t;
}

/* Builds the step table of order n (even); null when n has no base
   ordering or memory runs out. */
static int32_t *build_table(int32_t n) {
  int32_t m = n;
  int k = 0;
  while (!(m & 2)) {
    m >>= 1;
    ++k;
  }
  if (m - 2 > 40 || (m - 2) % 4 != 0) return NULL;
  /* n(n-1) ints must be addressable; they are for every int n on a 64-bit
     system, but the size is checked rather than trusted. */
  const size_t nn = (size_t)n;
  if ((nn - 1) > SIZE_MAX / sizeof(int32_t) / nn) return NULL;
  const size_t base = (size_t)(m - 1) * (size_t)m;
  int32_t *t = malloc(base * sizeof(int32_t));
  if (!t) return NULL;
  memcpy(t, qzt_jstrat_base[m - 2], base * sizeof(int32_t));
  for (int32_t c = m; k > 0; --k, c *= 2) {
    int32_t *d = double_table(t, c);
    free(t);
    if (!d) return NULL;
    t = d;
  }
  return t;
}

int qzt_jstrat_init(qzt_jstrat_t *s, int id, int n) {
  if (!s) return -1;
  if (id < 0) return -2;
  if (n < 2) return -3;
  switch (id) {
  case 0:
  case 1:
    /* n(n-1)/2 must fit the int result. */
    if (n > 65536) return -3;
    s->i = 0;
    s->j = 0;
    s->id = id;
    s->n = n;
    return (n & 1) ? ((n - 1) / 2) * n : (n / 2) * (n - 1);
  case 4:
  case 5:
    memset(s, 0, SMALL_STATE);
    if (n & 1) return -3;
    s->id = id;
    s->n = n;
    return n;
  case 2:
  case 3: {
    memset(s, 0, sizeof *s);
    if (n & 1) return -3;
    int32_t *t = build_table(n);
    if (!t) return -3;
    s->tab = t;
    s->cur = t;
    s->id = id;
    s->n = n;
    return n - 1;
  }
  default:
    return -2;
  }
}

/* Step count of ids 2 to 5. */
static int step_done(qzt_jstrat_t *s, int32_t len) {
  if (++s->i >= len) {
    s->i = 0;
    ++s->j;
    if (s->id == 2 || s->id == 3) s->cur = s->tab;
  }
  return s->n / 2;
}

/* One step of the sum-modulo generator on records of w ints (p, u, q, v
   in the first four). */
static void summod_step(qzt_jstrat_t *s, int32_t *buf, int w) {
  const int32_t n = s->n, h = n / 2;
  if (s->i == 0 && s->j == 0) {
    for (int32_t t = 0; t < h; ++t) {
      int32_t *r = buf + (size_t)t * (size_t)w;
      r[0] = r[1] = t;
      r[2] = r[3] = n - 1 - t;
    }
    return;
  }
  for (int32_t t = 0; t < h; ++t) {
    int32_t *r = buf + (size_t)t * (size_t)w;
    /* The counters lie in 0..n-1: their sum is formed in 64 bits. */
    if ((int64_t)r[1] + r[3] < (int64_t)n - 1) {
      r[3] += 1;
      r[2] = r[3];
    } else {
      r[1] += 1;
      if (r[1] == r[3]) r[1] = r[3] = r[3] - h;
      r[0] = r[1];
    }
  }
}

/* Destination codes of id 5.  Each record (p, u, q, v) yields on the
   following call (p, v+1) when u + v < n-1, else (u+1, q) when u+1 differs
   from v, else (v - n/2, q).  The code of every index in that step is
   first put in the sixth or eighth int of record x/2 (x even or odd), then
   gathered into the fifth and seventh ints of the records where the
   indices stand now; the sixth and eighth ints are cleared last. */
static void summod_dest(int32_t *buf, int32_t n) {
  const int32_t h = n / 2;
  for (int32_t t = 0; t < h; ++t) {
    const int32_t *r = buf + (size_t)t * 8;
    int32_t p, q;
    if ((int64_t)r[1] + r[3] < (int64_t)n - 1) {
      p = r[0];
      q = r[3] + 1;
    } else {
      p = r[1] + 1 != r[3] ? r[1] + 1 : r[3] - h;
      q = r[2];
    }
    buf[(size_t)(p >> 1) * 8 + 5 + 2 * (p & 1)] = -(t + 1);
    buf[(size_t)(q >> 1) * 8 + 5 + 2 * (q & 1)] = t + 1;
  }
  for (int32_t t = 0; t < h; ++t) {
    int32_t *r = buf + (size_t)t * 8;
    r[4] = buf[(size_t)(r[0] >> 1) * 8 + 5 + 2 * (r[0] & 1)];
    r[6] = buf[(size_t)(r[2] >> 1) * 8 + 5 + 2 * (r[2] & 1)];
  }
  for (int32_t t = 0; t < h; ++t) {
    buf[(size_t)t * 8 + 5] = 0;
    buf[(size_t)t * 8 + 7] = 0;
  }
}

int qzt_jstrat_next(qzt_jstrat_t *s, int *buf) {
  if (!s) return -1;
  if (!buf) return -2;
  const int32_t n = s->n;
  switch (s->id) {
  case 0:
    if (++s->j >= n) {
      if (++s->i < n - 1) {
        s->j = s->i + 1;
      } else {
        s->i = 0;
        s->j = 1;
      }
    }
    buf[0] = s->i;
    buf[1] = s->j;
    return 1;
  case 1:
    if (++s->i >= s->j) {
      s->i = 0;
      if (++s->j >= n) s->j = 1;
    }
    buf[0] = s->i;
    buf[1] = s->j;
    return 1;
  case 2:
    memcpy(buf, s->cur, (size_t)n * sizeof(int32_t));
    s->cur += n;
    return step_done(s, n - 1);
  case 3: {
    const size_t h = (size_t)n / 2;
    for (size_t k = 0; k < h; ++k) {
      buf[4 * k] = s->cur[2 * k];
      buf[4 * k + 1] = s->cur[2 * k + 1];
    }
    s->cur += n;
    int r = step_done(s, n - 1);
    tab_dest(buf, n, s->cur);
    return r;
  }
  case 4:
    summod_step(s, buf, 4);
    return step_done(s, n);
  case 5: {
    summod_step(s, buf, 8);
    int r = step_done(s, n);
    summod_dest(buf, n);
    return r;
  }
  default:
    return 0;
  }
}

int qzt_jstrat_free(qzt_jstrat_t *s) {
  if (!s) return -1;
  if (s->id == 2 || s->id == 3) {
    free(s->tab);
    s->tab = NULL;
    s->cur = NULL;
  }
  return 0;
}

static size_t state_size(int id) {
  return (id == 2 || id == 3) ? sizeof(qzt_jstrat_t) : SMALL_STATE;
}

int qzt_jstrat_init_(qzt_jstrat_t **s, const int *id, const int *n) {
  *s = NULL;
  if ((unsigned)*id > 5u) return -2;
  qzt_jstrat_t *st = malloc(state_size(*id));
  if (!st) return -1;
  *s = st;
  int r = qzt_jstrat_init(st, *id, *n);
  if (r < 0) {
    free(st);
    *s = NULL;
  }
  return r;
}

int qzt_jstrat_next_(qzt_jstrat_t **s, int *buf) {
  return qzt_jstrat_next(*s, buf);
}

int qzt_jstrat_free_(qzt_jstrat_t **s) {
  if (!*s) return -1;
  qzt_jstrat_free(*s);
  free(*s);
  *s = NULL;
  return 0;
}
