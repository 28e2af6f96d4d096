// units.cpp: output channels, unformatted stream units and formatted
// sequential text units.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "rt_internal.h"

namespace rt {

namespace {

// The run time's own positive statuses, above every errno value.
enum : int {
  kNotOpen = 5001,
  kNotReadable = 5002,
  kNotWritable = 5003,
  kNotStream = 5004,
  kNotText = 5005,
  kReservedUnit = 5006,
};

struct Unit {
  int fd = -1;             // stream unit
  std::FILE *fp = nullptr;  // text unit
  bool can_read = false;
  bool can_write = false;
  std::string path;
};

// Never destroyed: the check at the normal end looks at it after the static
// objects are gone.
std::map<int, Unit> &units() {
  static auto *table = new std::map<int, Unit>;
  return *table;
}

// Units opened by the run time count down from -10, like the unit numbers
// that a Fortran NEWUNIT= gives: never 0, 5, 6 nor -1.
int g_next_unit = -10;

bool g_err_open = false;  // a record is open on standard error
bool g_out_open = false;  // a record is open on standard output
bool g_out_keep = false;  // ... and stays open when the program ends
bool g_leaving = false;   // the way out has begun (a stop, a run-time error, the end)
bool g_at_end = false;    // the check at the normal end is running

Unit *find(int unit) {
  auto it = units().find(unit);
  return it == units().end() ? nullptr : &it->second;
}

// Largest piece of one read or write system call.
constexpr std::size_t kPiece = std::size_t(1) << 30;

// Opens path; a new unit number when chosen <= 0, else the unit `chosen`.
int open_unit(const std::string &path, Status st, Action ac, bool text, int &unit, int chosen = 0) {
  int flags = ac == Action::read ? O_RDONLY : ac == Action::write ? O_WRONLY : O_RDWR;
  if (st == Status::replace) {
    // A replaced file is emptied even when it is only read afterwards.
    if (ac == Action::read) flags = O_RDWR;
    flags |= O_CREAT | O_TRUNC;
  }
  flags |= O_CLOEXEC;
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno > 0 ? errno : kNotOpen;
  struct stat sb;
  if (::fstat(fd, &sb) != 0 || S_ISDIR(sb.st_mode)) {
    int err = S_ISDIR(sb.st_mode) ? EISDIR : errno;
    ::close(fd);
    return err;
  }
  Unit u;
  u.can_read = ac != Action::write;
  u.can_write = ac != Action::read;
  u.path = path;
  if (text) {
    const char *mode = ac == Action::read ? "r" : ac == Action::write ? "w" : "r+";
    if (st == Status::replace && ac == Action::read) mode = "r";
    u.fp = ::fdopen(fd, mode);
    if (u.fp == nullptr) {
      int err = errno;
      ::close(fd);
      return err > 0 ? err : kNotOpen;
    }
  } else {
    u.fd = fd;
  }
  unit = chosen > 0 ? chosen : g_next_unit--;
  units()[unit] = u;
  return 0;
}

// A failed write names the stream: standard error, standard output, or the
// file of the text unit u.
[[noreturn]] void write_error(int channel, const Unit *u) {
  int err = errno;
  std::string what = u != nullptr ? u->path : channel == 0 ? "standard error" : "standard output";
  if (err > 0) what += std::string(": ") + std::strerror(err);
  error(Err::write_failed, what);
}

// Writes text (and a line end when asked) on a channel.
void put(int channel, std::string_view text, bool end_line) {
  std::FILE *fp = nullptr;
  bool *open_flag = nullptr;
  const Unit *u = nullptr;
  switch (channel) {
    case 5: return;
    case 0: fp = stderr; open_flag = &g_err_open; break;
    case 6: fp = stdout; open_flag = &g_out_open; break;
    default: {
      u = channel < 0 ? find(channel) : nullptr;
      if (u == nullptr) error(Err::bad_unit, "write on channel " + std::to_string(channel));
      if (u->fp == nullptr || !u->can_write)
        error(Err::bad_unit, "formatted write on unit " + std::to_string(channel) +
                                 " (" + u->path + ")");
      fp = u->fp;
    }
  }
  errno = 0;
  if (channel == 0 && end_line) {
    // Standard error is unbuffered: one call keeps the record whole.
    std::string line(text);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), fp) != line.size()) write_error(channel, u);
  } else {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), fp) != text.size())
      write_error(channel, u);
    if (end_line && std::fputc('\n', fp) == EOF) write_error(channel, u);
  }
  if (open_flag != nullptr) {
    if (end_line)
      *open_flag = false;
    else if (!text.empty())
      *open_flag = text.back() != '\n';
    if (!*open_flag && channel == 6) g_out_keep = false;
  }
}

}  // namespace

