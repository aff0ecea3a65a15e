/*
 * Builds the shared dialog style sheet from a dialog's object name and its forward buttons, and
 * registers the compiled-in pictures that the sheet refers to.
 */
#include "DialogStyle.h"


// Q_INIT_RESOURCE must stand outside any namespace.
static void initDialogResources()
{
    Q_INIT_RESOURCE(dialogs);
}

namespace DialogStyle {

void initResources()
{
    // A function-local static runs its initialiser once, so repeated calls do not register the
    // resources again.
    static const bool done = [] {
        initDialogResources();
        return true;
    }();
    Q_UNUSED(done)
}

QString tipsStyle(const QString &dialogName, const QStringList &forwardButtons)
{
    // The sheet's image urls point into these resources, so they are registered before the text is
    // handed out.
    initResources();
    QStringList forward;
    for (const QString &name : forwardButtons)
        forward << QStringLiteral("QPushButton#%1").arg(name);
    // %1 must equal the dialog's objectName or its rules match nothing. %2 becomes a
    // comma-separated selector list, so at least one forward button is needed to give that rule a
    // selector.
    return QStringLiteral("QDialog#%1 { background-color: #2E3D50; border: 1px solid #526986; border-radius: 3px; }\n"
                          "QDialog#%1 QLabel, QDialog#%1 QRadioButton { color: white; }\n"
                          "QDialog#%1 QToolButton { color: white; background: transparent; border: none; }\n"
                          "QDialog#%1 QPushButton { background-color: #27374D; border: 1px solid #3C5373; color: white; "
                          "min-height: 24px; padding: 0 12px; }\n"
                          "%2 { background-color: #2468C8; }\n"
                          "QLabel#label_Icon { image: url(:/Resources/Normal/GapDetection/Detection.svg); }\n"
                          "QLabel#label_Icon[mode=\"Detecting\"] { image: url(:/Resources/Normal/GapDetection/Detected.svg); }\n"
                          "QLabel#label_Icon[mode=\"DetectionSuccess\"] { "
                          "image: url(:/Resources/Normal/GapDetection/DetectionSuccess.svg); }\n"
                          "QLabel#label_Icon[mode=\"DetectionFailed\"] { "
                          "image: url(:/Resources/Normal/GapDetection/DetectionFailed.svg); }\n")
        .arg(dialogName, forward.join(QStringLiteral(", ")));
}

} // namespace DialogStyle
