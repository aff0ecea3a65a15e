#include "TestScreenHelper.h"

#include "calibration/helper/CorrectDataHelper.h"
#include "device/CardHandle.h"
#include "device/DeviceLibrary.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEventLoop>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <vector>

namespace {

constexpr quint16 kCorrectDataUpgrade = 0xF02B;
constexpr int kUploadTimeoutMs = 2000;
constexpr double kUploadMsPerByte = 0.25;

QPoint &offset()
{
    static QPoint value(0, 0);
    return value;
}

int &interval()
{
    static int value = TestScreenHelper::kStepMs;
    return value;
}

bool &sendRunning()
{
    static bool running = false;
    return running;
}

constexpr int kRefusalShowMs = 5000;

MaskWidget *busyOverlay()
{
    PageNavigator *navigator = PageNavigator::instance();
    return navigator ? navigator->maskWidget() : nullptr;
}

} // namespace

TestScreenHelper::TestScreenHelper(QWidget *parent)
    : QDialog(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    move(0, 0);
    setCursor(Qt::BlankCursor);
    connect(&m_stepTimer, &QTimer::timeout, this, &TestScreenHelper::showImageTimeOut);
    m_progressWatcher.blockSignals(true);
    connect(&m_progressWatcher, &QFutureWatcher<quint16>::progressTextChanged, this,
            &TestScreenHelper::slot_onUpgradeValueChanged);
}

TestScreenHelper::~TestScreenHelper() = default;

TestScreenHelper::SendTurn::SendTurn()
    : m_granted(!sendRunning())
{
    if (m_granted) {
        sendRunning() = true;
        return;
    }
    qWarning() << "calibration data send refused: another send is running";
    Core::ICore::showStatusMessage(refusal(), kRefusalShowMs);
}

bool TestScreenHelper::SendTurn::taken()
{
    return sendRunning();
}

QString TestScreenHelper::SendTurn::refusal()
{
    return TestScreenHelper::tr("Another calibration data send is running. Please wait until it ends.");
}

TestScreenHelper::SendTurn::~SendTurn()
{
    if (m_granted)
        sendRunning() = false;
}

void TestScreenHelper::setScreenOffset(QPoint point)
{
    offset() = point;
}

QPoint TestScreenHelper::screenOffset()
{
    return offset();
}

void TestScreenHelper::setStepInterval(int milliseconds)
{
    interval() = milliseconds;
}

int TestScreenHelper::stepInterval()
{
    return interval();
}

void TestScreenHelper::showImagesOnScreen(QList<Result> results)
{
    m_wholeScreen = true;
    showImages(std::move(results));
}

void TestScreenHelper::showImages(QList<Result> results)
{
    if (results.isEmpty())
        return;
    // One picture run on the screen at a time: the cards take whatever is on show. A run that
    // outlived its send (whose wait ended by its limit) ends before this one shows.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *other = qobject_cast<TestScreenHelper *>(widget);
        if (other && other != this && other->isShowing())
            other->cancel();
    }
    const CorrectDataHelper *first = results.first().first;
    m_lastIndex = first && first->converter() ? first->converter()->pictureCount() : 0;
    m_imageIndex = 0;
    m_results = results;
    m_images.clear();
    QRect area;
    int longest = 0;
    for (const Result &result : qAsConst(m_results)) {
        if (!result.first)
            continue;
        area = area.united(result.first->convertRect());
        const ICorrectDataConvert *converter = result.first->converter();
        m_images.append(
            {result.first->convertRect(), converter ? converter->dataToImages(result.second) : QList<QImage>()});
        longest = std::max(longest, int(m_images.last().images.size()));
    }
    // The run lasts as long as the block with the most pictures needs: a block without data (whose
    // converter may be of another type) must not cut the others short.
    if (longest > 0)
        m_lastIndex = longest;
    if (m_wholeScreen)
        area.setTopLeft(QPoint(0, 0));
    setGeometry(area.translated(offset()));
    show();
    raise();
    m_stepTimer.start(interval());
}

void TestScreenHelper::paintEvent(QPaintEvent *)
{
    if (!m_stepTimer.isActive())
        return;
    QPainter painter(this);
    for (const BlockImages &block : qAsConst(m_images)) {
        if (m_imageIndex >= block.images.size())
            continue;
        const QRect target = m_wholeScreen ? block.place : QRect(QPoint(0, 0), block.place.size());
        painter.drawImage(target, block.images.at(m_imageIndex));
    }
}

