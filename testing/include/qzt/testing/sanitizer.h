// sanitizer.h: whether the tests (and the programs beside them) are built
// with AddressSanitizer.  Its allocator reports a huge request as an error
// instead of failing it, and it reserves more address space than any small
// limit allows, so the tests of out-of-memory paths skip themselves there.
#ifndef QZT_TESTING_SANITIZER_H
#define QZT_TESTING_SANITIZER_H

namespace qt {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace qt

#endif  // QZT_TESTING_SANITIZER_H
