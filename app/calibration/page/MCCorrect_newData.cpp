// The calibration page's data workflow: import of a whole-screen file, of per-module files or of
// default data, send, cure, reload, erase and export of the wall's coefficients, and the slots
// through which the calibration manager's per-module operations report back.
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/SettingsFile.h"
#include "calibration/bindata/CBinPixelData.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CardCommands.h"
#include "calibration/shared/CorrectionPages.h"
#include "shell/LocalWait.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"

#include <cuswidget/MCCusSwitchButton.h>

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

namespace {

constexpr quint8 kAll = 255;
constexpr int kParamSaveTimeoutMs = 2000;
constexpr int kDataCommandTimeoutMs = 10000;
constexpr int kCureCloseMs = 2000;
constexpr int kReloadCloseMs = 2000;
constexpr int kEraseCloseMs = 3000;
constexpr int kTipSuccess = 0;
constexpr int kTipFailure = 1;
// OK, Cancel and the close button.
constexpr int kOkCancelClose = 7;
constexpr int kAllLayersDefault = 5;

// Milliseconds under a key of the settings file; 0 when it is missing.
int settingsWait(const char *key)
{
    const SettingsFile settings;
    return qMax(0, settings.value(QLatin1String(key), 0).toInt());
}

// One calibration-data command to every receiving card of the card under a busy window, and its
// tip; nothing goes out when the card is not in use.
bool runCardCommand(QWidget *page, const QUuid &card, const QString &busyText, int closeMs,
                    MCCorrect_new::CardCommand command, const QString &done, const QString &failed)
{
    const bool ok = CorrectionPages::runWithBusyWindow(page, busyText, closeMs, [&card, command] {
                        const CardCommands onCard(card);
                        return onCard.run([&onCard, command] {
                            return (onCard.card().*command)(kAll, kAll, true, kDataCommandTimeoutMs);
                        });
                    }) == DAPI::ER_Success;
    CorrectionPages::showResultTip(page, ok, done, failed);
    return ok;
}

} // namespace

// ---- import -------------------------------------------------------------------------------------

