#pragma once

#include <cadrell_export.h>

#include <cstddef>

namespace cadrell {

// Asks the kernel to back the 2 MiB-aligned inside of a large, not yet touched buffer with huge pages.
// A cipher result is written once, front to back; with 4 KiB pages its first touch costs about as much
// as deciphering it. A no-op for small buffers and where the kernel has no such advice. Not used for
// whole screens of hundreds of megabytes: there, finding that many huge pages costs more than it saves.
CADRELL_EXPORT void preferHugePages(void *data, std::size_t size);

} // namespace cadrell
