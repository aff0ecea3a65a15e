#pragma once

#include "Record.h"

// One chunk of an upgrade package. packageData goes out as bin and reads back from bin or from an
// array of one-byte integers.
#define FERROLINK_TransferPackageEntity_FIELDS(FIELD)                 \
    FIELD(std::string, totalMd5, TotalMd5, Plain)                     \
    FIELD(long long, totalSize, TotalSize, Plain)                     \
    FIELD(long long, packageOffset, PackageOffset, Plain)             \
    FIELD(std::string, packageMd5, PackageMd5, Plain)                 \
    FIELD(int, packageSize, PackageSize, Plain)                       \
    FIELD(std::vector<char>, packageData, PackageData, BinaryOrBytes) \
    FIELD(std::string, programName, ProgramName, Plain)

FERROLINK_DECLARE_RECORD(TransferPackageEntity, FERROLINK_TransferPackageEntity_FIELDS)
