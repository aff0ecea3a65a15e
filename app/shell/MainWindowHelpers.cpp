/*
 * Free functions that support the main window: finding translation and manual files, encoding a
 * time stamp, sorting card classes, waiting for a device, asking a question and handling widgets
 * in layouts and styles. They keep no state between calls, so they can be called in any order. The
 * file functions share one program name as prefix, and languageEntries checks its findings against
 * translationFileName. The waiting and asking functions run the event loop, so other handlers may
 * run before they return.
 */
#include "MainWindowHelpers.h"

#include "FramlessDialog.h"

#include <VDLUIHelper.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <QThread>

namespace MainWindowHelpers {

namespace {

// Must stay free of underscores: languageEntries takes the first one in a file name as the start
// of the locale.
const QString kProgramName = QStringLiteral("VeltraQorin V2");

// Country names the menu shows in the script of the language.
const QList<QPair<QString, QString>> kCountryNames = {
    {QStringLiteral("Taiwan"), QStringLiteral("繁體中文")},
    {QStringLiteral("China"), QStringLiteral("简体中文")},
};

// One byte holds two decimal digits, so the value must be 0 to 99; 59 becomes 0x59.
quint8 bcdByte(int value)
{
    return quint8(VDLUIHelper::decimalToBCD(value) & 0xff);
}

} // namespace

QString translationFileName(const QString &locale)
{
    return kProgramName + QLatin1Char('_') + locale + QStringLiteral(".qm");
}

QList<LanguageEntry> languageEntries(const QString &folder)
{
    QList<LanguageEntry> entries;
    const QDir dir(folder);
    const QStringList files = dir.entryList({kProgramName + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const int first = file.indexOf(QLatin1Char('_'));
        const int last = file.lastIndexOf(QLatin1Char('.'));
        if (first < 0 || last <= first)
            continue;
        // For "VeltraQorin V2_zh_CN.qm" the underscore is at 14 and the dot at 20, so five
        // characters from 15 on give "zh_CN". Searching for the first underscore keeps the one
        // inside the locale.
        const QString locale = file.mid(first + 1, last - first - 1);
        // The pattern also matches longer prefixes: "VeltraQorin V2 old_de.qm" yields "de" and is
        // skipped unless "VeltraQorin V2_de.qm" exists.
        if (!dir.exists(translationFileName(locale)))
            continue;
        const QLocale named(locale);
        QString text = QStringLiteral("%1 (%2)").arg(QLocale::languageToString(named.language()),
                                                     QLocale::countryToString(named.country()));
        // Turns "Chinese (China)" into "Chinese (简体中文)"; other countries keep their English names.
        for (const auto &country : kCountryNames)
            text.replace(country.first, country.second);
        entries.append({text, locale});
    }
    return entries;
}

// Matches the whole string, so "en_US" gets no manual. Whether the file exists is left to the
// caller.
QString manualFileName(const QString &language)
{
    if (language == QLatin1String("en"))
        return kProgramName + QStringLiteral("_Manual_en.pdf");
    if (language == QLatin1String("zh_CN") || language == QLatin1String("zh_TW"))
        return kProgramName + QStringLiteral("_Manual.pdf");
    return QString();
}

QByteArray bcdTimeStamp(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    // The year needs two bytes: 2031 becomes 0x2031 and is stored as 0x31, 0x20.
    const quint32 year = VDLUIHelper::decimalToBCD(date.year());
    QByteArray stamp;
    stamp.append(char(year & 0xff));
    stamp.append(char((year >> 8) & 0xff));
    for (const int field : {date.month(), date.day(), date.dayOfWeek(), clock.hour(), clock.minute(), clock.second()})
        stamp.append(char(bcdByte(field)));
    return stamp;
}

int userModeStackPage(int senderCardClass)
{
    switch (senderCardClass) {
    case 2:
    case 4:
    case 8:
        return 1;
    case 16:
        return 2;
    default:
        return 0;
    }
}

bool isNetworkAttached(int senderCardClass)
{
    return senderCardClass == 16 || senderCardClass == 9;
}

// Asks before pausing, so a ready device costs no delay. The defaults give up after about 150 x 20
// ms = 3 seconds, plus the time spent in canExit and event handlers.
bool waitForDeviceExit(const std::function<quint16()> &canExit, int rounds, int intervalMs)
{
    for (int round = 0; round < rounds; ++round) {
        if (canExit() != 0)
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(ulong(intervalMs));
    }
    return false;
}

bool askYesNo(QWidget *parent, const QString &title, const QString &text, Ask kind)
{
    const bool information = kind == Ask::FramelessInformation;
    // On the heap: when the parent goes while the question is up, it takes the box with it and the
    // answer is No.
    const QPointer<QMessageBox> box = new QMessageBox(information ? QMessageBox::Information : QMessageBox::Question,
                                                      title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::Yes);
    if (information) {
        // Set before exec, because changing window flags hides a widget already shown.
        box->setWindowFlag(Qt::FramelessWindowHint, true);
        FramlessDialog::outline(box);
    }
    const bool yes = box->exec() == QMessageBox::Yes;
    // If the parent has already deleted the box, the QPointer is null and this does nothing.
    delete box;
    return yes;
}

// The dialog owns both buttons; the caller gets them by reference and connects their clicks, as
// none are connected here.
void addOkCancelRow(QWidget *dialog, QBoxLayout *layout, QPushButton *&ok, const QString &okText, QPushButton *&cancel,
                    const QString &cancelText)
{
    auto *buttons = new QHBoxLayout;
    ok = new QPushButton(okText, dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    cancel = new QPushButton(cancelText, dialog);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void takeOutOfLayouts(QWidget *widget)
{
    // A parent's own layout is one of its children too.
    if (QWidget *holder = widget->parentWidget()) {
        // The search is recursive, so nested layouts are covered; removeWidget does nothing in a
        // layout that lacks the widget. The widget keeps its parent.
        for (QLayout *layout : holder->findChildren<QLayout *>())
            layout->removeWidget(widget);
    }
}

void repolish(QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_WState_Polished))
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    // Requests a repaint, so the new style shows even if polishing itself triggers none.
    widget->update();
}

} // namespace MainWindowHelpers
