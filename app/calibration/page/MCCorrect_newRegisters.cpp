// The calibration page between canvas and cards: labels of the files an import loads, the
// receiving-card register reads and writes, and the read-back of a board's lamp-panel gains.
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "calibration/helper/BatchRecord.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/CorrectionPages.h"
#include "device/AddressedCard.h"
#include "shell/ICore.h"
#include "shell/ProgressMessageWnd.h"

#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>
#include <PortByte.h>
#include <VDLConnection.h>

#include <QCheckBox>
#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QSpinBox>

using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

namespace {

constexpr int kRegisterTimeoutMs = 2000;
constexpr int kRegistersResultMessageMs = 2500;
constexpr int kRegistersConnectionTimeoutMs = 1000;
constexpr quint8 kRegistersAllCards = 255;
constexpr int kRegistersFailureTip = 1;

// One read of one receiving card of the sender card. An empty answer is a failure: the library's
// kept answer is the last answer of any read, from any card, so it cannot stand in for this card's.
QByteArray readCard(const CardHandle &sender, quint8 port, quint8 card, quint32 address, quint16 length)
{
    return sender.ReadRCFPGARegister(port, card, address, length, true, kRegisterTimeoutMs);
}

} // namespace

QString MCCorrect_new::keepLabelPrefix(const QString &current, const QString &proposed, uint pcbModuleIndex,
                                       uint pcbSubIndex)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^\\d+$"));
    static const QRegularExpression leadingDigits(QStringLiteral("^(\\d+)"));
    if (digitsOnly.match(proposed).hasMatch())
        return QStringLiteral("%1-%2").arg(moduleNumberText(int(pcbModuleIndex))).arg(pcbSubIndex);

    const QRegularExpressionMatch currentPrefix = leadingDigits.match(current);
    if (!currentPrefix.hasMatch()) {
        qInfo() << "源字符串没有有效的数字前缀";
        return proposed;
    }
    const QRegularExpressionMatch proposedPrefix = leadingDigits.match(proposed);
    if (!proposedPrefix.hasMatch()) {
        qInfo() << "目标字符串没有有效的数字前缀";
        return proposed;
    }
    if (currentPrefix.captured(1) == proposedPrefix.captured(1))
        return proposed;
    return currentPrefix.captured(1) + proposed.mid(proposedPrefix.capturedLength(1));
}

void MCCorrect_new::AddCorrectFile(int moduleindex, QString filepath)
{
    if (m_displayType == GraphicsWnd::CabinetDisplay) {
        singleAddCorrectFile(moduleindex, filepath, true);
        return;
    }
    CusGraphicsScene *scene = m_graphicsWnd->getGraphicsScene();
    const CorrectDataHelper *helper = document()->helperByKey(quint16(moduleindex));
    if (!helper || !scene)
        return;
    if (filepath.isEmpty() || filepath == QLatin1String("cancel")) {
        singleAddCorrectFile(moduleindex, filepath, true);
        return;
    }
    // The boards of the cabinet the file was loaded for, each under its number on the cabinet, as
    // the board view labels them when it is drawn.
    const QString name = QFileInfo(filepath).fileName();
    for (QGraphicsItem *item : scene->getItems(CusGraphicsRectItem::Type)) {
        auto *cell = static_cast<CusGraphicsRectItem *>(item);
        if (boardKey(*helper, *cell) != CorrectDataHelper::kNoBoard)
            setModuleItemText(cell->getModuleIndex(),
                              QStringLiteral("%1-%2").arg(moduleNumberText(cell->getPCBSubIndex()), name), true);
    }
    qInfo() << "MCCorrect_new::AddCorrectFile::" << moduleindex;
}

void MCCorrect_new::singleAddCorrectFile(int moduleindex, QString filepath, bool updtaPrefix)
{
    if (filepath.isEmpty()) {
        ProgressMessageWnd::showTip(this, tr("Import failed! File length mismatch."), kRegistersFailureTip);
        return;
    }
    if (filepath == QLatin1String("cancel"))
        return;
    const QString label = QStringLiteral("%1-%2").arg(moduleNumberText(moduleindex), QFileInfo(filepath).fileName());
    setModuleItemText(moduleindex, label, updtaPrefix);
}

bool MCCorrect_new::readReceiverRegister(quint8 port, quint8 card, quint32 address, quint16 length)
{
    return readReceiverRegister(pageCardHandle(), port, card, address, length);
}

bool MCCorrect_new::readReceiverRegister(const CardHandle &sender, quint8 port, quint8 card, quint32 address,
                                         quint16 length)
{
    qInfo() << "readReceiverRegister port" << port << "card" << card << "address" << address << "length" << length;
    m_registerData.clear();
    if (port < sender.MaxPortCount() && card != kRegistersAllCards) {
        m_registerData = readCard(sender, port, card, address, length);
    } else {
        // Every port or every card, or a port byte beyond the card's ports (a sub-port's): the
        // first port that answers of those the write reaches, by the wiring the card's document
        // holds, or else the card's read now; of each, the card given, or card 0 for every card.
        // Only port 255 is every port, as for the write: any other byte is that one port, or none
        // when the wiring does not have it. What the read shows is then a card the write goes to.
        // The card stays addressed for the reads.
        const AddressedCard addressed(sender);
        const VDLConnection *connection = wiringHeldFor(sender);
        if (!connection && sender.ReadConnection(true, kRegistersConnectionTimeoutMs) == DAPI::ER_Success)
            connection = sender.GetConnection();
        const bool everyPort = PortByte::addressesAllPorts(port);
        const quint8 cardOfPort = card == kRegistersAllCards ? 0 : card;
        if (connection) {
            for (const VDLSPort &wired : connection->portList()) {
                if (!everyPort && wired.portByte != port)
                    continue;
                m_registerData = readCard(sender, wired.portByte, cardOfPort, address, length);
                if (!m_registerData.isEmpty())
                    break;
            }
        }
    }
    const bool ok = !m_registerData.isEmpty();
    if (!ok)
        m_registerData = QByteArray(length, '\0');
    Core::ICore::showResultMessage(ok ? DAPI::ER_Success : DAPI::ER_Failed, kRegistersResultMessageMs);
    return ok;
}

