// Keeps the library target buildable until its first sources land.
#include "grevalin_export.h"
