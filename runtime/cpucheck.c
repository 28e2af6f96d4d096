/* The start of every program: the processor check, then the standard
   descriptors.  This file is compiled for the baseline x86-64 so that it runs
   on any 64-bit x86 processor; the constructor has the highest user priority,
   so it runs before any initialiser or main compiled for x86-64-v3, and before
   anything the program opens.  It calls the system directly and leaves errno
   alone. */
#include <fcntl.h>
#include <stddef.h>
#include <sys/syscall.h>

static long raw_call(long nr, long a, long b, long c)
{
  long ret;
  __asm__ volatile("syscall" : "=a"(ret)
                   : "0"(nr), "D"(a), "S"(b), "d"(c)
                   : "rcx", "r11", "memory");
  return ret;
}

static void raw_exit(int status)
{
  for (;;)
    __asm__ volatile("syscall" : : "a"((long)SYS_exit_group), "D"((long)status)
                     : "rcx", "r11", "memory");
}

/* A standard descriptor (0, 1, 2) that is closed at the start gets the null
   device, opened the other way round (0 write-only, 1 and 2 read-only), so
   that using it fails as on a closed descriptor, while no file the program
   opens can take its number: text meant for standard output or standard
   error never lands in a data set.  Without a null device the root folder
   holds the number (a directory can be neither read as a file nor
   written).  The lower descriptors are open by then, so the open gives
   exactly the number sought. */
static void reserve_standard_descriptors(void)
{
  for (long fd = 0; fd <= 2; ++fd) {
    if (raw_call(SYS_fcntl, fd, F_GETFD, 0) >= 0)
      continue;
    long got = raw_call(SYS_open, (long)"/dev/null", fd == 0 ? O_WRONLY : O_RDONLY, 0);
    if (got < 0)
      got = raw_call(SYS_open, (long)"/", O_RDONLY | O_DIRECTORY, 0);
    if (got >= 0 && got != fd) {
      raw_call(SYS_dup2, got, fd, 0);
      raw_call(SYS_close, got, 0, 0);
    }
  }
}

__attribute__((constructor(101))) static void qzt_start(void)
{
  static const char msg[] =
    "This program needs an x86-64-v3 processor (AVX, AVX2, BMI1, BMI2, F16C, FMA, LZCNT, MOVBE), "
    "which this processor is not.\n";
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("x86-64-v3")) {
    raw_call(SYS_write, 2, (long)msg, sizeof msg - 1);
    raw_exit(1);
  }
  reserve_standard_descriptors();
}
