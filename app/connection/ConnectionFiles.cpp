#include "ConnectionFiles.h"

#include "ConnectionConverter.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/manager/WiringChange.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include "ConnectionDiagramScene.h"
#include "ModuleItem.h"
#include "PortByte.h"
#include "VDLConnection.h"
#include "VDLSCItemManager.h"
#include "VDL_CSVConnection.h"
#include "WholeFile.h"

#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QStatusBar>
#include <QTemporaryFile>

namespace {

constexpr int kStatusMs = 1000;

void warnRefused(const QString &path, const QString &why)
{
    qWarning().noquote() << "connection file" << path << "refused:" << why;
}

QString cabinetBeyond(const QRectF &rect)
{
    return QStringLiteral("a cabinet at %1, %2 of %3 x %4 pixels, beyond what a wiring holds")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

// The CSV reader sizes the grid by the first cabinet of the file, and the diagram writes its chains
// in its own order: a diagram taken in from a file can come out as one its own import refuses. The
// file is written aside and read back by the import's reader, and replaces the chosen file only then.
bool writeCsvThatReads(ConnectionDiagramScene *scene, const QString &path)
{
    QTemporaryFile aside(path + QStringLiteral(".XXXXXX"));
    if (!aside.open())
        return false;
    aside.close();
    if (!scene->connectionSaveAsCSV(aside.fileName()))
        return false;
    VDL_CSVConnection reader;
    if (!reader.ReadCSVContent(aside.fileName().toStdString())) {
        warnRefused(path, QStringLiteral("not written: ") + reader.errorString());
        return false;
    }
    QFile written(aside.fileName());
    return written.open(QIODevice::ReadOnly) && WholeFile(path).write(written.readAll());
}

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

bool ConnectionFiles::importConnection(QWidget *page, const std::function<bool()> &chosen, const CardOf &card)
{
    const QString path = QFileDialog::getOpenFileName(page, tr("Select File"), appSettings().lastOpenPath, fileFilter());
    if (path.isEmpty())
        return false;
    rememberPath(path);
    if (chosen && !chosen())
        return false;
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (mask)
        mask->showMask();
    QString message;
    const bool imported = importFrom(path, &message, card);
    if (mask)
        mask->hideMask(imported, message);
    return imported;
}

ConnectionFiles::Result ConnectionFiles::writeFile(const QString &path)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    // A file of cabinets beyond what a wiring holds would be refused by its own import: it is not
    // written.
    const QMap<ushort, QList<ModuleItem *>> chains = scene->GetAllConnectModuleItem();
    for (const QList<ModuleItem *> &chain : chains) {
        for (const ModuleItem *item : chain) {
            if (const QRectF rect = item->rect(); !cabinetFitsWiring(rect)) {
                warnRefused(path, QStringLiteral("not written: ") + cabinetBeyond(rect));
                return Result::NotWritten;
            }
        }
    }
    if (isCsvPath(path)) {
        // A failed CSV write is reported rather than replaced by the JSON form under a ".csv" name,
        // which the import would then refuse.
        return writeCsvThatReads(scene, path) ? Result::Done : Result::NotWritten;
    }
    VDLConnection connection;
    if (!sceneToConnection(scene, &connection, false, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)))
        return Result::Declined;
    return connection.saveJsonAs(path, 0) ? Result::Done : Result::NotWritten;
}

ConnectionFiles::Result ConnectionFiles::built(VDLConnection *wiring, const std::function<bool()> &build,
                                                const CardOf &card)
{
    // Calibration data the file's wiring would drop are asked about first, and go only once the
    // diagram was built from it. The question lets cards come and go: when the card asked about
    // went, or the page turned to another card, the file is not built and nothing is dropped.
    bool agreed = false;
    bool changed = false;
    if (CorrectManger::confirmWiringChange(
            card, wiring,
            [&agreed, &build] {
                agreed = true;
                return build();
            },
            &changed))
        return Result::Done;
    return changed ? Result::CardChanged : agreed ? Result::NotBuilt : Result::Declined;
}

