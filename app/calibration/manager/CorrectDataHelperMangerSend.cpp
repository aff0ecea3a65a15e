// The batch send: every block converted at once on the global thread pool, then shown on the PC
// output or uploaded as DC data by a fresh send dialog, layer by layer for the ALL type.

#include "CorrectDataHelperManger.h"

#include "calibration/convert/CorrectType.h"
#include "calibration/send/TestScreenHelper.h"
#include "device/DetectionPause.h"

#include "DAPI.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace CorrectManger {

namespace {

constexpr int kBypassAttempts = 5;

bool isDcType(int type)
{
    return type == CorrectType_DC_Lum || type == CorrectType_DC_Chroma;
}

} // namespace

void CorrectDataHelperManger::noteLayerState(const QList<CorrectDataHelper *> &helpers, bool *hasData)
{
    *hasData = false;
    for (CorrectDataHelper *helper : helpers) {
        if (!helper->hasCorrectData())
            continue;
        *hasData = true;
        m_layerCount = helper->layerCount();
        m_currentLayer = helper->currentLayer();
        m_layerBytes = helper->layerBytes();
    }
}

QString CorrectDataHelperManger::missingLayerRefusal(int block)
{
    return tr("Cabinet %1 holds no data of the layer this correction type sends. Nothing was sent.").arg(block);
}

CardHandle CorrectDataHelperManger::sendCard() const
{
    const QUuid card = blocksCard();
    return card.isNull() ? CardHandle::inUse() : CardHandle::of(card);
}

QString CorrectDataHelperManger::noDataText()
{
    return tr("The correction data is empty. Please import and try again.");
}

bool CorrectDataHelperManger::batchSendCorrectDataFile()
{
    qDebug() << "batchSendCorrectDataFile";
    QList<CorrectDataHelper *> helpers;
    blockEntries(helpers);
    if (helpers.isEmpty())
        qDebug() << "filelist is empty";
    // The switches go on for a send that goes out: on a running wall the bypass changes its
    // picture path, so a refused send leaves them as they were.
    return sendHelpers(helpers, [this] {
        emit sig_SCCorrectionSwitch(true);
        if (!sendCard().isBus())
            emit sig_HDMIByPassStatus(true);
    });
}

bool CorrectDataHelperManger::sendCorrectDataInBypass()
{
    qDebug() << "sendCorrectDataInBypass";
    // The blocks the page picked, or every block when it picked none. Data on blocks that are not
    // sent send nothing. Blocks whose data changed since the last send (seams applied or put
    // back, files loaded) go too, whichever seams are selected now.
    // Both lists are taken as the send starts: what the page picks or merges during its waits is
    // for the next send. A send that does not go out leaves the changed blocks for the next one.
    QList<CorrectDataHelper *> helpers = std::exchange(m_sendList, {});
    const QList<CorrectDataHelper *> written = std::exchange(m_seamWritten, {});
    if (helpers.isEmpty())
        blockEntries(helpers);
    for (CorrectDataHelper *helper : written) {
        if (!helpers.contains(helper))
            helpers.append(helper);
    }
    const bool result = sendHelpers(helpers, [this] { openBypass(); });
    if (!result) {
        for (CorrectDataHelper *helper : written) {
            // Blocks dropped during the waits took their data with them.
            const bool kept = std::any_of(m_blocks.cbegin(), m_blocks.cend(),
                                          [helper](const PortBlock &block) { return block.helper == helper; });
            if (kept && !m_seamWritten.contains(helper))
                m_seamWritten.append(helper);
        }
    }
    return result;
}

void CorrectDataHelperManger::openBypass()
{
    for (int attempt = 0; attempt < kBypassAttempts; ++attempt) {
        const DetectionPause pause;
        if (sendCard().WriteHDMIByPassStatus(1, true, 3000) == DAPI::ER_Success)
            return;
        qWarning() << "Failed to open the bypass button!";
    }
}

bool CorrectDataHelperManger::sendHelpers(const QList<CorrectDataHelper *> &helpers,
                                          const std::function<void()> &beforeOutput)
{
    // A refused send writes nothing to any card: every test comes before the switches.
    m_sendFailure.clear();
    bool hasData = false;
    noteLayerState(helpers, &hasData);
    if (!hasData) {
        m_sendFailure = noDataText();
        return false;
    }
    m_sendFailure = ownerRefusal(helpers);
    if (!m_sendFailure.isEmpty()) {
        qWarning() << "calibration data send refused: the blocks are of another card";
        return false;
    }
    const TestScreenHelper::SendTurn turn;
    if (!turn.granted()) {
        m_sendFailure = TestScreenHelper::SendTurn::refusal();
        return false;
    }
    // The waits run events, in which the wiring may be read again: the helpers stay until the send
    // ends, and a dropped one ends it.
    std::vector<CorrectDataHelper::InUse> uses;
    uses.reserve(std::size_t(helpers.size()));
    for (CorrectDataHelper *helper : helpers)
        uses.emplace_back(helper);
    const int type = currentCorrectType();
    // Every pass sends the data as they were when the send started: a file loaded or deleted, or
    // an edit made, during the waits is for the next send.
    const QList<QList<CorrectSendJob>> passes = preparePasses(helpers, type);
    bool sent = true;
    for (int pass = 0; sent && pass < passes.size(); ++pass) {
        if (type == CorrectType_ALL)
            setSendLayer(helpers, quint8(pass));
        sent = sendPass(helpers, passes.at(pass), type, pass == 0 ? beforeOutput : std::function<void()>());
    }
    m_currentLayer = 0;
    if (type != CorrectType_ALL)
        return sent;
    for (CorrectDataHelper *helper : helpers) {
        if (!helper->isRetired())
            helper->setChosenLayer(m_chosenLayer);
    }
    return sent;
}

