// Keeps the library target buildable until its first sources land.
#include "quillet_export.h"
