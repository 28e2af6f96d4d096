// Stream and text units: statuses, positions, whole transfers, messages.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "qzt/testing/scratch.h"
#include "rt.h"

namespace {

class Units : public testing::Test {
 protected:
  std::string path(const char *name) const { return dir_.path(name); }
  static long size_of(const std::string &p) {
    struct stat sb;
    return stat(p.c_str(), &sb) == 0 ? static_cast<long>(sb.st_size) : -1;
  }
  qt::Scratch dir_{"rt_units"};
};

TEST_F(Units, WholeTransfersAtTheCurrentPosition) {
  const double a[3] = {1.0, -2.0, 0.5};
  const double b[2] = {7.0, 8.0};
  int u = 0;
  ASSERT_EQ(rt::open_stream(path("a"), rt::Status::replace, rt::Action::write, u), 0);
  EXPECT_TRUE(u != 0 && u != 5 && u != 6 && u != -1);
  EXPECT_EQ(rt::write_bytes(u, a, sizeof a), 0);
  EXPECT_EQ(rt::write_bytes(u, b, sizeof b), 0);
  EXPECT_EQ(rt::write_bytes(u, b, 0), 0);
  EXPECT_EQ(rt::close_unit(u), 0);
  EXPECT_EQ(size_of(path("a")), 40);

  double c[5] = {};
  ASSERT_EQ(rt::open_stream(path("a"), rt::Status::old_file, rt::Action::read, u), 0);
  EXPECT_EQ(rt::read_bytes(u, c, 2 * sizeof(double)), 0);
  EXPECT_EQ(rt::read_bytes(u, c + 2, 3 * sizeof(double)), 0);
  EXPECT_EQ(c[0], 1.0);
  EXPECT_EQ(c[2], 0.5);
  EXPECT_EQ(c[4], 8.0);
  // Nothing left: end of file.
  EXPECT_LT(rt::read_bytes(u, c, 1), 0);
  EXPECT_EQ(rt::close_unit(u), 0);

  // A read longer than the file: end of file, a negative status.
  ASSERT_EQ(rt::open_stream(path("a"), rt::Status::old_file, rt::Action::readwrite, u), 0);
  std::vector<char> big(64);
  int st = rt::read_bytes(u, big.data(), big.size());
  EXPECT_LT(st, 0);
  EXPECT_EQ(rt::iostat_message(st), "End of file");
  EXPECT_EQ(rt::close_unit(u), 0);
}

TEST_F(Units, StatusAndActionRules) {
  int u = 0;
  // Old on a missing file: a positive error number with the system's text.
  int st = rt::open_stream(path("b"), rt::Status::old_file, rt::Action::read, u);
  EXPECT_EQ(st, ENOENT);
  EXPECT_EQ(rt::iostat_message(st), "No such file or directory");
  EXPECT_FALSE(rt::file_exists(path("b")));

  // Replace empties an existing file before anything is written.
  qt::put(path("b"), std::string(100, 'x'));
  EXPECT_TRUE(rt::file_exists(path("b")));
  ASSERT_EQ(rt::open_stream(path("b"), rt::Status::replace, rt::Action::readwrite, u), 0);
  EXPECT_EQ(size_of(path("b")), 0);
  // Read and write on one unit share the position.
  const char w[4] = {'a', 'b', 'c', 'd'};
  char r[4] = {};
  EXPECT_EQ(rt::write_bytes(u, w, 4), 0);
  EXPECT_LT(rt::read_bytes(u, r, 1), 0);
  EXPECT_EQ(rt::close_unit(u), 0);

  // A unit opened for reading refuses writes, and one for writing refuses reads.
  ASSERT_EQ(rt::open_stream(path("b"), rt::Status::old_file, rt::Action::read, u), 0);
  st = rt::write_bytes(u, w, 4);
  EXPECT_GT(st, 0);
  EXPECT_FALSE(rt::iostat_message(st).empty());
  EXPECT_EQ(rt::read_bytes(u, r, 4), 0);
  EXPECT_EQ(std::string(r, 4), "abcd");
  EXPECT_EQ(rt::close_unit(u), 0);
  ASSERT_EQ(rt::open_stream(path("b"), rt::Status::old_file, rt::Action::write, u), 0);
  EXPECT_GT(rt::read_bytes(u, r, 1), 0);
  EXPECT_EQ(size_of(path("b")), 4);  // old keeps the content
  EXPECT_EQ(rt::close_unit(u), 0);

  // After close the unit is gone; closing it again does nothing.
  EXPECT_GT(rt::read_bytes(u, r, 1), 0);
  EXPECT_EQ(rt::close_unit(u), 0);

  // A directory is not a data set.
  EXPECT_GT(rt::open_stream(dir_.dir(), rt::Status::old_file, rt::Action::read, u), 0);
  EXPECT_FALSE(rt::file_exists(dir_.dir()));
}

TEST_F(Units, FreshUnitNumbers) {
  std::set<int> seen;
  int u[4];
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(rt::open_stream(path("a"), rt::Status::replace, rt::Action::write, u[i]), 0);
    EXPECT_TRUE(seen.insert(u[i]).second);
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(rt::close_unit(u[i]), 0);
  int again;
  ASSERT_EQ(rt::open_stream(path("a"), rt::Status::replace, rt::Action::write, again), 0);
  EXPECT_EQ(seen.count(again), 0u);
  EXPECT_EQ(rt::close_unit(again), 0);
}

TEST_F(Units, UnitChosenByTheCaller) {
  const char w[3] = {'x', 'y', 'z'};
  char r[3] = {};
  ASSERT_EQ(rt::open_stream_on(40, path("a"), rt::Status::replace, rt::Action::write), 0);
  EXPECT_EQ(rt::write_bytes(40, w, 3), 0);
  // Opening the unit again closes the first file.
  ASSERT_EQ(rt::open_stream_on(40, path("a"), rt::Status::old_file, rt::Action::read), 0);
  EXPECT_EQ(rt::read_bytes(40, r, 3), 0);
  EXPECT_EQ(std::string(r, 3), "xyz");
  EXPECT_EQ(rt::close_unit(40), 0);
  for (int bad : {0, 5, 6, -3}) EXPECT_GT(rt::open_stream_on(bad, path("a"), rt::Status::old_file, rt::Action::read), 0);
}

TEST_F(Units, TextUnits) {
  int u = 0;
  ASSERT_EQ(rt::open_text(path("t.txt"), rt::Status::replace, rt::Action::write, u), 0);
  rt::write_line(u, rt::fmt_ES(0.25, 25, 17, 3));
  rt::write(u, "a,");
  rt::write(u, "b");
  rt::write_line(u, "");
  rt::write_line(u, "");
  // A formatted unit takes no unformatted transfer.
  EXPECT_GT(rt::write_bytes(u, "x", 1), 0);
  EXPECT_EQ(rt::close_unit(u), 0);

  EXPECT_EQ(dir_.text("t.txt"), " 2.50000000000000000E-001\na,b\n\n");

  ASSERT_EQ(rt::open_text(path("t.txt"), rt::Status::old_file, rt::Action::read, u), 0);
  std::string line;
  EXPECT_EQ(rt::read_line(u, line), 0);
  EXPECT_EQ(line, " 2.50000000000000000E-001");
  EXPECT_EQ(rt::read_line(u, line), 0);
  EXPECT_EQ(line, "a,b");
  EXPECT_EQ(rt::read_line(u, line), 0);
  EXPECT_EQ(line, "");
  EXPECT_LT(rt::read_line(u, line), 0);
  EXPECT_EQ(rt::close_unit(u), 0);
}

TEST(Arguments, TrimRight) {
  EXPECT_EQ(rt::trim_right("FILE   "), "FILE");
  EXPECT_EQ(rt::trim_right("  "), "");
  EXPECT_EQ(rt::trim_right(" a b "), " a b");
}

TEST(Clock, MicrosecondCounts) {
  std::int64_t c0, c1, rate;
  rt::system_clock(c0, rate);
  EXPECT_EQ(rate, 1000000);
  usleep(2000);
  rt::system_clock(c1, rate);
  EXPECT_GE(c1 - c0, 2000);
  EXPECT_GT(c0, 0);
}

// The two forms of the data-set open mode: every two-letter mode in both
// letter cases, and what each form refuses.
TEST(OpenMode, LenientAndExactForms) {
  using rt::Action;
  using rt::ModeRule;
  using rt::Status;
  struct Case {
    const char *text;
    bool first_two, exact;  // named by each form
    Status st;
    Action ac;
  } cases[] = {
      {"RO", true, true, Status::old_file, Action::read},
      {"ro", true, true, Status::old_file, Action::read},
      {"rW", true, true, Status::old_file, Action::readwrite},
      {"Wo", true, true, Status::replace, Action::write},
      {"wr", true, true, Status::replace, Action::readwrite},
      {"WO  ", true, true, Status::replace, Action::write},
      {"ROX", true, false, Status::old_file, Action::read},
      {"WOW ", true, false, Status::replace, Action::write},
      {" RO", false, false, {}, {}},
      {"R", false, false, {}, {}},
      {"R ", false, false, {}, {}},
      {"", false, false, {}, {}},
      {"RX", false, false, {}, {}},
      {"RR", false, false, {}, {}},
      {"WW", false, false, {}, {}},
      {"XO", false, false, {}, {}},
      {"OR", false, false, {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    for (ModeRule rule : {ModeRule::first_two, ModeRule::exact}) {
      const bool expect = rule == ModeRule::first_two ? c.first_two : c.exact;
      rt::OpenMode m{Status::replace, Action::readwrite};
      const rt::OpenMode before = m;
      ASSERT_EQ(rt::open_mode(c.text, rule, m), expect);
      if (expect) {
        EXPECT_EQ(m.status, c.st);
        EXPECT_EQ(m.action, c.ac);
      } else {
        EXPECT_EQ(m.status, before.status);
        EXPECT_EQ(m.action, before.action);
      }
    }
  }
}

// The diagnostic line: name in 12 characters and a colon, then the message
// cut to 66 characters before its trailing blanks go.
TEST(OpenMode, DiagnosticLine) {
  EXPECT_EQ(rt::io_diagnostic_line("BIO_OPEN", "No such file or directory"),
            "BIO_OPEN    :No such file or directory");
  EXPECT_EQ(rt::io_diagnostic_line("BIO_WRITE_D1", "x  "), "BIO_WRITE_D1:x");
  EXPECT_EQ(rt::io_diagnostic_line("ABCDEFGHIJKLMN", ""), "ABCDEFGHIJKL:");
  const std::string m65(65, 'm');
  EXPECT_EQ(rt::io_diagnostic_line("B", m65 + " x"), "B           :" + m65);
  EXPECT_EQ(rt::io_diagnostic_line("B", m65 + "xyz"), "B           :" + m65 + "x");
  EXPECT_EQ(rt::io_diagnostic_line("BIO_CLOSE", rt::iostat_message(ENOENT)),
            "BIO_CLOSE   :No such file or directory");
}

}  // namespace
