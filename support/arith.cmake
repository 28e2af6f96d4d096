# Accurate small arithmetic: scaled determinants, complex fma, recursive
# 2-norm, pair packing (declared in include/qzt_arith.h).
add_library(qzt_arith OBJECT
  src/qzt_det.cpp
  src/qzt_wfma.cpp
  src/qzt_nrmf.cpp
  src/qzt_pair_pack.cpp)
target_include_directories(qzt_arith PUBLIC include)
target_link_libraries(qzt_arith PUBLIC crmath PRIVATE qzt_numeric)
list(APPEND QZT_SUPPORT_OBJS qzt_arith)

qzt_gtest(arith_test
  SOURCES tests/arith_det.cpp tests/arith_cplx.cpp tests/arith_nrm.cpp
  LIBS qzt_arith crmath qzt_mpfr)
