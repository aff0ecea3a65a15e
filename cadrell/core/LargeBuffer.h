#pragma once

#include <cadrell_export.h>

#include <cstddef>

namespace cadrell {

// Asks the kernel to back the 2 MiB-aligned inside of a large, not yet touched buffer with huge pages.
// Whole screens are tens of megabytes written once; with 4 KiB pages the first touch of a fresh buffer
// costs more than deciphering it. A no-op for small buffers and where the kernel has no such advice.
CADRELL_EXPORT void preferHugePages(void *data, std::size_t size);

} // namespace cadrell
