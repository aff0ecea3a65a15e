// Keeps the library target buildable until its first sources land.
#include "mirava_export.h"