const VDLConnection *MCCorrect_new::wiringHeldFor(const CardHandle &sender) const
{
    return CorrectionPages::cardDocument(sender.id())->wiring();
}

bool MCCorrect_new::writeReceiverRegister(quint8 port, quint8 card, quint32 address, const QByteArray &data)
{
    // None while the page let go of its card and has not heard of the next.
    const CardHandle sender = CardHandle::of(m_shownCard.idForAction());
    if (ShownCard::refusedWithNoneShown(sender))
        return false;
    return writeReceiverRegister(sender, port, card, address, data);
}

bool MCCorrect_new::writeReceiverRegister(const CardHandle &sender, quint8 port, quint8 card, quint32 address,
                                          const QByteArray &data)
{
    qInfo() << "writeReceiverRegister port" << port << "card" << card << "address" << address << "bytes"
            << data.size();
    const DAPI::EResult result = sender.WriteRCFPGARegister(port, card, address, data, true, kRegisterTimeoutMs);
    Core::ICore::showResultMessage(result, kRegistersResultMessageMs);
    const bool ok = result == DAPI::ER_Success;
    qInfo() << "writeReceiverRegister" << (ok ? "succeeded" : "failed") << result;
    return ok;
}

void MCCorrect_new::setAllMatrixChecks(bool state)
{
    for (QCheckBox *box : {m_ui->checkBox_R_R, m_ui->checkBox_R_G, m_ui->checkBox_R_B, m_ui->checkBox_G_R,
                           m_ui->checkBox_G_G, m_ui->checkBox_G_B, m_ui->checkBox_B_R, m_ui->checkBox_B_G,
                           m_ui->checkBox_B_B})
        box->setChecked(state);
}

void MCCorrect_new::showBatchCoefficients(CusGraphicsRectItem *item)
{
    if (!item || !m_graphicsWnd->getGraphicsScene())
        return;
    const QList<CusGraphicsRectItem *> selected = selectedCells();
    if (selected.isEmpty())
        return;
    CusGraphicsRectItem *cell = selected.first();
    const PortBlock block = document()->blockAt(cell->relativeSceneRect());
    if (!block.helper)
        return;
    const quint16 key = boardKey(*block.helper, *cell);
    const ModuleCorrectInfo entry = block.helper->boards().value(key);
    qInfo() << "item->getModuleIndex()" << key;
    // A block of another card's wall than the card in use: what its receiving cards hold is not
    // the board's the page shows.
    if (!CorrectDataHelperManger::ownerRefusal(*block.helper).isEmpty()) {
        showBatchGains(BatchRecord::neutralGains());
        return;
    }

    const bool read = readReceiverRegister(block.helper->sendCard(), quint8(block.helper->port()),
                                           quint8(block.helper->moduleIndex()),
                                           BatchRecord::kFirstAddress, BatchRecord::kBlockSize);
    BatchRecord::Gains gains = BatchRecord::neutralGains();
    // A failed read holds zeros, which must not pass for a board's record.
    if (read && m_registerData.size() >= BatchRecord::kBlockSize) {
        const QVector<BatchRecord> records = BatchRecord::decodeBlock(m_registerData);
        const QRectF &local = entry.localRect;
        const QRect board(qRound(local.x()), qRound(local.y()), qRound(local.width()), qRound(local.height()));
        const int slot = BatchRecord::matchingSlot(records, board);
        if (slot >= 0)
            gains = records.at(slot).gains;
    }
    showBatchGains(gains);
}

void MCCorrect_new::showBatchGains(const std::array<quint16, 9> &gains)
{
    // Matrix order, RR to BB.
    QSlider *const sliders[] = {m_ui->slider_R,   m_ui->slider_R_G, m_ui->slider_R_B, m_ui->slider_G_R, m_ui->slider_G,
                                m_ui->slider_G_B, m_ui->slider_B_R, m_ui->slider_B_G, m_ui->slider_B};
    QSpinBox *const boxes[] = {m_ui->spinBox_R,   m_ui->spinBox_R_G, m_ui->spinBox_R_B, m_ui->spinBox_G_R, m_ui->spinBox_G,
                               m_ui->spinBox_G_B, m_ui->spinBox_B_R, m_ui->spinBox_B_G, m_ui->spinBox_B};
    m_shownBatchGains = gains;
    blockMultiBatchSignals(true);
    for (std::size_t i = 0; i < gains.size(); ++i) {
        sliders[i]->setValue(gains[i]);
        boxes[i]->setValue(gains[i]);
    }
    blockMultiBatchSignals(false);
}