QList<QList<CorrectSendJob>> CorrectDataHelperManger::preparePasses(const QList<CorrectDataHelper *> &helpers,
                                                                      int type)
{
    m_currentLayer = 0;
    if (type != CorrectType_ALL)
        return {prepareSends(helpers, type)};
    // As many passes as the block with the most layers needs: each block goes out in the passes
    // of its own layers.
    int layers = 0;
    for (CorrectDataHelper *helper : helpers) {
        if (helper->hasCorrectData())
            layers = std::max(layers, helper->allTypePasses());
    }
    QList<QList<CorrectSendJob>> passes;
    for (int layer = 0; layer < layers; ++layer) {
        setSendLayer(helpers, quint8(layer));
        passes.append(prepareSends(helpers, type));
    }
    return passes;
}

QList<CorrectSendJob> CorrectDataHelperManger::prepareSends(const QList<CorrectDataHelper *> &helpers, int type)
{
    QList<CorrectSendJob> jobs;
    for (CorrectDataHelper *helper : helpers)
        jobs.append(helper->prepareSend(type));
    return jobs;
}

QList<CorrectSendResult> CorrectDataHelperManger::convertBlocks(const QList<CorrectDataHelper *> &helpers)
{
    return convertBlocks(prepareSends(helpers, currentCorrectType()));
}

QList<CorrectSendResult> CorrectDataHelperManger::convertBlocks(const QList<CorrectSendJob> &jobs)
{
    QFuture<CorrectSendResult> conversion = QtConcurrent::mapped(jobs, convertSendJob);
    conversion.waitForFinished();
    return conversion.results();
}

bool CorrectDataHelperManger::sendPass(const QList<CorrectDataHelper *> &helpers, const QList<CorrectSendJob> &jobs,
                                       int type, const std::function<void()> &beforeOutput)
{
    const auto dropped = [&helpers] {
        return std::any_of(helpers.cbegin(), helpers.cend(), [](const CorrectDataHelper *helper) {
            return helper->isRetired();
        });
    };
    // The blocks draw the pass's pictures as it was prepared, with the type the send started with.
    for (const CorrectSendJob &job : jobs)
        job.helper->enterPass(job);
    const QList<CorrectSendResult> results = convertBlocks(jobs);
    // A block holding data that converts to nothing (a layer its file lacks) would leave its
    // cabinet without the data the send reports sent: nothing goes out.
    for (int k = 0; k < results.size(); ++k) {
        if (jobs.at(k).toSend && results.at(k).second.isEmpty()) {
            const int block = results.at(k).first->blockIndex();
            qWarning() << "batch send: block" << block << "converts to nothing";
            m_sendFailure = missingLayerRefusal(block);
            return false;
        }
    }
    // Pictures need the switches before they show; DC data are uploaded without them.
    if (beforeOutput && !isDcType(type))
        beforeOutput();
    // The dialog of an earlier pass or send, still on show when its wait ended by the limit, no
    // longer ends a wait; it ends when this pass's pictures show.
    if (m_sendDialog)
        m_sendDialog->disconnect(this);
    m_sendDialog = new TestScreenHelper;
    connect(m_sendDialog, &TestScreenHelper::showImageFinished, this, &CorrectDataHelperManger::showImageFinished);

    bool result = true;
    if (isDcType(type)) {
        // A block without data has nothing to upload and is left out rather than failing the rest.
        QList<CorrectSendResult> uploads;
        for (const CorrectSendResult &converted : results) {
            if (!converted.second.isEmpty())
                uploads.append(converted);
        }
        TestScreenHelper *const dialog = m_sendDialog;
        result = dialog->sendDCCorrectData(uploads);
        if (!result)
            m_sendFailure = uploads.isEmpty() ? noDataText() : dialog->failure();
        // The switches go on once the card took data: an upload it refused leaves them as they
        // were. The uploads waited with events running: the page writes the switches to the card
        // in use, so they go on only while that is still the card the data went to.
        if (beforeOutput && dialog->uploadedBlocks() > 0 && !dropped()) {
            if (sendCard() == CardHandle::inUse())
                beforeOutput();
            else
                qWarning() << "batch send: the card in use changed during the upload; its switches are left alone";
        }
        // Nothing is shown: the dialog has no reason to stay.
        m_sendDialog->deleteLater();
    } else {
        m_sendDialog->showImagesOnScreen(results);
    }
    // Nothing is shown of DC data: the pass ends with its uploads.
    if (!dropped() && !isDcType(type))
        waitForSendDialog();
    if (dropped()) {
        if (m_sendDialog)
            m_sendDialog->cancel();
        m_sendFailure = tr("The cabinets changed during the send. The send stopped.");
        return false;
    }
    return result;
}

void CorrectDataHelperManger::waitForSendDialog()
{
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, m_waitLoop, &QEventLoop::quit);
    limit.start(CorrectDataHelper::sendWaitLimit());
    m_waitLoop->exec();
}

} // namespace CorrectManger
