#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QBoxLayout;
class QPushButton;
class QWidget;

// Rules of the main window that need no window: the language entries, the clock stamp a card of
// class 5 gets, the user-mode page for a card class, the shut-down wait and the yes/no question.
namespace MainWindowHelpers {

// One entry of the language menu.
struct LanguageEntry
{
    QString text;    // "Chinese (简体中文)"
    QString locale;  // "zh_CN"
};

// "VeltraQorin V2_<locale>.qm" in `folder`, for every translation file of the program there, in
// file-name order.
QList<LanguageEntry> languageEntries(const QString &folder);
QString translationFileName(const QString &locale);
// The manual for the language, empty when the language has none.
QString manualFileName(const QString &language);

// The 8 packed-BCD bytes of a local time: year (low byte first), month, day, day of week
// (1 Monday .. 7 Sunday), hour, minute, second.
QByteArray bcdTimeStamp(const QDateTime &time);

// The stack page of the user-mode page for a connected card: 1 for classes 2, 4 and 8 (HDMI),
// 2 for class 16 (picture-in-picture), 0 (picture) otherwise.
int userModeStackPage(int senderCardClass);

// Classes 9 and 16: cards on the network, reached over the message bus.
bool isNetworkAttached(int senderCardClass);

// Asks canExit until it answers non-zero, at most `rounds` times, handling events and pausing
// `intervalMs` between two questions. True when the answer came.
bool waitForDeviceExit(const std::function<quint16()> &canExit, int rounds = 150, int intervalMs = 20);

// A modal yes/no question, Yes the default; true for Yes. The shell's notices are frameless
// information boxes, a confirmation of the user's own edit a plain question.
enum class Ask { FramelessInformation, Question };
bool askYesNo(QWidget *parent, const QString &title, const QString &text, Ask kind);

// Adds the OK ... Cancel row of the card dialogs to `layout`, buttons named btnOK and btnCancel.
void addOkCancelRow(QWidget *dialog, QBoxLayout *layout, QPushButton *&ok, const QString &okText, QPushButton *&cancel,
                    const QString &cancelText);

// Takes a lent widget out of every layout of its parent, so that it is never in two layouts at once.
void takeOutOfLayouts(QWidget *widget);

// Styles the widget again after a property its style rules select on changed. A widget not styled
// yet takes the property into account when it is first styled: styling it now as well would style
// it twice on the way to its first paint.
void repolish(QWidget *widget);

} // namespace MainWindowHelpers