void MCCorrect_new::on_btnImport_3_clicked()
{
    // A page that shows no card imports into no card's cabinets: not those of a card that came
    // into use before the page heard of it, nor with register bytes for that card.
    if (m_shownCard.refusesAction())
        return;
    // The whole-screen file replaces every cabinet's data as the import menu does: work not
    // exported is offered first, and the question closed imports nothing.
    if (!offerUnexportedData())
        return;
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    mask->showMask();
    const QString failed = tr("Import Fail!");
    if (!m_binPixelData) {
        mask->hideMask(false, failed);
        return;
    }
    // The file is chosen for the wall shown now: its cabinets and receiving cards take it, or none.
    const CardHandle card = pageCardHandle();
    const QString filters = QStringLiteral("%1;;%2").arg(QObject::tr("Correction File(*.bin)"),
                                                         QObject::tr("Picture Correction File(*.png *.jpg *.bmp)"));
    const QString file =
        CorrectDataHelper::askFile(false, QApplication::translate("QApplication", "Open Correction File"), filters).path;
    if (file.isEmpty()) {
        mask->hideMask(false, failed);
        return;
    }
    // The page came to show another card while the file was chosen: its cabinets are not the wall
    // the file was chosen for.
    if (pageCard() != card.id()) {
        mask->hideMask(false, failed);
        ProgressMessageWnd::showTip(this, CorrectDataHelperManger::otherWallRefusal(card), kTipFailure);
        return;
    }
    // The reader sends the file's register bytes: to this card, also when the page showed another
    // card and this one again while the file was chosen (showing a card points the reader at it).
    m_binPixelData->setCard(card.id());
    // The import empties the work folder first: a file in it would be gone before it was read.
    if (CorrectDataHelperManger::isInCorrectDataFolder(file)) {
        mask->hideMask(false, failed);
        ProgressMessageWnd::showTip(this, CorrectDataHelperManger::correctDataFolderRefusal(), kTipFailure);
        return;
    }
    rememberLastPath(file);

    const QString folder = CorrectDataHelperManger::correctDataFolder();
    removeDirectoryTree(folder);
    QDir().mkpath(folder);
    CorrectDataHelperManger *manager = document();
    // Each cabinet takes the part of the file at its own place on the screen, every layer of it: a
    // wall that leaves a place empty numbers its cabinets past it, and each type sends its own layer.
    QMap<int, QRect> regions;
    for (const PortBlock &block : manager->blocks()) {
        if (block.helper)
            regions.insert(block.index, block.rect.toRect());
    }
    const QSize screen(m_cols * m_moduleWidth, m_rows * m_moduleHeight);
    QSize fileScreen;
    // The file's registers go to the cards only once the cabinets have taken its split.
    m_binPixelData->holdRegisters(true);
    const bool split = m_binPixelData->RegionExport(file, screen, regions, folder, &fileScreen);
    m_binPixelData->holdRegisters(false);
    // A file that cannot be split must not let the files of an older import pass for it, nor a file
    // of another screen put its parts into cabinets where they do not lie: no cabinet changes.
    if (!split) {
        qWarning() << "ImportALL: cannot split" << file << "of" << fileScreen << "for a screen of" << screen;
        mask->hideMask(false, failed);
        const QString name = QFileInfo(file).fileName();
        const QString why =
            fileScreen.isValid() && fileScreen != screen
                ? tr("%1 is a screen of %2 x %3, the wall's screen is %4 x %5: nothing was imported.")
                      .arg(name)
                      .arg(fileScreen.width())
                      .arg(fileScreen.height())
                      .arg(screen.width())
                      .arg(screen.height())
                : tr("%1: not a readable correction file, or it cannot be cut into cabinets of %2 x %3.")
                      .arg(name)
                      .arg(m_moduleWidth)
                      .arg(m_moduleHeight);
        ProgressMessageWnd::showRefusal(this, why);
        return;
    }
    // A cabinet whose file was not written would be imported from nothing.
    const QString notWritten = m_binPixelData->blockFilesFailure();
    if (!notWritten.isEmpty()) {
        mask->hideMask(false, failed);
        ProgressMessageWnd::showRefusal(this, notWritten);
        return;
    }

    // The parts are named by their cabinets' numbers.
    QString message;
    const int result = manager->importCorrectFiles(message, folder);
    if (result <= 0 || !message.isEmpty()) {
        mask->hideMask(false, failed);
        // The refusal names every file with its reason: it stays until the user closes it.
        if (!message.isEmpty())
            ProgressMessageWnd::showRefusal(this, message);
        return;
    }
    manager->setRegisterValues(m_binPixelData->registerValues());
    // The file's register bytes are the work of the cabinets' card: no other card takes them, also
    // while the page still shows another card than the one in use.
    m_binPixelData->setWorkOwner(manager->dataOwner());
    m_binPixelData->sendHeldRegisters();
    m_binPixelData->setWorkOwner(QUuid());
    // The cabinets took the file: the import succeeded, whether or not a simulation can be built of
    // them (a wall that leaves a place of its grid empty gives none).
    if (!prepareCoeffSimulation())
        qWarning() << "ImportALL: imported" << result << "cabinets; no simulation of the screen";
    mask->hideMask(true, tr("Import Sucess!"));
}

QAction *MCCorrect_new::chosenImportAction() const
{
    // The action that was triggered; when none was (a direct call), the one made active.
    for (QAction *action : {qobject_cast<QAction *>(sender()), m_importMenu->activeAction()}) {
        if (action == m_actionCorrectData || action == m_actionDefaultData)
            return action;
    }
    return nullptr;
}

void MCCorrect_new::on_btnImport_clicked()
{
    importWith(chosenImportAction());
}

