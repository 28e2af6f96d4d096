// sys_util.h: a scratch directory for the system-service tests.
#ifndef QZT_SYS_UTIL_H
#define QZT_SYS_UTIL_H

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace sysu {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
struct TempDir {
  std::filesystem::path path;
  TempDir()
  {
    std::string t = (std::filesystem::temp_directory_path() / "qzt_sys_XXXXXX").string();
    path = ::mkdtemp(t.data()) ? t : std::string();
  }
  ~TempDir()
  {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const char *name) const { return (path / name).string(); }
};

}  // namespace sysu

#endif  // QZT_SYS_UTIL_H
