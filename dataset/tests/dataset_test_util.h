// dataset_test_util.h: a scratch folder with raw files, and standard error
// captured while a data-set routine runs.
#ifndef QZT_DATASET_TEST_UTIL_H
#define QZT_DATASET_TEST_UTIL_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace dstest {

class Scratch {
 public:
  Scratch() {
    std::string t = "/tmp/qzt_dataset_XXXXXX";
    std::vector<char> b(t.begin(), t.end());
    b.push_back('\0');
    if (::mkdtemp(b.data()) != nullptr) dir_ = b.data();
  }
  ~Scratch() {
    if (!dir_.empty()) (void)std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  std::string path(const std::string &name) const { return dir_ + "/" + name; }
  bool exists(const std::string &name) const { return ::access(path(name).c_str(), F_OK) == 0; }
  void put(const std::string &name, const std::string &bytes) const {
    std::ofstream(path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string get(const std::string &name) const {
    std::ifstream f(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

 private:
  std::string dir_;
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
