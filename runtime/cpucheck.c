/* Processor check of every program.  This file is compiled for the baseline
   x86-64 so that it runs on any 64-bit x86 processor; the constructor has the
   highest user priority, so it runs before any initialiser or main compiled
   for x86-64-v3.  It writes with a raw system call and leaves errno alone. */
#include <stddef.h>

static long raw_write(int fd, const char *buf, size_t n)
{
  long ret;
  __asm__ volatile("syscall" : "=a"(ret)
                   : "0"(1L), "D"((long)fd), "S"(buf), "d"(n)
                   : "rcx", "r11", "memory");
  return ret;
}

static void raw_exit(int status)
{
  for (;;)
    __asm__ volatile("syscall" : : "a"(231L), "D"((long)status) : "rcx", "r11", "memory");
}

__attribute__((constructor(101))) static void qzt_cpucheck(void)
{
  static const char msg[] =
    "This program needs an x86-64-v3 processor (AVX, AVX2, BMI1, BMI2, F16C, FMA, LZCNT, MOVBE), "
    "which this processor is not.\n";
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("x86-64-v3")) {
    raw_write(2, msg, sizeof msg - 1);
    raw_exit(1);
  }
}
