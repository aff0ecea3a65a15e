#pragma once

#include "vdlcore_export.h"

#include <QByteArray>
#include <QString>

// Facts the file-transfer checks read from a receiving card's records.
class VDLCORE_EXPORT VDLFileTransferChecker
{
public:
    // The PCB-category text of the 8-byte hardware block of a status record (bytes 16..23): its
    // first little-endian 16-bit word is the category code. Known codes have their names; another
    // non-zero code gives "PCB_" and its four hexadecimal digits; a block that is not 8 bytes, or
    // code 0, gives an empty text.
    static QString pcbCategory(const QByteArray &hardwareBlock);
};
