// The binary data-set routines of the generators and checkers: thin entry
// points over the data-set module's template with 64-bit integers (see
// bio.h and dataset/bio.h).
#include "bio.h"

#include "dataset/bio.h"

namespace gen_common {

using Bio = dataset::Bio<i64>;

// move_set depends on U being a reference: it passes -1 and uses the number stored here for the
// transfer and the close.
void BIO_OPEN(i64 &U, std::string_view FN, std::string_view ACT, i64 &INFO) {
  Bio::open(U, FN, ACT, INFO);
}
void BIO_CLOSE(i64 &U, i64 &INFO) { Bio::close(U, INFO); }

// The shared template cannot tell which entry point called it, so each passes its own name for the
// diagnostic. BIO_READ_I1 has 11 characters and gets one blank in the 12-character field.
void BIO_READ_I1(const i64 &U, const i64 &N, i64 *A, i64 &INFO) {
  Bio::read1("BIO_READ_I1", U, N, A, INFO);
}
void BIO_READ_S1(const i64 &U, const i64 &N, float *A, i64 &INFO) {
  Bio::read1("BIO_READ_S1", U, N, A, INFO);
}
void BIO_READ_D1(const i64 &U, const i64 &N, double *A, i64 &INFO) {
  Bio::read1("BIO_READ_D1", U, N, A, INFO);
}
// bio_vec comes here through its last else, for a non-complex type that is not i64, float or
// double.
void BIO_READ_Q1(const i64 &U, const i64 &N, quad *A, i64 &INFO) {
  Bio::read1("BIO_READ_Q1", U, N, A, INFO);
}
// No leading dimension is taken, so the M * N elements must lie contiguously in A.
void BIO_READ_S2(const i64 &U, const i64 &M, const i64 &N, float *A, i64 &INFO) {
  Bio::read2("BIO_READ_S2", U, M, N, A, INFO);
}
void BIO_READ_D2(const i64 &U, const i64 &M, const i64 &N, double *A, i64 &INFO) {
  Bio::read2("BIO_READ_D2", U, M, N, A, INFO);
}
// Complex elements have matrix routines only; bio_vec rejects them at compile time.
void BIO_READ_C2(const i64 &U, const i64 &M, const i64 &N, qzt::cx<float> *A, i64 &INFO) {
  Bio::read2("BIO_READ_C2", U, M, N, A, INFO);
}
void BIO_READ_Z2(const i64 &U, const i64 &M, const i64 &N, qzt::cx<double> *A, i64 &INFO) {
  Bio::read2("BIO_READ_Z2", U, M, N, A, INFO);
}

// A is const in the writes, and the plain T * that bio_vec holds for both directions converts to
// it implicitly.
void BIO_WRITE_I1(const i64 &U, const i64 &N, const i64 *A, i64 &INFO) {
  Bio::write1("BIO_WRITE_I1", U, N, A, INFO);
}
void BIO_WRITE_S1(const i64 &U, const i64 &N, const float *A, i64 &INFO) {
  Bio::write1("BIO_WRITE_S1", U, N, A, INFO);
}
void BIO_WRITE_D1(const i64 &U, const i64 &N, const double *A, i64 &INFO) {
  Bio::write1("BIO_WRITE_D1", U, N, A, INFO);
}
void BIO_WRITE_Q1(const i64 &U, const i64 &N, const quad *A, i64 &INFO) {
  Bio::write1("BIO_WRITE_Q1", U, N, A, INFO);
}
// Negative INFO values for bad counts follow argument positions: a negative N is -2 in a vector
// routine, but -3 here, where M takes second place.
void BIO_WRITE_S2(const i64 &U, const i64 &M, const i64 &N, const float *A, i64 &INFO) {
  Bio::write2("BIO_WRITE_S2", U, M, N, A, INFO);
}
void BIO_WRITE_D2(const i64 &U, const i64 &M, const i64 &N, const double *A, i64 &INFO) {
  Bio::write2("BIO_WRITE_D2", U, M, N, A, INFO);
}
void BIO_WRITE_C2(const i64 &U, const i64 &M, const i64 &N, const qzt::cx<float> *A, i64 &INFO) {
  Bio::write2("BIO_WRITE_C2", U, M, N, A, INFO);
}
void BIO_WRITE_Z2(const i64 &U, const i64 &M, const i64 &N, const qzt::cx<double> *A,
                  i64 &INFO) {
  Bio::write2("BIO_WRITE_Z2", U, M, N, A, INFO);
}

}  // namespace gen_common
