// scratch.h: a fresh folder per test for the files a test writes, under
// $TMPDIR (else /tmp), removed with its content when the test ends (kept
// when QZT_KEEP_SCRATCH is set, to look at after a failure); and small file
// helpers.
#ifndef QZT_TESTING_SCRATCH_H
#define QZT_TESTING_SCRATCH_H

#include <functional>
#include <string>
#include <vector>

#include "qzt/testing/run.h"

namespace qt {

// The folder of temporary files: $TMPDIR, else /tmp.
std::string temp_root();

// What call() writes on the descriptor fd (1 standard output, 2 standard
// error) of this process, C streams flushed before and after.
std::string capture_fd(int fd, const std::function<void()> &call);

// The whole content of a file ("" when it cannot be read).
std::string slurp(const std::string &path);
// A file, folder or link of that name exists.
bool exists(const std::string &path);
// Writes text as the whole content of a file; false when that fails.
bool put(const std::string &path, const std::string &text);

class Scratch {
 public:
  // tag starts the folder's name, to tell the folders of a kept run apart.
  explicit Scratch(const std::string &tag = "qzt");
  ~Scratch();
  Scratch(const Scratch &) = delete;
  Scratch &operator=(const Scratch &) = delete;

  const std::string &dir() const { return dir_; }
  std::string path(const std::string &name) const { return dir_ + "/" + name; }

  // Runs the built program prog in this folder (see run.h).
  RunResult run(const std::string &prog, const std::vector<std::string> &args,
                int limit_s = 600) const {
    return qt::run(prog, args, dir_, limit_s);
  }

  // Raw arrays as whole files: a binary data set.
  template <class T> void write(const std::string &name, const std::vector<T> &a) const {
    put(path(name), std::string(reinterpret_cast<const char *>(a.data()), a.size() * sizeof(T)));
  }
  template <class T> std::vector<T> read(const std::string &name) const {
    const std::string s = slurp(path(name));
    std::vector<T> a(s.size() / sizeof(T));
    if (!a.empty()) s.copy(reinterpret_cast<char *>(a.data()), a.size() * sizeof(T));
    return a;
  }
  void write_text(const std::string &name, const std::string &text) const { put(path(name), text); }
  std::string text(const std::string &name) const { return slurp(path(name)); }

 private:
  std::string dir_;
};

}  // namespace qt

#endif  // QZT_TESTING_SCRATCH_H
