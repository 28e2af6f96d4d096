/* qzt_sys.h: system services of the support library (C linkage).

   Positioned binary file I/O (qzt_bopen_*, qzt_bread, qzt_bwrite, ...),
   the tar stream writer, the BMP writer, number, text and system helpers,
   the lock, the timer, hardware random values, number formatting and the
   error stop QZT_STOP.  A name ending in an underscore takes every argument
   by reference.  Failures are negative results unless stated otherwise. */
#ifndef QZT_SYS_H
#define QZT_SYS_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- positioned binary file I/O ----
   qzt_bopen_ro(sz, fn, fnsz): open fn (NUL-terminated, fnsz bytes with the
     NUL) for reading; *sz (may be null) receives the file size in bytes.
   qzt_bopen_rw, qzt_bopen_wo: open for reading and writing / writing only,
     creating the file with mode 0600, never truncating it; *sz >= 0 sets the
     file to exactly *sz bytes, *sz < 0 asks for the present size.
   Result: the descriptor; -2 null name or fnsz 0; the open's negative result;
   -1 when the size cannot be read or set (the file is then closed and *sz
   holds the close status).
   qzt_bread, qzt_bwrite(fd, buf, n, off): move bytes [off, off + n) of the
     file in chunks of at most 1 GiB; result n, or -1 bad descriptor, -2 null
     buffer, -3 null count, -4 null or negative offset, -5 a full chunk
     failed or was short, -6 read: the remainder was short, -7 the
     remainder's transfer failed (write: or was short).
   qzt_bread80, qzt_bwrite80(fd, buf, n, off): n 80-bit values between
     16-byte memory slots and 10-byte file records at off + 10i; result 10n,
     -5 for any failed or short value, the other codes as above.
   qzt_bclose(fd): the close status; -2 null pointer, -3 negative fd. */
typedef int qzt_bfd;

int qzt_bopen_ro(int64_t *sz, const char *fn, size_t fnsz);
int qzt_bopen_rw(int64_t *sz, const char *fn, size_t fnsz);
int qzt_bopen_wo(int64_t *sz, const char *fn, size_t fnsz);
int qzt_bclose(const int *fd);
int64_t qzt_bread(const int *fd, void *buf, const size_t *n, const int64_t *off);
int64_t qzt_bwrite(const int *fd, const void *buf, const size_t *n, const int64_t *off);
int64_t qzt_bread80(const int *fd, void *buf, const size_t *n, const int64_t *off);
int64_t qzt_bwrite80(const int *fd, const void *buf, const size_t *n, const int64_t *off);

/* ---- tar stream writer (POSIX ustar, 512-byte blocks) ----
   qzt_tar_add_file_(fd, name, len, data): a header and the data padded to
   whole blocks; len 0 with non-null data makes a directory entry.  Result:
   the number of blocks written; -3 null len, -4 len > 0 with null data,
   -1 bad descriptor, -2 bad name (empty, over 256 characters, only slashes,
   "." or "..", or not splittable into a prefix of at most 155 and a name of
   at most 100 characters), -5/-6 (impossible texts), -7 the header and
   -(7 + b) the b-th data block not written whole.
   qzt_tar_add_dir_(fd, name): a directory entry; 1 or the codes above.
   qzt_tar_terminate_(fd): the two zero blocks; 2, -1 bad descriptor, -2/-3
   the first/second block not written whole. */
int qzt_tar_add_file_(const int *fd, const char *name, const uint32_t *len,
                      const void *data);
int qzt_tar_add_dir_(const int *fd, const char *name);
int qzt_tar_terminate_(const int *fd);

/* ---- BMP writer ----
   One allocation: the record below, the colour table (colours * 4 bytes:
   blue, green, red, 0) and |height| rows of stride bytes.  The 52 bytes from
   bfSize on are the file header as written after "BM" (little-endian).
   qzt_bmp_create: 0; -1 null address, -2 width 0 (or a width whose rows do
   not fit the format's 32-bit sizes), -3 height 0 (or an image whose size
   does not fit them), -4 depth not 1, 4, 8 or 24; 1 no memory.
   The setters take (image, x, y from the top-left corner, value) and ignore
   coordinates outside the image.
   qzt_bmp_write: 0; -1 null image, -2 null or empty name, 1 open failed,
   2..5 signature, header, colour table, filler not written, 6 rows not all
   written, 7 close failed.
   qzt_bmp_read_cmap: 0; -1 null image or no colour table, -2 null or empty
   name, 1 open failed, 2 an entry with fewer than three numbers, 3 close
   failed. */
