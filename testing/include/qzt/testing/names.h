// names.h: the names of the instances of a parameterised test, made from
// what each case runs and checks, so that a name is the same from run to
// run and can be typed after ctest -R.
#ifndef QZT_TESTING_NAMES_H
#define QZT_TESTING_NAMES_H

#include <string>
#include <vector>

namespace qt {

// The parts joined by '_', each reduced to letters, digits and '_': a '-'
// before a digit becomes 'm' and a '.' before a digit 'p' (so that "-1" and
// "1", "0.5" and "05" stay apart), every other run of characters one '_';
// an empty part is "empty", a part of blanks or marks alone "blank".
// case_name({"dosdrv", "OPEN(J)", "4", "-1", "1e-9", ""}) is
// "dosdrv_OPEN_J_4_m1_1em9_empty".
std::string case_name(const std::vector<std::string> &parts);

}  // namespace qt

#endif  // QZT_TESTING_NAMES_H
