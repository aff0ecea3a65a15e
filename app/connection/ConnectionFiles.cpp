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

ConnectionFiles::Result ConnectionFiles::writeFile(const QString &path)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    if (isCsvPath(path)) {
        // A failed CSV write is reported rather than replaced by the JSON form under a ".csv" name,
        // which the import would then refuse.
        return scene->connectionSaveAsCSV(path) ? Result::Done : Result::NotWritten;
    }
    VDLConnection connection;
    if (!sceneToConnection(scene, &connection, false, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)))
        return Result::Declined;
    return connection.saveJsonAs(path, 0) ? Result::Done : Result::NotWritten;
}

ConnectionFiles::Result ConnectionFiles::readFile(const QString &path)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    if (isCsvPath(path)) {
        VDL_CSVConnection reader;
        if (!reader.ReadCSVContent(path.toStdString())) {
            qWarning().noquote() << "connection file" << path << "refused:" << reader.errorString();
            return Result::InvalidCsv;
        }
        QJsonObject info;
        QMap<int, QJsonArray> chains;
        reader.getCSVConnectionModuleBaseInfo_Json(info);
        reader.getCSVContentList_Json(chains);
        return scene->creatConnectionByCSVFile(info, chains) ? Result::Done : Result::NotBuilt;
    }

    VDLConnection connection;
    connection.resetJsonData();
    if (!connection.readJsonFromFile(path, 0)) {
        qWarning().noquote() << "connection file refused:" << connection.lastError();
        return Result::InvalidJson;
    }
    connection.calculateBaseInfo();
    connection.checkPortLoadArea(connection.portList());
    return connectionToScene(scene, &connection) ? Result::Done : Result::NotBuilt;
}

bool ConnectionFiles::exportTo(const QString &path)
{
    const Result result = writeFile(path);
    if (result == Result::Declined)
        return false;
    if (result == Result::Done)
        showExported();
    else
        Core::ICore::showResultMessage(0, kStatusMs);
    return result == Result::Done;
}

bool ConnectionFiles::importFrom(const QString &path, QString *message)
{
    switch (readFile(path)) {
    case Result::Done:
        *message = tr("Connection relationship import successfully.");
        return true;
    case Result::InvalidCsv:
        *message = tr("Invalid csv file.");
        return false;
    case Result::InvalidJson:
        *message = tr("Invalid json file.");
        return false;
    default:
        message->clear();
        return false;
    }
}
