// The names of parameterised test instances, against hand-written strings.
#include <gtest/gtest.h>

#include "qzt/testing/names.h"

namespace {

TEST(CaseName, KeepsLettersAndDigitsAndMarksSignsAndPoints) {
  EXPECT_EQ(qt::case_name({"dosdrv", "OPEN(J)", "4", "-1", "1e-9", ""}),
            "dosdrv_OPEN_J_4_m1_1em9_empty");
  EXPECT_EQ(qt::case_name({"zkgrun", "R%TRU", "j2", "3"}), "zkgrun_R_TRU_j2_3");
  EXPECT_EQ(qt::case_name({"J not [+I,-I]", "0.1", "4.", ".5"}), "J_not_I_I_0p1_4_p5");
  EXPECT_EQ(qt::case_name({"dtsdrv", "FILE", "   ", "|"}), "dtsdrv_FILE_blank_blank");
  EXPECT_EQ(qt::case_name({}), "");
}

// Arguments that differ only in a sign or a decimal point give different
// names.
TEST(CaseName, SignsAndPointsStayApart) {
  EXPECT_NE(qt::case_name({"N", "-1"}), qt::case_name({"N", "1"}));
  EXPECT_NE(qt::case_name({"TOL", "0.5"}), qt::case_name({"TOL", "05"}));
  EXPECT_NE(qt::case_name({"FN", ""}), qt::case_name({"FN", " "}));
}

}  // namespace
