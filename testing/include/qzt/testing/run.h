// run.h: runs a program as the user would and captures what it does:
// standard output, standard error and the exit status.
#ifndef QZT_TESTING_RUN_H
#define QZT_TESTING_RUN_H

#include <string>
#include <string_view>
#include <vector>

namespace qt {

struct RunResult {
  int status = -1;         // exit status; -1 when the program did not exit by itself
  int signal = 0;          // the signal that ended it, 0 when it exited
  bool timed_out = false;  // killed after the time limit
  std::string out, err;    // standard output and standard error, byte for byte
  // The last line of standard error (a stop label) without its line end.
  std::string last_err() const;
};

// The folder of the built programs: $QZT_BIN, else the current folder.
std::string bin_dir();

// Runs exe (a path; a bare name is looked up on PATH) with the arguments
// args in the folder dir (the current one when empty), standard input
// empty.  A program still running after limit_s seconds is killed.  A
// program that cannot be started gives status -1 and the reason in err.
RunResult run_exe(const std::string &exe, const std::vector<std::string> &args,
                  const std::string &dir = "", int limit_s = 600);

// Runs the built program prog (bin_dir()/prog) the same way.
RunResult run(const std::string &prog, const std::vector<std::string> &args,
              const std::string &dir = "", int limit_s = 600);

// The same with standard output going to the existing file out_path (opened
// for writing, as a shell's "> /dev/full" does) instead of being captured;
// out stays empty.
RunResult run_exe_to(const std::string &out_path, const std::string &exe,
                     const std::vector<std::string> &args, const std::string &dir = "",
                     int limit_s = 600);
RunResult run_to(const std::string &out_path, const std::string &prog,
                 const std::vector<std::string> &args, const std::string &dir = "",
                 int limit_s = 600);

// A standard descriptor of the program (0, 1 or 2) set up otherwise than
// above: opened on the existing file path (read-only for 0, write-only for 1
// and 2, as a shell's "< path" and "> path" do), or closed when path is empty
// (as "<&-", ">&-", "2>&-" do).  Its stream is then not captured.  With both
// output streams set up so, the time limit does not apply.
struct Redirect {
  int fd;
  std::string path;
};
RunResult run_exe_with(const std::vector<Redirect> &redirects, const std::string &exe,
                       const std::vector<std::string> &args, const std::string &dir = "",
                       int limit_s = 600);
RunResult run_with(const std::vector<Redirect> &redirects, const std::string &prog,
                   const std::vector<std::string> &args, const std::string &dir = "",
                   int limit_s = 600);

// The blank-separated words of text: words("4 3 0 0 f") = {"4", "3", "0", "0", "f"};
// single quotes group blanks and may give an empty word, as in sh:
// words("'' 4 'a b'") = {"", "4", "a b"}.
std::vector<std::string> words(std::string_view text);

}  // namespace qt

#endif  // QZT_TESTING_RUN_H
