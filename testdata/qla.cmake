# Binary128 BLAS and LAPACK subset (one routine per source in qla/, bodies
# shared by real and complex twins in qla/*_body.h), its tests and nothing
# else.  Paths are relative to this folder.
set(QLA_SOURCES
  qla/iqamax.cpp
  qla/qaxpy.cpp
  qla/qdot.cpp
  qla/qgemm.cpp
  qla/qgemv.cpp
  qla/qger.cpp
  qla/qjpart.cpp
  qla/qlaev2.cpp
  qla/qlagsy.cpp
  qla/qlaran.cpp
  qla/qlarge.cpp
  qla/qlarnd.cpp
  qla/qlarnv.cpp
  qla/qlaror.cpp
  qla/qlaruv.cpp
  qla/qlaset.cpp
  qla/qnrm2.cpp
  qla/qrot.cpp
  qla/qscal.cpp
  qla/qsif.cpp
  qla/qswap.cpp
  qla/qsybpc.cpp
  qla/qsyjf2.cpp
  qla/qsymv.cpp
  qla/qsyr.cpp
  qla/qsyr2.cpp
  qla/qxabs1.cpp
  qla/qxnrm2.cpp
  qla/xaxpy.cpp
  qla/xdotc.cpp
  qla/xgemm.cpp
  qla/xgemv.cpp
  qla/xgerc.cpp
  qla/xhebpc.cpp
  qla/xhejf2.cpp
  qla/xhemv.cpp
  qla/xher.cpp
  qla/xher2.cpp
  qla/xhif.cpp
  qla/xjpart.cpp
  qla/xlacgv.cpp
  qla/xlaev2.cpp
  qla/xlaghe.cpp
  qla/xlarge.cpp
  qla/xlarnd.cpp
  qla/xlarnv.cpp
  qla/xlaror.cpp
  qla/xlaset.cpp
  qla/xqscal.cpp
  qla/xrotm.cpp
  qla/xrotm_cc.cpp
  qla/xrotm_cr.cpp
  qla/xrotm_rc.cpp
  qla/xrotm_rr.cpp
  qla/xscal.cpp
  qla/xswap.cpp
  qla/xswap1.cpp
  qla/xswap2.cpp)
add_library(qla STATIC ${QLA_SOURCES})
target_include_directories(qla PUBLIC qla)
target_link_libraries(qla PUBLIC crmath qzt_rt quadmath)
target_sources(qla PRIVATE $<TARGET_OBJECTS:qzt_xerbla64>)

# The same sources computing in the platform's __float128 operators, for
# the test that the library gives the platform's bits and flags: a program
# built against each prints digests of every routine over a table of runs.
add_library(qla_platform STATIC ${QLA_SOURCES})
target_compile_definitions(qla_platform PUBLIC QLA_PLATFORM_ARITHMETIC)
target_include_directories(qla_platform PUBLIC qla)
target_link_libraries(qla_platform PUBLIC crmath qzt_rt quadmath)
target_sources(qla_platform PRIVATE $<TARGET_OBJECTS:qzt_xerbla64>)
qzt_program(qla_digest SOURCES tests/qla_digest_main.cpp LIBS qla)
qzt_program(qla_digest_platform SOURCES tests/qla_digest_main.cpp LIBS qla_platform)

qzt_gtest(qla_random_test SOURCES tests/qla_random_test.cpp LIBS qla qzt_lapack64 qzt_mpfr)
qzt_gtest(qla_testmat_test SOURCES tests/qla_testmat_test.cpp LIBS qla qzt_lapack64 qzt_mpfr)
qzt_gtest(qla_factor_test SOURCES tests/qla_factor_test.cpp LIBS qla qzt_lapack64 qzt_mpfr)
qzt_gtest(qla_blas_test SOURCES tests/qla_blas_test.cpp LIBS qla qzt_lapack64 qzt_mpfr)
qzt_gtest(qla_same_test SOURCES tests/qla_same_test.cpp)
add_dependencies(qla_same_test qla_digest qla_digest_platform)
