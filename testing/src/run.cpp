// run.cpp: the program runner of the tests.
#include "qzt/testing/run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

extern char **environ;

namespace qt {

std::string RunResult::last_err() const {
  std::string e = err;
  while (!e.empty() && e.back() == '\n') e.pop_back();
  const auto p = e.rfind('\n');
  return p == std::string::npos ? e : e.substr(p + 1);
}

std::string bin_dir() {
  const char *bin = std::getenv("QZT_BIN");
  return bin != nullptr && *bin != '\0' ? bin : ".";
}

namespace {

// Both ends of a pipe, closed on scope exit.
struct Pipe {
  int fd[2] = {-1, -1};
  bool open() { return ::pipe2(fd, O_CLOEXEC) == 0; }
  void close_end(int k) {
    if (fd[k] >= 0) ::close(fd[k]);
    fd[k] = -1;
  }
  ~Pipe() {
    close_end(0);
    close_end(1);
  }
};

RunResult failed_start(const std::string &exe, int err) {
  RunResult r;
  r.err = "cannot run " + exe + ": " + std::strerror(err);
  return r;
}

}  // namespace

RunResult run_exe(const std::string &exe_name, const std::vector<std::string> &args,
                  const std::string &dir, int limit_s) {
  return run_exe_to("", exe_name, args, dir, limit_s);
}

RunResult run_exe_to(const std::string &out_path, const std::string &exe_name,
                     const std::vector<std::string> &args, const std::string &dir, int limit_s) {
  if (out_path.empty()) return run_exe_with({}, exe_name, args, dir, limit_s);
  return run_exe_with({{1, out_path}}, exe_name, args, dir, limit_s);
}

RunResult run_exe_with(const std::vector<Redirect> &redirects, const std::string &exe_name,
                       const std::vector<std::string> &args, const std::string &dir, int limit_s) {
  // A relative path names the program from here, not from dir.
  std::string exe = exe_name;
  if (exe.find('/') != std::string::npos && exe[0] != '/')
    exe = std::filesystem::current_path().string() + "/" + exe;
  Pipe out, err;
  if (!out.open() || !err.open()) return failed_start(exe, errno);

  // Standard input empty, standard output and error into the pipes, unless
  // a redirection says otherwise.
  const Redirect *how[3] = {nullptr, nullptr, nullptr};
  for (const Redirect &r : redirects)
    if (r.fd >= 0 && r.fd <= 2) how[r.fd] = &r;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  for (int fd = 0; fd <= 2; ++fd) {
    if (how[fd] == nullptr) {
      if (fd == 0) posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
      else posix_spawn_file_actions_adddup2(&fa, fd == 1 ? out.fd[1] : err.fd[1], fd);
    } else if (how[fd]->path.empty()) {
      posix_spawn_file_actions_addclose(&fa, fd);
    } else {
      posix_spawn_file_actions_addopen(&fa, fd, how[fd]->path.c_str(), fd == 0 ? O_RDONLY : O_WRONLY, 0);
    }
  }
  if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  std::vector<char *> argv{const_cast<char *>(exe.c_str())};
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = exe.find('/') == std::string::npos
                     ? ::posix_spawnp(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ)
                     : ::posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return failed_start(exe, rc);
  out.close_end(1);
  err.close_end(1);
  // Nothing comes through the pipe of a stream set up otherwise.
  if (how[1] != nullptr) out.close_end(0);
  if (how[2] != nullptr) err.close_end(0);

  // Both streams read as they come, so that neither pipe fills and stops
  // the program; past the limit the program is killed and the rest read.
  RunResult r;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_s);
  std::string *dest[2] = {&r.out, &r.err};
  pollfd pf[2] = {{out.fd[0], POLLIN, 0}, {err.fd[0], POLLIN, 0}};
  char buf[65536];
  while (pf[0].fd >= 0 || pf[1].fd >= 0) {
    int wait_ms = -1;
    if (!r.timed_out) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      wait_ms = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    const int n = ::poll(pf, 2, wait_ms);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) {
      ::kill(pid, SIGKILL);
      r.timed_out = true;
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      if (pf[k].fd < 0 || pf[k].revents == 0) continue;
      const ssize_t got = ::read(pf[k].fd, buf, sizeof buf);
      if (got > 0) {
        dest[k]->append(buf, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        pf[k].fd = -1;  // end of the stream (closed with its Pipe)
      }
    }
  }
  int ws = 0;
  while (::waitpid(pid, &ws, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(ws)) r.status = WEXITSTATUS(ws);
  if (WIFSIGNALED(ws)) r.signal = WTERMSIG(ws);
  // A sanitizer's report from the program goes to the test's own standard
  // error too, so that the test log shows it whatever the test checks.
  if (r.err.find("runtime error:") != std::string::npos || r.err.find("Sanitizer") != std::string::npos)
    std::fprintf(stderr, "%s reported:\n%s", exe.c_str(), r.err.c_str());
  return r;
}

RunResult run(const std::string &prog, const std::vector<std::string> &args,
              const std::string &dir, int limit_s) {
  return run_exe(bin_dir() + "/" + prog, args, dir, limit_s);
}

RunResult run_with(const std::vector<Redirect> &redirects, const std::string &prog,
                   const std::vector<std::string> &args, const std::string &dir, int limit_s) {
  return run_exe_with(redirects, bin_dir() + "/" + prog, args, dir, limit_s);
}

RunResult run_to(const std::string &out_path, const std::string &prog,
                 const std::vector<std::string> &args, const std::string &dir, int limit_s) {
  return run_exe_to(out_path, bin_dir() + "/" + prog, args, dir, limit_s);
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> w;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) break;
    // One word: blanks end it, except inside single quotes, which are
    // removed ('' is an empty word, ' a' keeps its blank), as in sh.
    std::string word;
    while (i < text.size() && text[i] != ' ') {
      if (text[i] == '\'') {
        const std::size_t q = text.find('\'', i + 1);
        const std::size_t e = q == std::string_view::npos ? text.size() : q;
        word.append(text.substr(i + 1, e - i - 1));
        i = e == text.size() ? e : e + 1;
      } else {
        word.push_back(text[i++]);
      }
    }
    w.push_back(std::move(word));
  }
  return w;
}

}  // namespace qt