typedef struct qzt_bmp_t {
  unsigned char *pal;
  unsigned char *pix;
  uint32_t stride;
  uint32_t bfSize;
  uint16_t bfReserved1, bfReserved2;
  uint32_t bfOffBits;
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes, biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter, biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
} qzt_bmp_t;

typedef void (*qzt_bmp_set_t)(qzt_bmp_t *bmp, uint32_t x, uint32_t y, uint32_t v);

int qzt_bmp_create(qzt_bmp_t **bmp, uint32_t width, int32_t height, uint16_t bpp);
void qzt_bmp_free(qzt_bmp_t *bmp);
qzt_bmp_set_t qzt_bmp_setter(const qzt_bmp_t *bmp);
/* The setters by full name, bits per pixel and row order (1 top-down,
   0 bottom-up); defined in src/qzt_bmp.cpp from this list. */
#define QZT_BMP_SET_ENTRIES(X) \
  X(qzt_bmp_set1t, 1, 1)       \
  X(qzt_bmp_set1b, 1, 0)       \
  X(qzt_bmp_set4t, 4, 1)       \
  X(qzt_bmp_set4b, 4, 0)       \
  X(qzt_bmp_set8t, 8, 1)       \
  X(qzt_bmp_set8b, 8, 0)       \
  X(qzt_bmp_set24t, 24, 1)     \
  X(qzt_bmp_set24b, 24, 0)
#define QZT_BMP_SET_SIGNATURE(NAME) void NAME(qzt_bmp_t *bmp, uint32_t x, uint32_t y, uint32_t v)
#define QZT_BMP_SET_DECLARE(NAME, BPP, TOP) QZT_BMP_SET_SIGNATURE(NAME);
QZT_BMP_SET_ENTRIES(QZT_BMP_SET_DECLARE)
int qzt_bmp_write(const qzt_bmp_t *bmp, const char *fn);
int qzt_bmp_read_cmap(qzt_bmp_t *bmp, const char *fn);

/* ---- number and text helpers ---- */
size_t qzt_atoz(const char *s);
size_t qzt_gcd(size_t a, size_t b);
size_t qzt_gcd_(const size_t *a, const size_t *b);
size_t qzt_lcm(size_t a, size_t b);
size_t qzt_lcm_(const size_t *a, const size_t *b);
/* The k distinct prime factors of n in increasing order with their
   multiplicities; both arrays (either address may be null) reallocated to k
   entries; 0 for n < 2 (arrays untouched) or a failed allocation. */
size_t qzt_factor(size_t n, size_t **primes, size_t **exps);
size_t qzt_factor_(const size_t *n, size_t **primes, size_t **exps);
/* 2n upper-case hexadecimal digits, last byte first, and a NUL. */
char *qzt_hexify(char *out, const void *bytes, size_t n);
/* As qzt_hexify; outsz is the capacity of out in bytes: 0, or less than
   2n + 1, writes nothing and returns 0; else the result is 2n. */
size_t qzt_hexify_(char *out, const void *bytes, const size_t *n, size_t outsz);
/* Characters up to and including the delimiter, NUL-terminated, into a
   buffer that grows as needed (allocated when null, 128 bytes for a zero
   capacity); the count read, or -1 at the end of the input, on a failed
   allocation (the buffer kept) or for a null argument (errno EINVAL). */
int64_t qzt_getdelim(char **buf, size_t *cap, int delim, FILE *f);
int64_t qzt_getline(char **buf, size_t *cap, FILE *f);

/* ---- floating-point formats ---- */
/* The sign bit of *x (0 for a null x), by full name and type; defined in
   src/qzt_aux.cpp from this list. */
#define QZT_SIGNBIT_ENTRIES(X)  \
  X(qzt_ssignbit_, float)       \
  X(qzt_dsignbit_, double)      \
  X(qzt_esignbit_, long double) \
  X(qzt_xsignbit_, __float128)
