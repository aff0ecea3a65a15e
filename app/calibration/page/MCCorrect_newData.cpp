// The calibration page's data workflow and correction-type panel: import, send, cure, reload,
// erase and export of the wall's coefficients, and the choice of the correction type.
//
// Not built yet: the construction and entry already run these steps, and the import menu's actions
// already reach on_btnImport_clicked; they do nothing until the workflow is built here.
#include "MCCorrect_new.h"

void MCCorrect_new::on_btnImport_clicked()
{
}

void MCCorrect_new::enableAllCorrectTypeItems()
{
}

void MCCorrect_new::checkSenderCardClass()
{
}
