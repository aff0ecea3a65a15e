// Entering, leaving and connecting the page. Until those are built the page is never active, so
// nothing asks to leave it, and a board size is only kept in m_pcbSize, for the grid they draw.

#include "mcgap_new.h"

bool mcgap_new::confirmLeave()
{
    return true;
}

void mcgap_new::addPcbGrid() {}
