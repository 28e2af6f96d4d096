# Binary128 BLAS and LAPACK subset (one routine per source in qla/), its
# tests and nothing else.
file(GLOB QLA_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/qla/*.cpp)
add_library(qla STATIC ${QLA_SOURCES})
target_include_directories(qla PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/qla)
target_link_libraries(qla PUBLIC crmath qzt_rt quadmath)
if(TARGET qzt_xerbla64)
  target_sources(qla PRIVATE $<TARGET_OBJECTS:qzt_xerbla64>)
endif()

qzt_gtest(qla_random_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/qla_random_test.cpp
          LIBS qla qzt_lapack64 qzt_mpfr)
qzt_gtest(qla_testmat_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/qla_testmat_test.cpp
          LIBS qla qzt_lapack64 qzt_mpfr)
qzt_gtest(qla_factor_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/qla_factor_test.cpp
          LIBS qla qzt_lapack64 qzt_mpfr)
qzt_gtest(qla_blas_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/qla_blas_test.cpp
          LIBS qla qzt_lapack64 qzt_mpfr)
