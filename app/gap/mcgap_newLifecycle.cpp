// Files, entering, leaving and connecting the page. Until those are built the page is never active,
// so nothing asks to leave it, a board size is only kept in m_pcbSize, the wizard's grid refresh and
// imports leave the page as it is, and the default correction data is never loaded.

#include "mcgap_new.h"

bool mcgap_new::confirmLeave()
{
    return true;
}

void mcgap_new::addPcbGrid() {}

void mcgap_new::refreshGrid() {}

bool mcgap_new::importDefaultCorrectData()
{
    return false;
}

void mcgap_new::on_btnImport_clicked() {}

void mcgap_new::slot_ResetParam(bool) {}
