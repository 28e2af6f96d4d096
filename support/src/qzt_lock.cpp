// qzt_lock.cpp: the library's lock, an unnamed process-private robust
// recursive mutex (the owner may take it again, as a Windows mutex allows)
// behind an 8-byte handle.  A mutex whose owner thread ended without
// releasing it is taken over, made consistent and reported with 1.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <pthread.h>

#include "qzt_sys.h"

static_assert(sizeof(qzt_lock_t) == 8 && alignof(qzt_lock_t) == 8, "8-byte handle");

namespace {

pthread_mutex_t *mutex_of(const qzt_lock_t *lock)
{
  return lock ? static_cast<pthread_mutex_t *>(lock->handle) : nullptr;
}

}  // namespace

extern "C" {

size_t qzt_lock_size(size_t *align)
{
  if (align)
    *align = alignof(qzt_lock_t);
  return sizeof(qzt_lock_t);
}

int qzt_lock_init(qzt_lock_t *lock)
{
  if (!lock)
    return 0;
  auto *m = static_cast<pthread_mutex_t *>(std::malloc(sizeof(pthread_mutex_t)));
  if (!m)
    return 0;
  pthread_mutexattr_t at;
  bool ok = pthread_mutexattr_init(&at) == 0;
  if (ok) {
    ok = pthread_mutexattr_setpshared(&at, PTHREAD_PROCESS_PRIVATE) == 0 &&
         pthread_mutexattr_setrobust(&at, PTHREAD_MUTEX_ROBUST) == 0 &&
         pthread_mutexattr_settype(&at, PTHREAD_MUTEX_RECURSIVE) == 0 &&
         pthread_mutex_init(m, &at) == 0;
    pthread_mutexattr_destroy(&at);
  }
  if (!ok) {
    std::free(m);
    return 0;
  }
  lock->handle = m;
  return 1;
}

int qzt_lock(qzt_lock_t *lock)
{
  pthread_mutex_t *m = mutex_of(lock);
  if (!m)
    return -1;
  const int r = pthread_mutex_lock(m);
  if (r == 0)
    return 0;
  if (r == EOWNERDEAD)
    return pthread_mutex_consistent(m) == 0 ? 1 : -1;
  return -1;
}

int qzt_unlock(qzt_lock_t *lock)
{
  pthread_mutex_t *m = mutex_of(lock);
  if (!m)
    return 1;
  return pthread_mutex_unlock(m) == 0 ? 0 : 1;
}

int qzt_lock_destroy(qzt_lock_t *lock)
{
  pthread_mutex_t *m = mutex_of(lock);
  if (!m)
    return 1;
  if (pthread_mutex_destroy(m) != 0)
    return 1;
  std::free(m);
  lock->handle = nullptr;
  return 0;
}

}  // extern "C"
