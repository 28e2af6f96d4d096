// qzt: the configuration tool of the support library.  Without arguments it
// writes the build facts on standard error and the build variables as
// name=value lines on standard output; each option prints one item.  Every
// value is fixed when the tool is built: the compilers, flags and folders
// come from the build (qzt_build.h), the settings are this source's.
#include <bit>
#include <cmath>
#include <cstdio>
#include <getopt.h>

#include "prog_args.h"
#include "qzt_build.h"

// Settings of the library's correctly rounded functions and binary128
// arithmetic, and the safety levels of the norm and 2x2 SVD kernels.
#define QZT_CONF_CR_MATH 15
#define QZT_CONF_QUADMATH 2
#define QZT_CONF_NRM_SAFE 15
#define QZT_CONF_SV2_SAFE 7
#define QZT_CONF_STR(x) QZT_CONF_STR2(x)
#define QZT_CONF_STR2(x) #x

#ifdef NDEBUG
#define QZT_CONF_NDEBUG "-DNDEBUG=3 "
#define QZT_CONF_DEBUG "false"
#else
#define QZT_CONF_NDEBUG ""
#define QZT_CONF_DEBUG "true"
#endif

namespace {

const char *const cppflags =
    QZT_CONF_NDEBUG "-DQZT_OS=" QZT_BUILD_OS " -DQZT_ARCH=" QZT_BUILD_ARCH
    " -DQZT_COMPILER=" QZT_BUILD_COMPILER " -DQZT_CR_MATH=" QZT_CONF_STR(QZT_CONF_CR_MATH)
    " -DQZT_QUADMATH=" QZT_CONF_STR(QZT_CONF_QUADMATH) " -DQZT_NRM_SAFE=" QZT_CONF_STR(
        QZT_CONF_NRM_SAFE) " -DQZT_SV2_SAFE=" QZT_CONF_STR(QZT_CONF_SV2_SAFE) " " QZT_BUILD_INCLUDES;

// The build variables in the order of the report.
enum { CC, CXX, FC, CPPFLAGS, CFLAGS, CXXFLAGS, FCFLAGS, LIBS, LDFLAGS };
const struct {
  const char *name, *value;
} variables[] = {
    {"QZT_CC", QZT_BUILD_CC},           {"QZT_CXX", QZT_BUILD_CXX},
    {"QZT_FC", QZT_BUILD_FC},           {"QZT_CPPFLAGS", cppflags},
    {"QZT_CFLAGS", QZT_BUILD_CFLAGS},   {"QZT_CXXFLAGS", QZT_BUILD_CXXFLAGS},
    {"QZT_FCFLAGS", QZT_BUILD_FCFLAGS}, {"QZT_LIBS", QZT_BUILD_LIBS},
    {"QZT_LDFLAGS", QZT_BUILD_LDFLAGS},
};

// The run time's error reporting of the math functions (1 errno, 2 IEEE
// exceptions); the tool is compiled with -fmath-errno, so it is 3.
int errhandling() { return math_errhandling; }

void usage()
{
  qzt_prog::flush_stdout();  // the items printed so far come first
  std::fputs("qzt.exe [-C|--cc] [-F|--fc] [-X|--cxx] [-L|--ldflags] [-c|--cflags] [-d|--dynamic] "
             "[-f|--fcflags] [-i|--cppflags] [-l|--libs] [-p|--parallel] [-x|--cxxflags]\n",
             stderr);
}

void report()
{
  std::fprintf(stderr, "built on        : %s\n", __DATE__);
  std::fprintf(stderr, "debug           : %s\n", QZT_CONF_DEBUG);
  std::fprintf(stderr, "endianness      : %s\n",
               std::endian::native == std::endian::little ? "little" : "big");
  std::fprintf(stderr, "math_errhandling: %d\n", errhandling());
  std::fprintf(stderr, "QZT_CR_MATH     : %d\n", QZT_CONF_CR_MATH);
  std::fprintf(stderr, "QZT_QUADMATH    : %d\n", QZT_CONF_QUADMATH);
  for (const auto &v : variables)
    std::printf("%s=%s\n", v.name, v.value);
}

}  // namespace

int main(int argc, char **argv)
{
  if (argc == 1) {
    report();
    return 0;
  }
  static const option longopts[] = {
      {"cc", no_argument, nullptr, 'C'},       {"fc", no_argument, nullptr, 'F'},
      {"cxx", no_argument, nullptr, 'X'},      {"ldflags", no_argument, nullptr, 'L'},
      {"cflags", no_argument, nullptr, 'c'},   {"dynamic", no_argument, nullptr, 'd'},
      {"fcflags", no_argument, nullptr, 'f'},  {"cppflags", no_argument, nullptr, 'i'},
      {"libs", no_argument, nullptr, 'l'},     {"parallel", no_argument, nullptr, 'p'},
      {"cxxflags", no_argument, nullptr, 'x'}, {nullptr, 0, nullptr, 0},
  };
  for (int c; (c = getopt_long(argc, argv, "CFLXcdfilpx", longopts, nullptr)) != -1;) {
    const char *item = nullptr;
    switch (c) {
    case 'C': item = variables[CC].value; break;
    case 'F': item = variables[FC].value; break;
    case 'X': item = variables[CXX].value; break;
    case 'L': item = variables[LDFLAGS].value; break;
    case 'c': item = variables[CFLAGS].value; break;
    case 'd': item = "false"; break;
    case 'f': item = variables[FCFLAGS].value; break;
    case 'i': item = variables[CPPFLAGS].value; break;
    case 'l': item = variables[LIBS].value; break;
    case 'p': item = "simd"; break;
    case 'x': item = variables[CXXFLAGS].value; break;
    default:
      // Unknown, ambiguous or given a value: the parser has said which.
      usage();
      return 1;
    }
    std::printf("%s\n", item);
  }
  if (optind < argc) {
    usage();
    return 1;
  }
  return 0;
}
