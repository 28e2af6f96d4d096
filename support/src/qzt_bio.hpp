// qzt_bio.hpp: the transfer body behind qzt_bread and qzt_bwrite, with the
// chunk size as a parameter (the public functions use 1 GiB).
#ifndef QZT_BIO_HPP
#define QZT_BIO_HPP

#include <cstddef>
#include <cstdint>

namespace qzt::bio {

constexpr std::size_t kChunk = std::size_t(1) << 30;

// Checks in the documented order, then full chunks and the remainder, each
// at its own absolute offset.
std::int64_t transfer(const int *fd, void *buf, const std::size_t *n,
                      const std::int64_t *off, bool write, std::size_t chunk);

}  // namespace qzt::bio

#endif  // QZT_BIO_HPP