void TestScreenHelper::showImageTimeOut()
{
    ++m_imageIndex;
    if (m_imageIndex > m_lastIndex) {
        endRun();
        emit showImageFinished();
    }
    update();
}

void TestScreenHelper::endRun()
{
    m_stepTimer.stop();
    hide();
    close();
    m_results.clear();
    m_images.clear();
    m_wholeScreen = false;
    deleteLater();
}

void TestScreenHelper::cancel()
{
    if (m_stepTimer.isActive())
        endRun();
}

void TestScreenHelper::deleteWhenIdle()
{
    if (m_uploading)
        m_deleteWhenIdle = true;
    else
        deleteLater();
}

QString TestScreenHelper::blockMessage(const char *what) const
{
    return tr(what).arg((m_portByte & 0x1f) + 1).arg((m_portByte >> 5) + 1).arg(m_moduleIndex + 1);
}

QString TestScreenHelper::uploadBlock(const Result &result, const CardHandle &card)
{
    m_portByte = quint8(result.first->port());
    m_moduleIndex = quint16(result.first->moduleIndex());
    // The block was dropped while the ones before it were uploaded: its data belong to no cabinet.
    if (result.first->isRetired())
        return blockMessage(QT_TR_NOOP("%1-%2-%3 : send correct data failed"));
    // The upload starts on the block's card; the library keeps to it once started.
    if (card.UpgradeFile(kCorrectDataUpgrade, result.second, m_portByte, m_moduleIndex, false, kUploadTimeoutMs)
        != DAPI::ER_Success)
        return blockMessage(QT_TR_NOOP("%1-%2-%3 : send correct data failed"));
    m_progressWatcher.blockSignals(false);
    QEventLoop wait;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&m_progressWatcher, &QFutureWatcher<quint16>::finished, &wait, &QEventLoop::quit);
    connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    m_progressWatcher.setFuture(DeviceLibrary::UpgradeFuture());
    limit.start(int(result.second.size() * kUploadMsPerByte));
    wait.exec();
    disconnect(&m_progressWatcher, &QFutureWatcher<quint16>::finished, &wait, &QEventLoop::quit);
    if (!limit.isActive()) {
        // Given up: the upload is stopped, so that the card takes nothing after the send said it
        // failed and the next send finds the library free.
        m_progressWatcher.blockSignals(true);
        DeviceLibrary::CancelUpgrade();
        return blockMessage(QT_TR_NOOP("%1-%2-%3 : send correct data timeout"));
    }
    limit.stop();
    m_progressWatcher.blockSignals(true);
    if (m_progressWatcher.progressValue() != 100)
        return blockMessage(QT_TR_NOOP("%1-%2-%3 : send correct data failed"));
    return QString();
}

bool TestScreenHelper::sendDCCorrectData(QList<Result> results)
{
    m_uploaded = 0;
    if (results.isEmpty())
        return false;
    // The upload waits run events: the blocks stay alive until the send ends.
    std::vector<CorrectDataHelper::InUse> uses;
    uses.reserve(std::size_t(results.size()));
    for (const Result &result : qAsConst(results))
        uses.emplace_back(result.first);
    // The owner may go during the uploads' waits: the dialog then deletes itself once they return.
    m_uploading = true;
    const auto done = qScopeGuard([this] {
        m_uploading = false;
        if (m_deleteWhenIdle)
            deleteLater();
    });
    // Blocks of no card go to the card in use when the send starts, whatever card is chosen while
    // it waits.
    const CardHandle inUse = CardHandle::inUse();
    MaskWidget *mask = busyOverlay();
    if (mask)
        mask->showMask(QString());
    for (const Result &result : qAsConst(results)) {
        if (!result.first)
            continue;
        m_failure = uploadBlock(result, result.first->card().isNull() ? inUse : result.first->sendCard());
        if (!m_failure.isEmpty()) {
            qWarning() << m_failure;
            if (mask)
                mask->hideMask(false, m_failure);
            return false;
        }
        ++m_uploaded;
        if (mask)
            mask->setText(blockMessage(QT_TR_NOOP("%1-%2-%3 : send correct data succeed")));
    }
    if (mask)
        mask->hideMask(true, tr("send correct data succeed"));
    return true;
}

void TestScreenHelper::slot_onUpgradeFinished()
{
}

void TestScreenHelper::slot_onUpgradeValueChanged()
{
    if (MaskWidget *mask = busyOverlay())
        mask->setText(blockMessage(QT_TR_NOOP("%1-%2-%3 : send progress: %4%"))
                          .arg(m_progressWatcher.progressValue()));
}
