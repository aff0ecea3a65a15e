// Keeps the library target buildable until its first sources land.
#include "ferrolink_export.h"
