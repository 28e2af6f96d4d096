# System services: positioned file I/O, tar and BMP writers, helpers, lock,
# timer, hardware random values, number formatting, error stop (declared in
# include/qzt_sys.h).
add_library(qzt_sys OBJECT
  src/qzt_bio.cpp
  src/qzt_tar.cpp
  src/qzt_bmp.cpp
  src/qzt_aux.cpp
  src/qzt_lock.cpp
  src/qzt_timer.cpp
  src/qzt_rand.cpp
  src/qzt_fmt.cpp
  src/qzt_stop.cpp)
target_include_directories(qzt_sys PUBLIC include)
find_package(Threads REQUIRED)
target_link_libraries(qzt_sys PUBLIC Threads::Threads PRIVATE qzt_numeric)
list(APPEND QZT_SUPPORT_OBJS qzt_sys)

# The tests also reach the transfer and random-draw bodies in src/.
qzt_gtest(sys_test
  SOURCES tests/sys_bio.cpp tests/sys_tar.cpp tests/sys_bmp.cpp tests/sys_aux.cpp
          tests/sys_lock.cpp tests/sys_rand.cpp tests/sys_fmt.cpp
  LIBS qzt_sys qzt_numeric)
target_include_directories(sys_test PRIVATE src)
