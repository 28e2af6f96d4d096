// qzt_sv2.h: the body of the program qzt_sv2_test (qzt_sv2.cpp, the source
// whose name its error stops print); returns the exit status.
#ifndef QZT_SV2_H
#define QZT_SV2_H

int qzt_sv2_test(int argc, char **argv);

#endif  // QZT_SV2_H
