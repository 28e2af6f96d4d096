// Lock and timer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "qzt_sys.h"

namespace {

TEST(SysLock, SizeAndSequence)
{
  size_t align = 0;
  EXPECT_EQ(qzt_lock_size(&align), 8u);
  EXPECT_EQ(align, 8u);
  EXPECT_EQ(qzt_lock_size(nullptr), 8u);
  qzt_lock_t l;
  EXPECT_EQ(qzt_lock_init(&l), 1);
  EXPECT_EQ(qzt_lock(&l), 0);
  EXPECT_EQ(qzt_unlock(&l), 0);
  EXPECT_EQ(qzt_lock_destroy(&l), 0);
  // Null or destroyed locks fail.
  EXPECT_EQ(qzt_lock_init(nullptr), 0);
  EXPECT_EQ(qzt_lock(nullptr), -1);
  EXPECT_EQ(qzt_unlock(nullptr), 1);
  EXPECT_EQ(qzt_lock_destroy(nullptr), 1);
  EXPECT_EQ(qzt_lock(&l), -1);
  EXPECT_EQ(qzt_lock_destroy(&l), 1);
}

TEST(SysLock, AbandonedOwnerAndExclusion)
{
  qzt_lock_t l;
  ASSERT_EQ(qzt_lock_init(&l), 1);
  // An owner that ends without releasing: the next lock reports 1 and
  // owns the mutex, which works normally afterwards.
  int r = -9;
  std::thread([&] { r = qzt_lock(&l); }).join();
  EXPECT_EQ(r, 0);
  EXPECT_EQ(qzt_lock(&l), 1);
  EXPECT_EQ(qzt_unlock(&l), 0);
  EXPECT_EQ(qzt_lock(&l), 0);
  // Only the owner can release it.
  std::thread([&] { r = qzt_unlock(&l); }).join();
  EXPECT_EQ(r, 1);
  EXPECT_EQ(qzt_unlock(&l), 0);
  // Mutual exclusion: a non-atomic counter updated under the lock.
  long counter = 0;
  std::atomic<bool> bad{false};
  auto work = [&] {
    for (int i = 0; i < 20000; ++i) {
      if (qzt_lock(&l) != 0)
        bad = true;
      counter = counter + 1;
      if (qzt_unlock(&l) != 0)
        bad = true;
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_FALSE(bad);
  EXPECT_EQ(counter, 40000);
  EXPECT_EQ(qzt_lock_destroy(&l), 0);
}

TEST(SysTimer, FrequencyAndCounter)
{
  const int64_t f = qzt_timer_freq();
  EXPECT_EQ(f, 1000000000);
  const int64_t a = qzt_timer_count();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const int64_t b = qzt_timer_count();
  EXPECT_GT(a, 0);
  EXPECT_GE(b - a, f / 200);  // at least the 5 ms slept
}

}  // namespace
