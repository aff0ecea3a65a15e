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

bool CorrectDataHelperManger::batchSendCorrectDataFile()
{
    qDebug() << "batchSendCorrectDataFile";
    emit sig_SCCorrectionSwitch(true);
    if (!DAPI::isZBUS())
        emit sig_HDMIByPassStatus(true);

    QList<CorrectDataHelper *> helpers;
    blockEntries(helpers);
    bool hasData = false;
    noteLayerState(helpers, &hasData);
    if (helpers.isEmpty()) {
        qDebug() << "filelist is empty";
        return false;
    }
    if (!hasData)
        return false;
    return sendHelpers(helpers);
}

bool CorrectDataHelperManger::sendCorrectDataInBypass()
{
    qDebug() << "sendCorrectDataInBypass";
    for (int attempt = 0; attempt < kBypassAttempts; ++attempt) {
        bool opened = false;
        {
            const DetectionPause pause;
            opened = DAPI::WriteHDMIByPassStatus(1, true, 3000) == DAPI::ER_Success;
            if (!opened)
                qWarning() << "Failed to open the bypass button!";
        }
        if (opened)
            break;
    }

    const bool pickedByPage = !m_sendList.isEmpty();
    QList<CorrectDataHelper *> all;
    blockEntries(all);
    bool hasData = false;
    noteLayerState(all, &hasData);
    if (!pickedByPage)
        m_sendList = all;
    if (m_sendList.isEmpty()) {
        qDebug() << "m_filelist is empty";
        return false;
    }
    if (!hasData) {
        m_sendList.clear();
        return false;
    }
    const QList<CorrectDataHelper *> helpers = m_sendList;
    const bool result = sendHelpers(helpers);
    m_sendList.clear();
    return result;
}

bool CorrectDataHelperManger::sendHelpers(const QList<CorrectDataHelper *> &helpers)
{
    const int type = currentCorrectType();
    m_currentLayer = 0;
    if (type == CorrectType_ALL) {
        for (int layer = 0; layer < m_layerCount; ++layer)
            sendPass(helpers, quint8(layer), type);
        m_currentLayer = 0;
        return true;
    }
    return sendPass(helpers, 0, type);
}

QList<CorrectSendResult> CorrectDataHelperManger::convertBlocks(const QList<CorrectDataHelper *> &helpers)
{
    QFuture<CorrectSendResult> conversion = QtConcurrent::mapped(helpers, convertForSend);
    conversion.waitForFinished();
    return conversion.results();
}

bool CorrectDataHelperManger::sendPass(const QList<CorrectDataHelper *> &helpers, quint8 layer, int type)
{
    setLayerIndex(layer);
    m_sendDialog = new TestScreenHelper;
    connect(m_sendDialog, &TestScreenHelper::showImageFinished, this, &CorrectDataHelperManger::showImageFinished);

    const QList<CorrectSendResult> results = convertBlocks(helpers);

    bool result = true;
    if (isDcType(type)) {
        // A block without data has nothing to upload and is left out rather than failing the rest.
        QList<CorrectSendResult> uploads;
        for (const CorrectSendResult &converted : results) {
            if (!converted.second.isEmpty())
                uploads.append(converted);
        }
        result = m_sendDialog->sendDCCorrectData(uploads);
        // Nothing is shown: the dialog has no reason to stay.
        m_sendDialog->deleteLater();
    } else {
        m_sendDialog->showImagesOnScreen(results);
    }
    waitForSendDialog();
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