void MCCorrect_new::importWith(QAction *action)
{
    // As the whole-screen import: a page that shows no card imports for none.
    if (m_shownCard.refusesAction())
        return;
    // The question closed, or an export asked for that was not made, imports nothing.
    if ((action == m_actionCorrectData || action == m_actionDefaultData) && !offerUnexportedData())
        return;
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    mask->showMask();
    const QString failed = tr("Import Fail!");
    CorrectDataHelperManger *manager = document();
    QString message;
    int result = 0;
    if (action == m_actionCorrectData) {
        result = manager->importCorrectFilesByRules(message, false);
    } else if (action == m_actionDefaultData) {
        const quint8 layers = currentCorrectType() == CorrectType_ALL ? kAllLayersDefault : 1;
        // A file for each cabinet there is: a wall that leaves a place of its grid empty has fewer.
        manager->writeDefaultCorrectFiles(QSize(m_moduleWidth, m_moduleHeight), quint16(manager->blocks().size()),
                                          layers);
        result = manager->importCorrectFiles(message, CorrectDataHelperManger::defaultCorrectDataFolder());
    } else {
        mask->hideMask(false, failed);
        return;
    }
    if (result <= 0 || !message.isEmpty()) {
        qWarning().noquote() << "MCCorrect_new: import:" << result << message;
        mask->hideMask(false, failed);
        // The reason, as the whole-screen import gives it: it stays until the user closes it.
        if (!message.isEmpty())
            ProgressMessageWnd::showRefusal(this, message);
        return;
    }
    // The cabinets took their files: the import succeeded, whether or not a simulation can be built
    // of them.
    if (!prepareCoeffSimulation())
        qWarning() << "Import: imported" << result << "cabinets; no simulation of the screen";
    mask->hideMask(true, tr("Import Sucess!"));
}

void MCCorrect_new::askForCorrectData()
{
    const CardHandle card = pageCardHandle();
    const int answer = CorrectionPages::askCorrectDataSource(this);
    QAction *action = nullptr;
    if (answer == CorrectionPages::FromCorrectFiles)
        action = m_actionCorrectData;
    else if (answer == CorrectionPages::FromDefaultData)
        action = m_actionDefaultData;
    else
        return;
    // The question kept the event loop running: an answer about a wall the page no longer shows
    // imports nothing into the wall shown now.
    if (pageCard() != card.id()) {
        ProgressMessageWnd::showTip(this, CorrectDataHelperManger::otherWallRefusal(card), kTipFailure);
        return;
    }
    m_importMenu->setActiveAction(action);
    importWith(action);
}

void MCCorrect_new::on_btnSimulateCoeffImage_clicked()
{
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    mask->showMask();
    const bool simulated = prepareCoeffSimulation();
    mask->hideMask(simulated, simulated ? tr("Import Sucess!") : tr("Import Fail!"));
}

// ---- send, cure, reload, erase ------------------------------------------------------------------

void MCCorrect_new::on_btnSend_clicked()
{
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    mask->show();
    ReCardFeatureList *features = ReCardFeatureList::instance();
    if (features->featureListIsValid())
        qInfo() << "MCCorrect_new::on_btnSend_clicked()" << features->sendCorrectionCoeff();
    // The send waits, and the page may show another card by its end: the data sent are this card's,
    // of the kind chosen as it started.
    const CardHandle card = pageCardHandle();
    const int kind = choicesNow().kind();
    if (document()->batchSendCorrectDataFile()) {
        mask->hide();
        if (card.connected())
            setUncured(card.id(), true, kind);
        return;
    }
    ProgressMessageWnd::showTip(this, document()->sendFailure(), kTipFailure);
    mask->hide();
}

void MCCorrect_new::rememberLastPath(const QString &file)
{
    appSettings().lastOpenPath = file;
    saveAppSettings();
}

void MCCorrect_new::on_btnSave_clicked()
{
    if (m_shownCard.refusesAction())
        return;
    cure({pageCard()}, choicesNow());
}

