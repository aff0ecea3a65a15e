/*
 * Maps the fixed page names to the widgets of the main window. The kPages table gives the order
 * that mainWindowPages returns, while createPage picks the widget class by comparing names and
 * uses the table only as a fallback, for a NotBuiltPage with the entry's title. A new page
 * therefore needs a table entry to be listed and a branch in createPage to get its own widget.
 */
#include "ShellPages.h"

#include "calibration/page/MCCorrect_new.h"
#include "cards/MCParaEngine.h"
#include "cards/MCReceiveCard.h"
#include "cards/MCSenderCard.h"
#include "connection/MCConnection.h"
#include "gap/mcgap_new.h"
#include "monitor/colour/MCColorCtrl.h"
#include "monitor/monitoring/MCMonitorPage.h"
#include "screen/page/MCScreen.h"
#include "screen/usermode/pageUsermode.h"
#include "upgrade/page/MCUpgrade.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace ShellPages {

namespace {

// The title is untranslated source text: QT_TRANSLATE_NOOP only marks it, and createPage
// translates it when it builds the placeholder. The context "NotBuiltPage" must be the same in
// both places, or the translation is not found.
struct PageLine
{
    const char *name;
    const char *title;
};

// Registration order, with the title a page that is not built yet shows.
const PageLine kPages[] = {
    {kScreen, QT_TRANSLATE_NOOP("NotBuiltPage", "Screen")},
    {kConnection, QT_TRANSLATE_NOOP("NotBuiltPage", "Connection")},
    {kSenderCard, QT_TRANSLATE_NOOP("NotBuiltPage", "Sender card")},
    {kReceiveCard, QT_TRANSLATE_NOOP("NotBuiltPage", "Receiving card")},
    {kCorrect, QT_TRANSLATE_NOOP("NotBuiltPage", "Calibration")},
    {kGap, QT_TRANSLATE_NOOP("NotBuiltPage", "Gap correction")},
    {kUpgrade, QT_TRANSLATE_NOOP("NotBuiltPage", "Upgrade")},
    {kUsermode, QT_TRANSLATE_NOOP("NotBuiltPage", "User mode")},
    {kColorCtrl, QT_TRANSLATE_NOOP("NotBuiltPage", "Colour control")},
    {kParaEngine, QT_TRANSLATE_NOOP("NotBuiltPage", "Parameter engine")},
    {kMonitor, QT_TRANSLATE_NOOP("NotBuiltPage", "Monitoring")},
};

} // namespace

const QList<QByteArray> &mainWindowPages()
{
    // Filled once, on the first call; being static, the list outlives the call, so the returned
    // reference stays valid.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> list;
        for (const PageLine &line : kPages)
            list.append(QByteArray(line.name));
        return list;
    }();
    return names;
}

AbstractWidget *createPage(const QByteArray &name, QWidget *parent)
{
    // QByteArray compares the characters with the constant, not the pointers, so the name may come
    // from any source.
    if (name == kScreen)
        return new MCScreen(parent);
    if (name == kReceiveCard)
        return new MCReceiveCard(parent);
    if (name == kSenderCard)
        return new MCSenderCard(parent);
    if (name == kConnection)
        return new MCConnection(parent);
    if (name == kCorrect)
        return new MCCorrect_new(parent);
    if (name == kColorCtrl)
        return new MCColorCtrl(parent);
    if (name == kMonitor)
        return new MCMonitorPage(parent);
    if (name == kUpgrade)
        return new MCUpgrade(parent);
    if (name == kGap)
        return new mcgap_new(parent);
    if (name == kParaEngine)
        return new MCParaEngine(parent);
    if (name == kUsermode)
        return new pageUsermode(parent);
    // A name in the table that matched no branch above gets a placeholder; a name that is in
    // neither falls through to null, which the caller must expect.
    for (const PageLine &line : kPages) {
        if (name == line.name)
            return new NotBuiltPage(name, QCoreApplication::translate("NotBuiltPage", line.title), parent);
    }
    return nullptr;
}

} // namespace ShellPages

NotBuiltPage::NotBuiltPage(const QByteArray &pageName, const QString &title, QWidget *parent)
    : AbstractWidget(parent)
    , m_pageName(pageName)
{
    setObjectName(QString::fromLatin1(pageName));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("%1: this page is not built yet.").arg(title), this);
    label->setObjectName(QStringLiteral("labelNotBuilt"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
}
