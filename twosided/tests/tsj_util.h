// tsj_util.h: helpers of the two-sided eigensolver tests.
#ifndef TSJ_TEST_UTIL_H
#define TSJ_TEST_UTIL_H

#include <gtest/gtest.h>
#include <unistd.h>

#include "qzt/testing/scratch.h"

namespace tsjt {

// Runs f(scratch) inside a fresh scratch folder: the drivers and traces
// write their dumps and trace files into the current folder, and their
// sweep trace on standard error, which is captured and dropped.
template <class F> void in_scratch(const char *tag, F f) {
  qt::Scratch s(tag);
  char old[4096];
  ASSERT_NE(::getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(::chdir(s.dir().c_str()), 0);
  (void)qt::capture_fd(2, [&] { f(s); });
  ASSERT_EQ(::chdir(old), 0);
}

}  // namespace tsjt

#endif  // TSJ_TEST_UTIL_H
