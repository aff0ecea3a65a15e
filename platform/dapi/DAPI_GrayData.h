#pragma once

#include "DAPITypes.h"
#include "dapi_export.h"

// The fine-grayscale gray table of the receiving cards. A table is written to the cards through
// WriteRCFPGARegister at address 0x10000 (12288 or 16384 bytes); these commands then act on it like
// the calibration-data commands: save keeps the table in use, erase empties both, reload puts the
// kept table back in use. WriteGaryDataAutoErase is in DAPI.h.
namespace DAPI {

DAPI_EXPORT EResult WriteGaryDataSave(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteGaryDataErase(quint8 port, quint8 card, bool sync, int timeoutMs);
DAPI_EXPORT EResult WriteGaryDataReload(quint8 port, quint8 card, bool sync, int timeoutMs);

} // namespace DAPI