bool MCCorrect_new::cure(const QList<QUuid> &cards, const ActionChoices &choices)
{
    bool cured = true;
    CorrectionPages::runWithBusyWindow(this, tr("Curing..."), kCureCloseMs, [&] {
        const int paramWait = settingsWait("SaveParam/RCParam");
        const int grayWait = settingsWait("SaveParam/GaryData");
        for (const QUuid &card : cards) {
            // Each step goes to this card or nowhere: it may go during a wait.
            const CardCommands onCard(card);
            const CardHandle &target = onCard.card();
            const bool paramsSaved = onCard.run([&target] {
                return target.WriteSaveRCParam(kAll, kAll, true, kParamSaveTimeoutMs);
            }) == DAPI::ER_Success;
            // The parameter save keeps the lamp-panel records too, as "Save" of the leave question does.
            if (paramsSaved)
                setBatchUnsaved(card, false);
            bool allDone = paramsSaved;
            waitInSlices(onCard.available() ? paramWait : 0);
            if (grayFineOf(card)) {
                allDone = onCard.run([&target] {
                              return target.WriteGaryDataAutoErase(kAll, kAll, true, kParamSaveTimeoutMs);
                          }) == DAPI::ER_Success
                          && allDone;
                waitInSlices(onCard.available() ? grayWait : 0);
            }
            // The data on the cards is cured once the save took it, whatever the other two steps gave.
            const bool saved = saveMarkedData(onCard, choices.kind(), kDataCommandTimeoutMs);
            cured = cured && allDone && saved;
        }
        return 0;
    });
    CorrectionPages::showResultTip(this, cured, tr("Curing successful!"), tr("Curing failed!"));
    return cured;
}

void MCCorrect_new::on_btnReload_clicked()
{
    if (m_shownCard.refusesAction())
        return;
    const ActionChoices choices = choicesNow();
    const CardCommand reload =
        choices.lowGray ? &CardHandle::WriteLowGrayCalibrationDataReload : &CardHandle::WriteCalibrationDataReload;
    const QUuid card = pageCard();
    // Only data the cards really replaced by what they kept stops being uncured: that kind only.
    if (runCardCommand(this, card, tr("Reloading..."), kReloadCloseMs, reload, tr("Reload successful!"),
                       tr("Reload failed!")))
        setUncured(card, false, choices.kind());
}

void MCCorrect_new::on_btnErase_clicked()
{
    if (m_shownCard.refusesAction())
        return;
    m_ui->btnReload->setEnabled(false);
    // The question is about the wall shown now and the kind chosen now: the erase goes to that card
    // or to none, and erases that kind whatever a card connected meanwhile put the controls to.
    const QUuid card = pageCard();
    const ActionChoices choices = choicesNow();
    const int answer = ProgressMessageWnd::showMessage(
        this, tr("Erasing will erase all calibration data on the screen. Are you sure you want to erase it?"), QPixmap(),
        kOkCancelClose);
    const CardCommand erase =
        choices.lowGray ? &CardHandle::WriteLowGrayCalibrationDataErase : &CardHandle::WriteCalibrationDataErase;
    // A cancelled or failed erase leaves the sent data as uncured as it was.
    if (answer == 1
        && runCardCommand(this, card, tr("Erasing..."), kEraseCloseMs, erase, tr("Erase successful!"),
                          tr("Erase failed!")))
        setUncured(card, false, choices.kind());
    m_ui->btnReload->setEnabled(true);
}

// ---- export -------------------------------------------------------------------------------------

void MCCorrect_new::on_btnExport_clicked()
{
    exportData();
}

int MCCorrect_new::exportData()
{
    return CorrectionPages::exportCorrectData(*document(), this, tr("Export successful!"));
}

