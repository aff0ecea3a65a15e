#pragma once

#include "DAPITypes.h"

#include <QString>

// The MCU and software (FPGA) versions of a receiving card's status record as shown in the card
// tables: a date and build, "20yy-m-d a.b.cP(G)", when the record's version form flag (byte 56) is
// set, else the nine version bytes as characters, "20yy-mm-dd k a.b". The software text carries the
// kind letter "G" of a special build. Neither text is translated.
QString rcMcuVersionText(const VDL::RC::tagRCStatusInfo &record);
QString rcSoftwareVersionText(const VDL::RC::tagRCStatusInfo &record);
