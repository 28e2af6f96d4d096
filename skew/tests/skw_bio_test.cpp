// The skew drivers' BIO_* entry points (32-bit): each reaches its routine
// of the data-set module with its own name, so statuses and diagnostic tags
// are those of the table of the data-set routines.  One table of calls, in
// order, on the units of one scratch folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qzt/testing/scratch.h"
#include "rt.h"
#include "skw_bio.h"

namespace {

using I = std::int32_t;
constexpr int kPositive = 1000;  // a positive run-time status
constexpr int kEndOfFile = -1000;  // a negative run-time status

TEST(SkwBio, StatusesTagsAndUnits) {
  qt::Scratch s("skwbio");
  s.write("old.S", std::vector<double>{1, 2, 3, 4, 5, 6});
  const std::string old = s.path("old.S"), fresh = s.path("new.F");
  I u = -1, v = -1, info = 0;
  std::vector<double> a(8, 0.0);
  const double b[3] = {7, 8, 9};
  struct Step {
    const char *what;
    std::function<void()> call;
    int want;
    std::string err;  // the diagnostic line; kept only its tag when the message varies
  } const steps[] = {
      {"U = -2", [&] { I w = -2; skw::BIO_OPEN(w, old, "RO", info); }, -1, ""},
      {"blank FN", [&] { skw::BIO_OPEN(v, "   ", "RO", info); }, -2, ""},
      {"mode R", [&] { skw::BIO_OPEN(v, old, "R", info); }, -3, ""},
      {"mode ' RO'", [&] { skw::BIO_OPEN(v, old, " RO", info); }, -3, ""},
      {"mode WW", [&] { skw::BIO_OPEN(v, fresh, "WW", info); }, -3, ""},
      {"missing RO", [&] { skw::BIO_OPEN(v, s.path("none.S"), "RO", info); }, kPositive,
       "BIO_OPEN    :No such file or directory\n"},
      {"open 'Ro '", [&] { skw::BIO_OPEN(u, old, "Ro ", info); }, 0, ""},
      {"read M < 0 before N", [&] { skw::BIO_READ_D2(u, -1, -1, a.data(), info); }, -2, ""},
      {"read N < 0", [&] { skw::BIO_READ_D2(u, 2, -1, a.data(), info); }, -3, ""},
      {"read 1-D N < 0", [&] { skw::BIO_READ_D1(u, -1, a.data(), info); }, -2, ""},
      {"read 0 x 3", [&] { skw::BIO_READ_D2(u, 0, 3, a.data(), info); }, 0, ""},
      {"read 2 x 2", [&] { skw::BIO_READ_D2(u, 2, 2, a.data(), info); }, 0, ""},
      {"read 1-D 1", [&] { skw::BIO_READ_D1(u, 1, &a[4], info); }, 0, ""},
      {"write on RO", [&] { skw::BIO_WRITE_D1(u, 1, b, info); }, kPositive, "BIO_WRITE_D1:"},
      {"read past the end", [&] { skw::BIO_READ_D2(u, 1, 2, &a[5], info); }, kEndOfFile, ""},
      {"close", [&] { skw::BIO_CLOSE(u, info); }, 0, ""},
      {"open WO", [&] { skw::BIO_OPEN(v, fresh, "wo", info); }, 0, ""},
      {"write 1-D N < 0", [&] { skw::BIO_WRITE_D1(v, -1, b, info); }, -2, ""},
      {"write 3 x 1", [&] { skw::BIO_WRITE_D2(v, 3, 1, b, info); }, 0, ""},
      {"read on WO", [&] { skw::BIO_READ_D1(v, 1, a.data(), info); }, kPositive, "BIO_READ_D1 :"},
      {"close WO", [&] { skw::BIO_CLOSE(v, info); }, 0, ""},
  };
  for (const Step &st : steps) {
    SCOPED_TRACE(st.what);
    info = 12345;
    testing::internal::CaptureStderr();
    st.call();
    const std::string err = testing::internal::GetCapturedStderr();
    if (st.want == kPositive) {
      EXPECT_GT(info, 0);
    } else if (st.want == kEndOfFile) {
      EXPECT_LT(info, 0);
    } else {
      EXPECT_EQ(info, st.want);
    }
    if (st.err.size() == 13) {
      EXPECT_EQ(err, st.err + rt::iostat_message(info) + "\n");
    } else {
      EXPECT_EQ(err, st.err);
    }
    if (std::string(st.what) == "open 'Ro '") {
      EXPECT_LT(u, -1);  // a new unit
    }
  }
  EXPECT_EQ(u, -1);  // closed units are released
  EXPECT_EQ(v, -1);
  EXPECT_EQ(a[0] + a[1] + a[2] + a[3] + a[4], 15.0);
  EXPECT_FALSE(qt::exists(s.path("none.S")));
  EXPECT_EQ(s.read<double>("new.F"), (std::vector<double>{7, 8, 9}));
}

}  // namespace
