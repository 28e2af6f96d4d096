// scratch.cpp: scratch folders and file helpers of the tests.
#include "qzt/testing/scratch.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qt {

std::string slurp(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The link itself is examined, not its target, so a dangling symbolic link counts as existing; a
// status that cannot be read gives false.
bool exists(const std::string &path) {
  std::error_code ec;
  return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found &&
         !ec;
}

bool put(const std::string &path, const std::string &text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(text.data(), static_cast<std::streamsize>(text.size()));
  f.close();
  // Tested after close, so a failed open, write or final flush all give false.
  return static_cast<bool>(f);
}

std::string temp_root() {
  const char *t = std::getenv("TMPDIR");
  return t != nullptr && *t != '\0' ? t : "/tmp";
}

std::string capture_fd(int fd, const std::function<void()> &call) {
  std::string name = temp_root() + "/qzt_capture_XXXXXX";
  const int tmp = ::mkstemp(name.data());
  if (tmp < 0) throw std::runtime_error("no file " + name + ": " + std::strerror(errno));
  ::unlink(name.c_str());
  // Text already buffered must leave before fd is redirected, or it would land in the capture.
  std::fflush(nullptr);
  const int saved = ::dup(fd);
  ::dup2(tmp, fd);
  call();
  // What call left in stdio buffers has to reach the file while fd still points to it.
  std::fflush(nullptr);
  ::dup2(saved, fd);
  ::close(saved);
  // The duplicated descriptors share one file offset, which the writes left at the end, hence the
  // rewind before reading.
  std::string out;
  char buf[65536];
  ::lseek(tmp, 0, SEEK_SET);
  for (ssize_t got; (got = ::read(tmp, buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(got));
  ::close(tmp);
  return out;
}

Scratch::Scratch(const std::string &tag) {
  std::string tmpl = temp_root() + "/" + tag + "_XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr)
    throw std::runtime_error("no scratch folder " + tmpl + ": " + std::strerror(errno));
  dir_ = tmpl;
}

Scratch::~Scratch() {
  if (std::getenv("QZT_KEEP_SCRATCH") != nullptr) return;
  // Folders a test made unreadable or unwritable are opened up first.
  std::error_code ec;
  // Permissions are added before the increment descends, so a folder of mode 0 is opened in time
  // for its content to be visited.
  for (auto it = std::filesystem::recursive_directory_iterator(
           dir_, std::filesystem::directory_options::skip_permission_denied, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    // is_directory follows links; without the second test a link's target outside the scratch
    // folder would have its permissions changed.
    if (it->is_directory(ec) && !it->is_symlink(ec))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ec);
  }
  std::filesystem::remove_all(dir_, ec);
}

}  // namespace qt