void MCCorrect_new::on_btnExport_2_clicked()
{
    if (!m_binPixelData)
        return;
    QPointer<ProgressMessageWnd> busy = ProgressMessageWnd::createBusy(this, tr("Exporting..."));
    busy->show();
    const auto finish = [&busy](QWidget *parent, const QString &tip, int kind) {
        delete busy;
        if (!tip.isEmpty())
            ProgressMessageWnd::showTip(parent, tip, kind);
    };
    const CardHandle card = pageCardHandle();
    m_binPixelData->setCard(card.id());
    const QString filter = QObject::tr("Correction File(*.bin)");
    const QString file =
        CorrectDataHelper::askFile(true, QApplication::translate("QApplication", "Save File"), filter).path;
    if (file.isEmpty()) {
        finish(this, QString(), kTipFailure);
        return;
    }
    // The file dialog kept the event loop running: the screen the data are laid out by is that of
    // the card the export began on.
    if (!stillShows(card)) {
        finish(this, QString(), kTipFailure);
        return;
    }
    // The next import, export or simulation empties the work folder.
    if (CorrectDataHelperManger::isInCorrectDataFolder(file)) {
        finish(this, CorrectDataHelperManger::correctDataFolderRefusal(), kTipFailure);
        return;
    }
    rememberLastPath(file);

    QString message;
    QByteArray scratch;
    switch (CorrectionPages::assembleScreenFile(*document(), *m_binPixelData, m_rows, m_cols, QSize(m_moduleWidth, m_moduleHeight),
                                                scratch, file, message)) {
    case CorrectionPages::ScreenAssembly::Assembled: {
        // The per-module files went to the work folder only; the whole screen reached the user's
        // file, in the layers the type assembles: cabinets of more layers are not exported yet.
        const qint64 screenLayer = qint64(m_moduleWidth) * m_cols * m_moduleHeight * m_rows * CBinPixelData::kRecordSize;
        const int layers = screenLayer > 0 ? int(scratch.size() / screenLayer) : 0;
        if (document()->markCorrectDataExported(layers))
            finish(this, tr("Export successful!"), kTipSuccess);
        else
            finish(this, tr("The file holds only the layer being edited: the cabinets' other layers are not exported."),
                   kTipFailure);
        break;
    }
    case CorrectionPages::ScreenAssembly::NothingExported:
        finish(this, message, kTipFailure);
        break;
    case CorrectionPages::ScreenAssembly::NotAScreen:
        finish(this, message.isEmpty() ? tr("Export failed!") : tr("Export failed!") + QLatin1Char('\n') + message,
               kTipFailure);
        break;
    }
}

void MCCorrect_new::removeDirectoryTree(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink()) {
        qInfo().noquote() << QStringLiteral("目录") + folder + QStringLiteral("不存在。");
        return;
    }
    // A link goes as a link: what it points at is not this folder's to delete.
    if (info.isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
    qInfo().noquote() << QStringLiteral("目录") + folder + QStringLiteral("及其目录下的文件已成功删除。");
}

// ---- the manager's per-module reports -----------------------------------------------------------

void MCCorrect_new::singleDeleteCorrectFile(int moduleindex, bool updtaPrefix)
{
    setModuleItemText(moduleindex, moduleNumberText(moduleindex), updtaPrefix);
}

void MCCorrect_new::singleEraseCorrectData(int moduleindex, bool ok)
{
    setModuleItemText(moduleindex, moduleNumberText(moduleindex), true);
    CorrectionPages::showResultTip(this, ok, tr("Erase successful!"), tr("Erase failed!"));
}

void MCCorrect_new::singleReloadCorrectData(int /*moduleindex*/, bool ok)
{
    CorrectionPages::showResultTip(this, ok, tr("Reload successful!"), tr("Reload failed!"));
}

void MCCorrect_new::singleExportCorrectData(bool ok)
{
    CorrectionPages::showResultTip(this, ok, tr("Export successful!"), tr("Export failed!"));
}

void MCCorrect_new::singleErase()
{
    CorrectionPages::runWithBusyWindow(this, QObject::tr("Erasing..."), kEraseCloseMs, [] { return 0; });
}

void MCCorrect_new::singleReload()
{
    CorrectionPages::runWithBusyWindow(this, QObject::tr("Reloading..."), kReloadCloseMs, [] { return 0; });
}

void MCCorrect_new::singleModifyCorrectData(QRect rect, QByteArray data)
{
    if (!m_simulateWnd)
        return;
    m_simulateWnd->updateRectCoefData(QRectF(rect),
                                      CorrectionPages::simulationRecords(data, rect.size(), document()->chosenLayer()));
}
