// The batch send: every block converted at once on the global thread pool, then shown on the PC
// output or uploaded as DC data by a fresh send dialog, layer by layer for the ALL type.

#include "CorrectDataHelperManger.h"

#include "calibration/convert/CorrectType.h"
#include "calibration/send/TestScreenHelper.h"

#include "DAPI.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <vector>

namespace CorrectManger {

namespace {

constexpr int kBypassAttempts = 5;

// Pauses the detection of the card in use around one device write.
class DetectionPause
{
public:
    DetectionPause() { DAPI::StopCurrentUsingItemDetectServer(false, 30000); }
    ~DetectionPause() { DAPI::StartCurrentUsingItemDetectServer(false, 30000); }
    DetectionPause(const DetectionPause &) = delete;
    DetectionPause &operator=(const DetectionPause &) = delete;
};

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
    m_sendFailure.clear();
    emit sig_SCCorrectionSwitch(true);
    if (!sendCard().isBus())
        emit sig_HDMIByPassStatus(true);

    QList<CorrectDataHelper *> helpers;
    blockEntries(helpers);
    bool hasData = false;
    noteLayerState(helpers, &hasData);
    if (helpers.isEmpty())
        qDebug() << "filelist is empty";
    if (helpers.isEmpty() || !hasData) {
        m_sendFailure = noDataText();
        return false;
    }
    return sendHelpers(helpers);
}

bool CorrectDataHelperManger::sendCorrectDataInBypass()
{
    qDebug() << "sendCorrectDataInBypass";
    m_sendFailure.clear();
    for (int attempt = 0; attempt < kBypassAttempts; ++attempt) {
        bool opened = false;
        {
            const DetectionPause pause;
            opened = sendCard().WriteHDMIByPassStatus(1, true, 3000) == DAPI::ER_Success;
            if (!opened)
                qWarning() << "Failed to open the bypass button!";
        }
        if (opened)
            break;
    }

    // The blocks the page picked, or every block when it picked none. Data on blocks that are not
    // sent send nothing.
    if (m_sendList.isEmpty())
        blockEntries(m_sendList);
    bool hasData = false;
    noteLayerState(m_sendList, &hasData);
    if (m_sendList.isEmpty()) {
        qDebug() << "m_filelist is empty";
        m_sendFailure = noDataText();
        return false;
    }
    if (!hasData) {
        m_sendList.clear();
        m_sendFailure = noDataText();
        return false;
    }
    const QList<CorrectDataHelper *> helpers = m_sendList;
    const bool result = sendHelpers(helpers);
    m_sendList.clear();
    return result;
}

bool CorrectDataHelperManger::sendHelpers(const QList<CorrectDataHelper *> &helpers)
{
    // The card in use changed and its wiring could not be read: the blocks are still the other
    // card's, and their data are not this card's wall's.
    const bool otherCard = std::any_of(helpers.cbegin(), helpers.cend(), [](const CorrectDataHelper *helper) {
        return !helper->ofCardInUse();
    });
    if (otherCard) {
        qWarning() << "calibration data send refused: the blocks are of another card";
        m_sendFailure = otherCardRefusal();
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
    m_currentLayer = 0;
    if (type != CorrectType_ALL)
        return sendPass(helpers, type);
    // As many passes as the block with the most layers needs: each block goes out in the passes
    // of its own layers.
    int layers = 0;
    for (CorrectDataHelper *helper : helpers) {
        if (helper->hasCorrectData())
            layers = std::max(layers, helper->allTypePasses());
    }
    bool sent = true;
    for (int layer = 0; sent && layer < layers; ++layer) {
        setSendLayer(helpers, quint8(layer));
        sent = sendPass(helpers, type);
    }
    m_currentLayer = 0;
    for (CorrectDataHelper *helper : helpers) {
        if (!helper->isRetired())
            helper->setChosenLayer(m_chosenLayer);
    }
    return sent;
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

bool CorrectDataHelperManger::sendPass(const QList<CorrectDataHelper *> &helpers, int type)
{
    const auto dropped = [&helpers] {
        return std::any_of(helpers.cbegin(), helpers.cend(), [](const CorrectDataHelper *helper) {
            return helper->isRetired();
        });
    };
    // Every pass converts with the type the send started with.
    const QList<CorrectSendJob> jobs = prepareSends(helpers, type);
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
        result = m_sendDialog->sendDCCorrectData(uploads);
        if (!result)
            m_sendFailure = uploads.isEmpty() ? noDataText() : m_sendDialog->failure();
        // Nothing is shown: the dialog has no reason to stay.
        m_sendDialog->deleteLater();
    } else {
        m_sendDialog->showImagesOnScreen(results);
    }
    if (!dropped())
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