#define QZT_SIGNBIT_SIGNATURE(NAME, T) int NAME(const T *x)
#define QZT_SIGNBIT_DECLARE(NAME, T) QZT_SIGNBIT_SIGNATURE(NAME, T);
QZT_SIGNBIT_ENTRIES(QZT_SIGNBIT_DECLARE)
/* 80-bit values in place: 16-byte slots to 10-byte records and back
   (unpacking zeroes the last 6 bytes of every slot); null for null args. */
void *qzt_epack_(void *a, const size_t *n);
void *qzt_eunpack_(void *a, const size_t *n);
void qzt_qsort_(void *base, const size_t *n, const size_t *size,
                int (*cmp)(const void *, const void *));

/* ---- lock, timer, memory, error text ---- */
typedef struct qzt_lock_t {
  void *handle; /* the mutex, created by qzt_lock_init */
} qzt_lock_t;

size_t qzt_lock_size(size_t *align);
int qzt_lock_init(qzt_lock_t *lock);    /* 1 success, 0 failure */
int qzt_lock(qzt_lock_t *lock);         /* 0; 1 owner ended without release; -1 */
int qzt_unlock(qzt_lock_t *lock);       /* 0, or 1 on failure */
int qzt_lock_destroy(qzt_lock_t *lock); /* 0, or 1 on failure */

int64_t qzt_timer_freq(void);  /* ticks per second, -1 on failure */
int64_t qzt_timer_count(void); /* ticks of a monotonic counter, -1 on failure */

size_t qzt_pagesize(void);
size_t qzt_alignment(const size_t *m);
const char *qzt_errstr(void);

/* ---- hardware random values ----
   qzt_ran_open: 1, or -1 when the processor has no RDRAND instruction.
   qzt_ran_safe_f/_d(fd, p): a random finite value of random sign with
   magnitude in [lo, max/4], lo the smallest normal number times 2^*p (or
   unscaled for a null p), every admissible bit pattern equally likely;
   +0.0 for a negative descriptor; a quiet NaN (errno EDOM) when *p leaves
   no admissible value, or (errno EIO) when the hardware gives no admissible
   value within a bounded number of tries. */
int qzt_ran_open(void);
int qzt_ran_close(const int *fd);
#define QZT_RAN_SAFE_ENTRIES(X) \
  X(qzt_ran_safe_f, float)      \
  X(qzt_ran_safe_d, double)
#define QZT_RAN_SAFE_SIGNATURE(NAME, T) T NAME(const int *fd, const int *p)
#define QZT_RAN_SAFE_DECLARE(NAME, T) QZT_RAN_SAFE_SIGNATURE(NAME, T);
QZT_RAN_SAFE_ENTRIES(QZT_RAN_SAFE_DECLARE)

/* ---- number formatting ----
   "%# -16.9E" (16 characters, two exponent digits) into 17 bytes and
   "%# -25.17E" with a three-digit exponent (25 characters) into 26 bytes;
   non-finite texts blank-padded; null for a null buffer or a failure. */
#define QZT_TOA_ENTRIES(X) \
  X(qzt_stoa, float)       \
  X(qzt_dtoa, double)
#define QZT_TOA_SIGNATURE(NAME, T) char *NAME(char *buf, T x)
#define QZT_TOA_DECLARE(NAME, T) QZT_TOA_SIGNATURE(NAME, T);
QZT_TOA_ENTRIES(QZT_TOA_DECLARE)

/* ---- error stop ----
   Writes "\n%s(%d): %s\n" (source file name without directories, line,
   message) on standard error and ends the program with exit status 1. */
#if defined(__GNUC__)
__attribute__((noreturn))
#endif
void qzt_stop(const char *file, int line, const char *msg);

#ifdef __FILE_NAME__
#define QZT_STOP(msg) qzt_stop(__FILE_NAME__, __LINE__, (msg))
#else
#define QZT_STOP(msg) qzt_stop(__FILE__, __LINE__, (msg))
#endif

#ifdef __cplusplus
}
#endif

#endif /* QZT_SYS_H */
