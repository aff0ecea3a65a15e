/*
 * Builds and recognises file heads, and maps coefficient types and segment lengths to bytes per
 * pixel.
 */
#include "CorrectFormat.h"

#include <cstring>

File_Head::File_Head()
{
    // Has to precede the form name, which it would otherwise wipe out.
    std::memset(static_cast<void *>(this), 0, sizeof(*this));
    cadrell::writeFormName(*this);
}

namespace cadrell {

bool hasFormName(const File_Head &head)
{
    return std::memcmp(head.encryptStr, kFormName, kFormNameLength) == 0;
}

bool hasTerminatedFormName(const File_Head &head)
{
    return hasFormName(head) && head.encryptStr[kFormNameLength] == '\0';
}

void writeFormName(File_Head &head)
{
    std::memcpy(head.encryptStr, kFormName, kFormNameLength + 1);
}

File_Head headFromBytes(const std::uint8_t *data, std::size_t size)
{
    // The zeroed buffer covers short input: with 100 bytes, the other 412 stay 0, and the copy
    // replaces even the form name set by the constructor.
    std::uint8_t raw[kHeadSize] = {};
    std::memcpy(raw, data, size < kHeadSize ? size : kHeadSize);
    File_Head head;
    std::memcpy(static_cast<void *>(&head), raw, kHeadSize);
    return head;
}

int coefPixelBytes(int coefType)
{
    switch (coefType) {
    case int(CorrectCoefType::Full):
        return 18;
    case int(CorrectCoefType::Diagonal):
        return 6;
    case int(CorrectCoefType::DiagonalLow):
        return 3;
    default:
        return 0;
    }
}

int segmentPixelBytes(std::uint64_t length, std::uint64_t pixels)
{
    // For 100 pixels, 1800 bytes give 18 and 2000 give 0; with no pixels and no bytes the first
    // candidate, 22, matches.
    for (const int bytes : {22, 18, 6, 3}) {
        if (length == pixels * std::uint64_t(bytes))
            return bytes;
    }
    return 0;
}

} // namespace cadrell
