#include "CorrectionPages.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "connection/ConnectionConverter.h"

#include <ConnectionControl/ConnectionDiagramScene.h>
#include <ScreenPrintDlg.h>
#include <VDLSCItemManager.h>

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace CorrectionPages {

float gammaFromText(const QString &text)
{
    bool ok = false;
    const float gamma = text.trimmed().toFloat(&ok);
    return ok && std::isfinite(gamma) && gamma > 0.0f ? gamma : kDefaultGamma;
}

float simulationGamma()
{
    return gammaFromText(appSettings().gammaValue);
}

QPoint startPosition(const QList<QRect> &screenGeometries)
{
    return screenGeometries.size() >= 2 ? screenGeometries.last().topLeft() : QPoint(0, 0);
}

QPoint desktopStartPosition()
{
    QList<QRect> geometries;
    for (const QScreen *screen : QGuiApplication::screens())
        geometries.append(screen->geometry());
    return startPosition(geometries);
}

QList<tagModule> screenPrintModules()
{
    QList<CorrectDataHelper *> helpers;
    CorrectManger::CorrectDataHelperManger::instance()->blockEntries(helpers);
    QList<tagModule> modules;
    for (const CorrectDataHelper *helper : qAsConst(helpers)) {
        tagModule module;
        module.rect = helper->convertRect();
        module.port = helper->port();
        module.index = helper->moduleIndex() + 1;
        for (auto board = helper->boards().cbegin(); board != helper->boards().cend(); ++board)
            module.pcbs.insert(board.key(), tagPCB{board->rect, board->number});
        modules.append(module);
    }
    return modules;
}

void updateScreenPrintModules(ScreenPrintDlg *panel)
{
    if (!panel)
        return;
    const QList<tagModule> modules = screenPrintModules();
    panel->setModuleInfo(modules);
    qInfo() << "moduleInfoList size = " << modules.size();
    panel->setBackupList(ConnectionDiagramScene::instance()->portBackupList());
}

void installInstructionsConnectionFiller()
{
    static const bool installed = [] {
        OperatingInstructionsDlg::setConnectionFiller([](VDLConnection *connection) {
            return sceneToConnection(ConnectionDiagramScene::instance(), connection, false,
                                     VDL::SCItem::VDLSCItemManager::getInstance(nullptr));
        });
        return true;
    }();
    Q_UNUSED(installed)
}

} // namespace CorrectionPages
