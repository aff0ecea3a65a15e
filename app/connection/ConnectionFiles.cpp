#include "ConnectionFiles.h"

#include "ConnectionConverter.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include "ConnectionDiagramScene.h"
#include "VDLConnection.h"
#include "VDLSCItemManager.h"
#include "VDL_CSVConnection.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>

namespace {

constexpr int kStatusMs = 1000;

void showExported()
{
    if (QStatusBar *bar = Core::ICore::statusBar())
        bar->showMessage(ConnectionFiles::tr("Connection relationship export successfully."), kStatusMs);
}

// The chosen path becomes the folder the next file dialog starts in.
void rememberPath(const QString &path)
{
    appSettings().lastOpenPath = path;
    saveAppSettings();
}

} // namespace

QString ConnectionFiles::fileFilter()
{
    return tr("Connection File(*.ct *.csv)");
}

bool ConnectionFiles::isCsvPath(const QString &path)
{
    return QFileInfo(path).suffix() == QLatin1String("csv");
}

void ConnectionFiles::exportConnection(QWidget *page)
{
    const QString path =
        QFileDialog::getSaveFileName(page, tr("Save File"), QStringLiteral("connectionfile.ct"), fileFilter());
    if (path.isEmpty())
        return;
    rememberPath(path);
    exportTo(path);
}

void ConnectionFiles::importConnection(QWidget *page)
{
    const QString path = QFileDialog::getOpenFileName(page, tr("Select File"), appSettings().lastOpenPath, fileFilter());
    if (path.isEmpty())
        return;
    rememberPath(path);
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (mask)
        mask->showMask();
    QString message;
    const bool imported = importFrom(path, &message);
    if (mask)
        mask->hideMask(imported, message);
}

bool ConnectionFiles::exportTo(const QString &path)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    bool written = false;
    if (isCsvPath(path)) {
        // A failed CSV write is reported rather than replaced by the JSON form under a ".csv" name,
        // which the import would then refuse.
        written = scene->connectionSaveAsCSV(path);
    } else {
        VDLConnection connection;
        if (!sceneToConnection(scene, &connection, false, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)))
            return false; // the user declined an overloaded port
        written = connection.saveJsonAs(path, 0);
    }
    if (written)
        showExported();
    else
        Core::ICore::showResultMessage(0, kStatusMs);
    return written;
}

bool ConnectionFiles::importFrom(const QString &path, QString *message)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    const QString imported = tr("Connection relationship import successfully.");
    if (isCsvPath(path)) {
        VDL_CSVConnection reader;
        if (!reader.ReadCSVContent(path.toStdString())) {
            qWarning().noquote() << "connection file" << path << "refused:" << reader.errorString();
            *message = tr("Invalid csv file.");
            return false;
        }
        QJsonObject info;
        QMap<int, QJsonArray> chains;
        reader.getCSVConnectionModuleBaseInfo_Json(info);
        reader.getCSVContentList_Json(chains);
        const bool built = scene->creatConnectionByCSVFile(info, chains);
        *message = built ? imported : QString();
        return built;
    }

    VDLConnection connection;
    connection.resetJsonData();
    if (!connection.readJsonFromFile(path, 0)) {
        qWarning().noquote() << "connection file refused:" << connection.lastError();
        *message = tr("Invalid json file.");
        return false;
    }
    connection.calculateBaseInfo();
    connection.checkPortLoadArea(connection.portList());
    connectionToScene(scene, &connection);
    *message = imported;
    return true;
}
