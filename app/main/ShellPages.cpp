/*
 * Ties page names to the widgets that show them. One function lists the names in a fixed order,
 * the other makes the widget for a name, comparing text, not addresses. A name added to the list
 * also needs its branch in the factory, or asking for it yields null.
 */
#include "shell/ShellPages.h"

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

namespace ShellPages {

namespace {

// Registration order.
const char *const kPages[] = {kScreen, kConnection, kSenderCard, kReceiveCard, kCorrect, kGap,
                              kUpgrade, kUsermode, kColorCtrl, kParaEngine, kMonitor};

} // namespace

const QList<QByteArray> &mainWindowPages()
{
    // Built at the first call and kept for the rest of the process, so the returned reference
    // stays valid.
    static const QList<QByteArray> names = [] {
        QList<QByteArray> list;
        for (const char *name : kPages)
            list.append(QByteArray(name));
        return list;
    }();
    return names;
}

// No page is kept here: asking twice for one name makes two widgets.
AbstractWidget *createPage(const QByteArray &name, QWidget *parent)
{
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
    // A name with no branch above ends here, so callers must check for null.
    return nullptr;
}

} // namespace ShellPages
