// Keeps the library target buildable until its first sources land.
#include "colorimeter_export.h"
