// Keeps the library target buildable until its first sources land.
#include "cadrell_export.h"
