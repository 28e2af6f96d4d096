// dataset_test_util.h: the shared scratch folder with raw-file helpers named
// after a file of the folder, and standard error captured while a data-set
// routine runs.
#ifndef QZT_DATASET_TEST_UTIL_H
#define QZT_DATASET_TEST_UTIL_H

#include <gtest/gtest.h>

#include <string>

#include "qzt/testing/scratch.h"

namespace dstest {

class Scratch : public qt::Scratch {
 public:
  Scratch() : qt::Scratch("dataset") {}
  bool exists(const std::string &name) const { return qt::exists(path(name)); }
  void put(const std::string &name, const std::string &bytes) const { qt::put(path(name), bytes); }
  std::string get(const std::string &name) const { return qt::slurp(path(name)); }
};

// What is written on standard error from construction to text().
class StderrCapture {
 public:
  StderrCapture() { testing::internal::CaptureStderr(); }
  ~StderrCapture() {
    if (!done_) (void)text();
  }
  std::string text() {
    done_ = true;
    return testing::internal::GetCapturedStderr();
  }

 private:
  bool done_ = false;
};

}  // namespace dstest

#endif  // QZT_DATASET_TEST_UTIL_H
