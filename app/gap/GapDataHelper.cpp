#include "GapDataHelper.h"

#include "GapData.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/shared/ReceiverBit.h"
#include "device/DetectionPause.h"
#include "shell/ICore.h"

#include <DAPI.h>

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>

#include <algorithm>
#include <utility>

namespace {

constexpr int kAllPorts = 255;
constexpr int kAllCards = 255;
constexpr int kNeutralLevel = 128;
constexpr char kNeutral = char(kNeutralLevel);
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
    // The steps made while the window composed: the last one's values go now, so that the window,
    // the wall and the next export hold what the canvas shows.
    if (!isSendData && std::exchange(m_bValuesWaiting, false)) {
        m_pGapData->sendScreenType(eScreenGapValues);
        sendGapValues();
    }
}

void GapDataHelper::sendWaitingValues()
{
    if (!std::exchange(m_bValuesWaiting, false))
        return;
    m_pGapData->sendScreenType(eScreenGapValues);
    sendGapValues();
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
    const DetectionPause pause(DetectionPause::Form::Synchronous);
    return readRegister(target);
}

QByteArray GapDataHelper::readRegister(const CardHandle &target)
{
    // No answer is no answer: the library's last block may be any card's, of any register.
    return target.ReadRCFPGARegister(0, 0, kGapTestRegister, 1, true, kRegisterWaitMs);
}

DAPI::EResult GapDataHelper::setGapTestBit(bool on)
{
    const bool raisedBefore = m_raised;
    m_raised = m_raised || on;
    if (!m_regImage.isEmpty() && bool(m_regImage.at(0) & kGapTestBit) == on)
        return DAPI::ER_Success;
    // The register holds other switches beside the gap-test bit, and they may differ from card to
    // card: each card's own byte is read and written back with that bit changed; when a card does
    // not answer, no card is written. The reads and writes under one pause of the detection, all to
    // the same sender card.
    const CardHandle target = card();
    const DetectionPause pause(DetectionPause::Form::Synchronous);
    const ReceiverBit::Outcome outcome = ReceiverBit::write(target, nullptr, kAllPorts, kAllCards, kGapTestRegister,
                                                            quint8(kGapTestBit), on, kRegisterWaitMs);
    // After a refused write the cards may hold either state (some may have taken it): the image is
    // unknown, so that the next request writes again whichever state it asks for; unless they
    // already held what was written. A change refused whole wrote no card: each kept its state, and
    // the image and the mark stay; the refusal names the cards that did not report.
    m_refusedWhole = false;
    if (outcome.result == DAPI::ER_Success || outcome.unchanged) {
        m_regImage = outcome.sameByte.isEmpty() ? QByteArray(1, on ? kGapTestBit : '\0') : outcome.sameByte;
        m_raised = on;
    } else if (!outcome.unread.isEmpty()) {
        m_raised = raisedBefore;
        m_refusedWhole = true;
        emit gapTestRefused(ReceiverBit::unreadText(outcome.unread));
    } else {
        m_regImage.clear();
    }
    Core::ICore::showResultMessage(outcome.result == DAPI::ER_Success ? 1 : 0, kResultShowMs);
    return outcome.result;
}

void GapDataHelper::resetRegisterImage()
{
    m_regImage.clear();
    m_raised = false;
    // Values still waiting for the window's pass were the seams of the card shown before.
    m_bValuesWaiting = false;
}

