#pragma once

#include "ProxyTable.h"

// The module's version name and code, over-the-air key and display name. The version name and the
// display name are answered by the module's own service ("ANDROID" in front of the wire name); their
// alive checks still ask about the plain names.
#define FERROLINK_IModuleInfo_OPERATIONS(OP, S)                                \
    OP(S, std::string, getVersionName, GetVersionName, Alive, Android, (void)) \
    OP(S, int, getVersionCode, GetVersionCode, Alive, Frame, (void))           \
    OP(S, std::string, getOtaKey, GetOtaKey, Alive, Frame, (void))             \
    OP(S, std::string, getDisplayName, GetDisplayName, Alive, Android, (void))

FERROLINK_DECLARE_SERVICE(IModuleInfo, FERROLINK_IModuleInfo_OPERATIONS)
