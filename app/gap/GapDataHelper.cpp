#include "GapDataHelper.h"

#include "GapData.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "shell/ICore.h"

#include <DAPI.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace {

constexpr int kAllPorts = 255;
constexpr int kAllCards = 255;
constexpr char kNeutral = char(128);
constexpr int kGreyPauseMs = 2;

QVector<QRect> rectsOf(const GapLineRecord &record)
{
    const QLineF &l = record.line;
    return gapLineRects(l.x1(), l.y1(), l.x2(), l.y2());
}

} // namespace

GapDataHelper::GapDataHelper(GapData *gapData) : m_pGapData(gapData ? gapData : new GapData)
{
    connect(m_pGapData, &GapData::signal_RequestGapData, this, &GapDataHelper::slot_RequestGapData);
}

GapDataHelper::~GapDataHelper()
{
    delete m_pGapData;
}

void GapDataHelper::slot_RequestGapData(bool isSendData)
{
    m_bImageReady = isSendData;
}

void GapDataHelper::connectServer(bool connect)
{
    m_pGapData->connectServer(connect);
}

void GapDataHelper::setCardSource(std::function<CardHandle()> card)
{
    m_card = std::move(card);
}

CardHandle GapDataHelper::card() const
{
    return m_card ? m_card() : CardHandle::inUse();
}

QByteArray GapDataHelper::readGapTestRegister()
{
    const CardHandle target = card();
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    const QByteArray bytes = readRegister(target);
    DAPI::StartCurrentUsingItemDetectServer(true, 30000);
    return bytes;
}

QByteArray GapDataHelper::readRegister(const CardHandle &target)
{
    // No answer is no answer: the library's last block may be any card's, of any register.
    return target.ReadRCFPGARegister(0, 0, kGapTestRegister, 1, true, kRegisterWaitMs);
}

DAPI::EResult GapDataHelper::setGapTestBit(bool on)
{
    m_raised = m_raised || on;
    if (!m_regImage.isEmpty() && bool(m_regImage.at(0) & kGapTestBit) == on)
        return DAPI::ER_Success;
    // The register holds other switches beside the gap-test bit: while the image is unknown the
    // cards' byte is read, so that the write changes that bit only. A card that does not answer
    // is written the bit alone.
    // The read and the write under one pause of the detection, both to the same card.
    const CardHandle target = card();
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    const QByteArray before = m_regImage.isEmpty() ? readRegister(target).left(1) : m_regImage;
    QByteArray image = before.isEmpty() ? QByteArray(1, '\0') : before;
    image[0] = on ? char(image.at(0) | kGapTestBit) : char(image.at(0) & ~kGapTestBit);
    const DAPI::EResult result =
        target.WriteRCFPGARegister(kAllPorts, kAllCards, kGapTestRegister, image, true, kRegisterWaitMs);
    // After a refused write the cards may hold either state (some may have taken it): the image is
    // unknown, so that the next request writes again whichever state it asks for; unless they
    // already held what was written.
    if (result == DAPI::ER_Success || before == image) {
        m_regImage = image;
        m_raised = on;
    }
    else
        m_regImage.clear();
    Core::ICore::showResultMessage(result == DAPI::ER_Success ? 1 : 0, kResultShowMs);
    DAPI::StartCurrentUsingItemDetectServer(true, 30000);
    return result;
}

void GapDataHelper::resetRegisterImage()
{
    m_regImage.clear();
    m_raised = false;
}

void GapDataHelper::pushGapLines(const QList<GapLineRecord> &lines)
{
    if (m_nScreenType == eScreenBlinkSeams && lines.isEmpty())
        return;
    setGapTestBit(false);
    QVector<QRect> rects;
    QVector<QByteArray> values;
    for (const GapLineRecord &record : lines) {
        for (const QRect &rect : rectsOf(record)) {
            rects << rect;
            values << QByteArray(3, '\0');
        }
    }
    m_pGapData->sendPushVecRect(rects, values);
}

void GapDataHelper::pushGapValues(const QVector<GapLineRecord> &lines)
{
    if (lines.isEmpty())
        return;
    m_listGapLine = lines;
    if (m_bImageReady)
        return;
    setGapTestBit(true);
    GapValueTriples triples(m_nChannelMode);
    QVector<QRect> rects;
    QVector<QByteArray> values;
    rects.reserve(3 * m_listGapLine.size());
    values.reserve(3 * m_listGapLine.size());
    for (const GapLineRecord &record : qAsConst(m_listGapLine)) {
        const QLineF &l = record.line;
        const std::array<QRect, 3> pieces = gapLinePieces(l.x1(), l.y1(), l.x2(), l.y2());
        for (int i = 0; i < int(pieces.size()); ++i) {
            rects << pieces[std::size_t(i)];
            // A record without its three values shows neutral rather than reading past its end.
            values << triples.of(i < record.value.size() ? record.value.at(i) : kNeutral);
        }
    }
    m_pGapData->sendPushVecRect(rects, values);
}

QRect GapDataHelper::boundingRect(const QLineF &line)
{
    QRect rect = QRectF(line.p1(), line.p2()).normalized().toRect();
    if (rect.width() == 0)
        rect.setWidth(1);
    if (rect.height() == 0)
        rect.setHeight(1);
    return rect;
}

void GapDataHelper::updateLineList(const QList<GapLineRecord> &lines)
{
    const QByteArray neutral(3, kNeutral);
    QVector<QRect> rects;
    QVector<QByteArray> values;
    QVector<QRect> bounds;
    for (const GapLineRecord &record : lines) {
        for (const QRect &rect : rectsOf(record)) {
            rects << rect;
            values << neutral;
        }
        bounds << boundingRect(record.line);
    }
    m_pGapData->sendUpdateLineList(rects, values);
    for (const QRect &bound : qAsConst(bounds))
        m_mapLine.insert(bound, neutral);
}

QList<GapLineRecord> GapDataHelper::lineRecords() const
{
    QList<GapLineRecord> records;
    for (auto it = m_mapLine.constBegin(); it != m_mapLine.constEnd(); ++it) {
        const QRect &r = it.key().rect;
        const int x2 = r.width() == 1 ? r.x() : r.x() + r.width();
        const int y2 = r.height() == 1 ? r.y() : r.y() + r.height();
        records << GapLineRecord{QLineF(r.x(), r.y(), x2, y2), it.value()};
    }
    return records;
}

void GapDataHelper::saveImage(const QString &path)
{
    m_pGapData->sendGetFilePath(path);
}

void GapDataHelper::sendPicturePath(const QString &path)
{
    m_strPicturePath = path;
    m_pGapData->sendFilePath(path);
}

void GapDataHelper::showPicture(const QString &path)
{
    m_nScreenType = eScreenPicture;
    m_pGapData->sendScreenType(eScreenPicture);
    sendPicturePath(path);
}

void GapDataHelper::showGreyPatches(const QList<GapLineRecord> &lines)
{
    m_nScreenType = eScreenGrey;
    m_pGapData->sendScreenType(eScreenGrey);
    // Lets the window take the new type in before the patches arrive.
    const QDeadlineTimer pause(kGreyPauseMs);
    while (!pause.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    pushGapLines(lines);
}
