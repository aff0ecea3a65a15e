// Leaving the calibration page while its work on the cards is not cured or saved.
#include "MCCorrect_new.h"

#include "shell/ProgressMessageWnd.h"

// Until the leave prompts can cure and save on the user's word: unsaved work asks, and only
// "Leave" lets go; the title bar's close button and the cure or save choice keep the page, so the
// user can cure or save first.
bool MCCorrect_new::confirmLeave()
{
    QString question;
    QString keep;
    if (m_notSolidified) {
        question = tr("Correct data is not solidified, are you sure you want to leave?");
        keep = tr("Solidify");
    } else if (m_batchUnsaved) {
        question = tr("The adjustment parameters for multiple batches of light panels have not been saved yet. "
                      "Please save before leaving.");
        keep = tr("Save");
    } else {
        return true;
    }
    const int answer = ProgressMessageWnd::showMessage(this, question, QPixmap(), 3, {keep, tr("Leave")});
    return answer != 1 && answer != ProgressMessageWnd::kClosedResult;
}