DAPI::EResult GapDataHelper::clearGapTestBitOf(const CardHandle &other)
{
    // That card's register is not the one the image holds: it is read and written afresh, and the
    // image and the card of the page's own wall stay as they were.
    const std::function<CardHandle()> source = std::exchange(m_card, [other] { return other; });
    const QByteArray image = std::exchange(m_regImage, QByteArray());
    const bool raised = m_raised;
    const bool refusedWhole = m_refusedWhole;
    const DAPI::EResult result = setGapTestBit(false);
    m_card = source;
    m_regImage = image;
    m_raised = raised;
    m_refusedWhole = refusedWhole;
    return result;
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

void GapDataHelper::pushGapValues(const QVector<GapLineRecord> &lines, bool endValues)
{
    if (lines.isEmpty())
        return;
    m_listGapLine = lines;
    // A colour key pressed before waiting values go is for the next steps: these keep their own.
    m_nValuesChannel = m_nChannelMode;
    // The values the seams hold from now on, also while they wait for the window; with the colour
    // row a channel key chose, which a redrawn grid gives the window again.
    const bool oneRow = m_nChannelMode >= 0 && m_nChannelMode <= 2;
    const QByteArray row = oneRow ? QByteArray(1, char(m_nChannelMode)) : QByteArray();
    GapValueTriples averages;
    for (GapLineRecord &record : m_listGapLine) {
        if (record.value.size() < 3)
            continue;
        m_mapLine.insert(boundingRect(record.line), record.value.left(3) + row);
        if (!endValues)
            record.value = averages.of(record.value.at(1));
    }
    // The window composes the previous step: these values wait for the end of its pass.
    m_bValuesWaiting = m_bImageReady;
    if (!m_bImageReady)
        sendGapValues();
}

void GapDataHelper::sendGapValues()
{
    setGapTestBit(true);
    GapValueTriples triples(m_nValuesChannel);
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

void GapDataHelper::updateLineList(const QList<GapLineRecord> &lines, bool endValues)
{
    const QByteArray neutral(3, kNeutral);
    QVector<QRect> rects;
    QVector<QByteArray> values;
    QList<GapLineRecord> records;
    // The colour rows a fourth byte names (0 to 2), else every channel.
    std::array<GapValueTriples, 4> rows{GapValueTriples(0), GapValueTriples(1), GapValueTriples(2), GapValueTriples()};
    for (const GapLineRecord &record : lines) {
        // A record with its three values keeps them, and its colour row; one with its line alone
        // is neutral.
        const QByteArray value = record.value.size() >= 3 ? record.value.left(3) : neutral;
        const int row = record.value.size() >= 4 ? int(quint8(record.value.at(3))) : 3;
        GapValueTriples &triples = rows[std::size_t(row <= 2 ? row : 3)];
        const QVector<QRect> pieces = rectsOf(record);
        for (int i = 0; i < pieces.size(); ++i) {
            rects << pieces.at(i);
            values << triples.of(value.at(endValues ? i : 1));
        }
        records.append({record.line, row <= 2 ? value + char(row) : value});
    }
    sendLineList(rects, values, records);
}

void GapDataHelper::takePictureValues(const QList<GapLineRecord> &lines, const QImage &picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    QVector<QRect> rects;
    QVector<QByteArray> values;
    QList<GapLineRecord> records;
    for (const GapLineRecord &record : lines) {
        // Each piece as the export writes it: its colour, which the window holds again as it is;
        // the seam's value of the piece is the colour's strongest channel (a channel key's step
        // leaves the other two at 0). A seam whose pieces all carry one channel alone is that
        // channel's colour row, as after a step with that key: a redrawn grid keeps its colour. A
        // black piece holds no value (a seam's values are 1 to 255): the export leaves a seam the
        // window did not hold black, such as an LED board's edge never stepped. It is neutral, in
        // the colour row the other pieces tell.
        QByteArray value;
        QVector<QRect> pieces;
        QVector<QByteArray> triples;
        std::array<bool, 3> alone{true, true, true};
        std::array<bool, 3> carried{false, false, false};
        for (const QRect &piece : rectsOf(record)) {
            const QPoint at = piece.center();
            const QColor colour =
                rgb.valid(at) ? rgb.pixelColor(at) : QColor(kNeutralLevel, kNeutralLevel, kNeutralLevel);
            const char rgb[3] = {char(colour.red()), char(colour.green()), char(colour.blue())};
            pieces << piece;
            triples << QByteArray(rgb, 3);
            value.append(char(std::max({colour.red(), colour.green(), colour.blue()})));
            const int channels[3] = {colour.red(), colour.green(), colour.blue()};
            for (int row = 0; row < 3; ++row) {
                alone[std::size_t(row)] = alone[std::size_t(row)] && channels[(row + 1) % 3] == 0
                                          && channels[(row + 2) % 3] == 0;
                carried[std::size_t(row)] = carried[std::size_t(row)] || channels[row] > 0;
            }
        }
        int seamRow = 3;
        for (int row = 0; row < 3; ++row) {
            if (alone[std::size_t(row)] && carried[std::size_t(row)]) {
                seamRow = row;
                break;
            }
        }
        for (int i = 0; i < value.size(); ++i) {
            if (value.at(i) != 0)
                continue;
            value[i] = kNeutral;
            triples[i] = seamRow <= 2 ? QByteArray(3, '\0') : QByteArray(3, kNeutral);
            if (seamRow <= 2)
                triples[i][seamRow] = kNeutral;
        }
        if (seamRow <= 2)
            value.append(char(seamRow));
        rects << pieces;
        values << triples;
        records.append({record.line, value});
    }
    sendLineList(rects, values, records);
}

void GapDataHelper::sendLineList(const QVector<QRect> &rects, const QVector<QByteArray> &values,
                                 const QList<GapLineRecord> &records)
{
    m_pGapData->sendUpdateLineList(rects, values);
    // The window's lines are these now, and only these.
    m_mapLine.clear();
    for (const GapLineRecord &record : records)
        m_mapLine.insert(boundingRect(record.line), record.value);
    // The window holds these values now: steps made on the lines it held before are stale.
    m_bValuesWaiting = false;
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

bool GapDataHelper::showGreyPatches(const QList<GapLineRecord> &lines, const std::function<bool()> &stillWanted)
{
    const int helperType = std::exchange(m_nScreenType, int(eScreenGrey));
    const int windowType = m_pGapData->screenType();
    m_pGapData->sendScreenType(eScreenGrey);
    // Lets the window take the new type in before the patches arrive.
    // (At least one turn, however late this thread comes back to it.)
    const QDeadlineTimer pause(kGreyPauseMs);
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    while (!pause.hasExpired());
    if (stillWanted && !stillWanted()) {
        // Nothing greyed: the window, which would grey whatever it composes next, and the helper
        // are back on the types they had, unless another was set meanwhile.
        if (m_nScreenType == eScreenGrey)
            m_nScreenType = helperType;
        if (m_pGapData->screenType() == eScreenGrey)
            m_pGapData->sendScreenType(windowType);
        return false;
    }
    // The grey seams hold 128 from now on: these, or every seam when none is given.
    const QByteArray neutral(3, kNeutral);
    if (lines.isEmpty()) {
        for (QByteArray &value : m_mapLine)
            value = neutral;
    }
    for (const GapLineRecord &record : lines)
        m_mapLine.insert(boundingRect(record.line), neutral);
    pushGapLines(lines);
    return true;
}