namespace detail {

bool stderr_line_open() { return g_err_open; }

bool at_normal_end() { return g_at_end; }

void end_stderr_line() {
  if (g_err_open) put(0, "", true);
}

void finish_stdout_quietly() {
  g_leaving = true;
  if (g_out_open && !g_out_keep) std::fputc('\n', stdout);
  g_out_open = false;
  std::fflush(stdout);
}

void finish_at_normal_end() {
  if (g_leaving) return;  // a stop or a run-time error has flushed already
  g_leaving = true;
  g_at_end = true;
  errno = 0;
  bool ok = true;
  if (g_out_open && !g_out_keep) ok = std::fputc('\n', stdout) != EOF;
  g_out_open = false;
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0 || !ok) write_error(6, nullptr);
  // Text units still open: their last lines are written now.
  for (const auto &[number, u] : units()) {
    errno = 0;
    if (u.fp != nullptr && u.can_write && (std::fflush(u.fp) != 0 || std::ferror(u.fp) != 0))
      write_error(number, &u);
  }
}

std::string unit_name(int unit) {
  const Unit *u = find(unit);
  return u != nullptr ? u->path : "unit " + std::to_string(unit);
}

}  // namespace detail

void keep_stdout_line_open() { g_out_keep = g_out_open; }

void write(int channel, std::string_view text) { put(channel, text, false); }

void write_line(int channel, std::string_view text) { put(channel, text, true); }

void flush(int channel) {
  std::FILE *fp = nullptr;
  const Unit *u = nullptr;
  if (channel == 5) return;
  if (channel == 0) fp = stderr;
  else if (channel == 6) fp = stdout;
  else {
    u = channel < 0 ? find(channel) : nullptr;
    if (u == nullptr) error(Err::bad_unit, "flush of channel " + std::to_string(channel));
    if (u->fp == nullptr) return;  // stream units are not buffered
    fp = u->fp;
  }
  errno = 0;
  if (std::fflush(fp) != 0) write_error(channel, u);
}

int open_stream(const std::string &path, Status st, Action ac, int &unit) {
  return open_unit(path, st, ac, false, unit);
}

int open_stream_on(int unit, const std::string &path, Status st, Action ac) {
  if (unit <= 0 || unit == 5 || unit == 6) return kReservedUnit;
  int rc = close_unit(unit);
  if (rc != 0) return rc;
  int got;
  return open_unit(path, st, ac, false, got, unit);
}

int open_text(const std::string &path, Status st, Action ac, int &unit) {
  return open_unit(path, st, ac, true, unit);
}

int read_bytes(int unit, void *buf, std::size_t nbytes) {
  Unit *u = find(unit);
  if (u == nullptr) return kNotOpen;
  if (u->fd < 0) return kNotStream;
  if (!u->can_read) return kNotReadable;
  char *p = static_cast<char *>(buf);
  while (nbytes > 0) {
    ssize_t got = ::read(u->fd, p, nbytes < kPiece ? nbytes : kPiece);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno > 0 ? errno : kNotReadable;
    }
    if (got == 0) return -1;  // end of file before the transfer is complete
    p += got;
    nbytes -= static_cast<std::size_t>(got);
  }
  return 0;
}

int write_bytes(int unit, const void *buf, std::size_t nbytes) {
  Unit *u = find(unit);
  if (u == nullptr) return kNotOpen;
  if (u->fd < 0) return kNotStream;
  if (!u->can_write) return kNotWritable;
  const char *p = static_cast<const char *>(buf);
  while (nbytes > 0) {
    ssize_t put_n = ::write(u->fd, p, nbytes < kPiece ? nbytes : kPiece);
    if (put_n < 0) {
      if (errno == EINTR) continue;
      return errno > 0 ? errno : kNotWritable;
    }
    if (put_n == 0) return ENOSPC;
    p += put_n;
    nbytes -= static_cast<std::size_t>(put_n);
  }
  return 0;
}

int read_line(int unit, std::string &line) {
  line.clear();
  Unit *u = find(unit);
  if (u == nullptr) return kNotOpen;
  if (u->fp == nullptr) return kNotText;
  if (!u->can_read) return kNotReadable;
  int c;
  bool any = false;
  while ((c = std::getc(u->fp)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(u->fp)) {
    int err = errno;
    std::clearerr(u->fp);
    return err > 0 ? err : kNotReadable;
  }
  if (!any) return -1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return 0;
}

int close_unit(int unit) {
  auto it = units().find(unit);
  if (it == units().end()) return 0;
  Unit u = it->second;
  units().erase(it);
  int rc;
  if (u.fp != nullptr)
    rc = std::fclose(u.fp);
  else
    rc = ::close(u.fd);
  if (rc != 0) return errno > 0 ? errno : kNotOpen;
  return 0;
}

std::string iostat_message(int status) {
  if (status == 0) return "";
  if (status < 0) return "End of file";
  switch (status) {
    case kNotOpen: return "Unit is not open";
    case kNotReadable: return "Unit is not open for reading";
    case kNotWritable: return "Unit is not open for writing";
    case kNotStream: return "Unformatted transfer on a formatted unit";
    case kNotText: return "Formatted transfer on an unformatted unit";
    case kReservedUnit: return "Unit number not available for a file";
    default: return std::strerror(status);
  }
}

bool file_exists(const std::string &path) {
  struct stat sb;
  return ::stat(path.c_str(), &sb) == 0 && !S_ISDIR(sb.st_mode);
}

}  // namespace rt