ConnectionFiles::Result ConnectionFiles::readFile(const QString &path, const CardOf &card)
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
        // The file's cabinets and chains go to the wiring by the rule a card's wiring is read by
        // (sides and places a wiring holds, chains it numbers): a file beyond it is refused whole,
        // not cut, whatever the order of its lines.
        VDLConnection wiring = csvWiring(info, chains);
        if (const QString why = wiringRefusal(wiring); !why.isEmpty()) {
            warnRefused(path, why);
            return Result::InvalidCsv;
        }
        return built(&wiring, [&] { return scene->creatConnectionByCSVFile(info, chains); }, card);
    }

    VDLConnection connection;
    connection.resetJsonData();
    if (!connection.readJsonFromFile(path, 0)) {
        qWarning().noquote() << "connection file refused:" << connection.lastError();
        return Result::InvalidJson;
    }
    // The same cabinets as a CSV file takes, by the rule a card's wiring is read by.
    if (const QString why = wiringRefusal(connection); !why.isEmpty()) {
        warnRefused(path, why);
        return Result::InvalidJson;
    }
    connection.calculateBaseInfo();
    connection.checkPortLoadArea(connection.portList());
    return built(&connection, [&] { return connectionToScene(scene, &connection); }, card);
}

VDLConnection ConnectionFiles::csvWiring(const QJsonObject &info, const QMap<int, QJsonArray> &chains)
{
    // As the diagram builds it: each cabinet on the port and sub-port it names, placed on the
    // screen as the file says, in chain order.
    // A number of the file that does not fit its field counts as 0: the layout then matches no
    // calibration layout, so the question is asked, and nothing overflows.
    const auto number = [](const QJsonObject &object, const char *key) { return object.value(QLatin1String(key)).toDouble(); };
    const auto whole = [&number](const QJsonObject &object, const char *key, double top) {
        const double value = number(object, key);
        return value >= -top && value <= top ? int(value) : 0;
    };
    VDLConnection wiring;
    wiring.resetJsonData();
    wiring.setRow(whole(info, "row", VDLConnection::kMaxGridCells));
    wiring.setCol(whole(info, "col", VDLConnection::kMaxGridCells));
    wiring.setModuleWidth(qint16(whole(info, "width", 32767)));
    wiring.setModuleHeight(qint16(whole(info, "height", 32767)));
    QMap<int, QList<QRectF>> cabinets;
    for (const QJsonArray &chain : chains) {
        for (const QJsonValue &value : chain) {
            const QJsonObject cabinet = value.toObject();
            const int byte = PortByte::make(whole(cabinet, "portIndex", 32767), whole(cabinet, "subportIndex", 32767));
            cabinets[byte].append(QRectF(number(cabinet, "xInScreen"), number(cabinet, "yInScreen"),
                                         number(cabinet, "width"), number(cabinet, "height")));
        }
    }
    for (auto chain = cabinets.cbegin(); chain != cabinets.cend(); ++chain) {
        QRectF area;
        for (const QRectF &rect : chain.value())
            area = area.united(rect);
        VDLSPort port(quint8(chain.key()), area);
        for (int i = 0; i < chain.value().size(); ++i)
            port.addModule(VDLSModule(short(i), chain.value().at(i).translated(-area.topLeft())));
        wiring.addPort(port);
    }
    return wiring;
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

QString ConnectionFiles::cardChangedText()
{
    return tr("The sender card changed meanwhile: the file was not imported.");
}

bool ConnectionFiles::importFrom(const QString &path, QString *message, const CardOf &card)
{
    switch (readFile(path, card)) {
    case Result::Done:
        *message = tr("Connection relationship import successfully.");
        return true;
    case Result::CardChanged:
        *message = cardChangedText();
        return false;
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
