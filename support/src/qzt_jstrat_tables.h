/* qzt_jstrat_tables.h: the base step orderings of the tabulated Jacobi
   strategies (library-internal).  qzt_jstrat_base[m-2] points to the
   ordering of order m, m = 2, 6, 10, ..., 42: m-1 steps of m/2 pairs
   (p, q), stored step after step; the other entries are null. */
#ifndef QZT_JSTRAT_TABLES_H
#define QZT_JSTRAT_TABLES_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

extern const int32_t *const qzt_jstrat_base[41];

#ifdef __cplusplus
}
#endif

#endif /* QZT_JSTRAT_TABLES_H */
