# Column and column-pair routines of the one-sided solvers: scaled dot
# product, Gram entries, scaling, norms, sort, trace, the pair and step
# transformations (src/pairs), and the column rotations with their 2x2
# kernel wrappers (src/rotations).  `osj` takes these objects.
add_library(osj_pairs OBJECT
  src/rotations/rtt.cpp
  src/rotations/ljt2.cpp
  src/pairs/sdp.cpp
  src/pairs/gram.cpp
  src/pairs/scalg.cpp
  src/pairs/nrmf.cpp
  src/pairs/inisx.cpp
  src/pairs/prcyc.cpp
  src/pairs/nsort.cpp
  src/pairs/track.cpp
  src/pairs/trnsf.cpp
  src/pairs/truti.cpp
  src/pairs/trnsp.cpp)
target_include_directories(osj_pairs PUBLIC ${QZT_ONESIDED_INCLUDES})
target_link_libraries(osj_pairs PUBLIC qzt crmath qzt_rt)

qzt_gtest(pairs_test
  SOURCES tests/pairs_norm_test.cpp
          tests/pairs_rot_test.cpp
          tests/pairs_scalg_test.cpp
          tests/pairs_sdp_test.cpp
          tests/pairs_trnsf_test.cpp
          tests/pairs_truti_test.cpp
          tests/pairs_pass_test.cpp
          $<TARGET_OBJECTS:osj_pairs>
  LIBS qzt crmath qzt_rt qzt_mpfr)
target_include_directories(pairs_test PRIVATE ${QZT_ONESIDED_INCLUDES})
