#pragma once

#include "GapLineRecord.h"
#include "GapPatternTypes.h"

#include "device/CardHandle.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QVector>

#include <functional>

class GapData;
class QImage;

// Turns the gap page's seam lines into patches of the gap pattern window (three per line: its
// first pixel, the run between, its last pixel) and keeps the cards' gap-test bit on while seam
// values are on the wall and off otherwise.
class GapDataHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr quint32 kGapTestRegister = 94;
    static constexpr char kGapTestBit = 0x02;
    static constexpr int kRegisterWaitMs = 2000;
    static constexpr int kResultShowMs = 2500;

    explicit GapDataHelper(GapData *gapData = nullptr);
    ~GapDataHelper() override;

    GapData *gapData() const { return m_pGapData; }
    int screenType() const { return m_nScreenType; }
    const QVector<GapLineRecord> &gapLines() const { return m_listGapLine; }
    // The cards' gap-test register as last written (when they were all written one byte; else a
    // byte holding the gap-test bit as written); empty while unknown (after a refused write, or for
    // a card shown afresh).
    const QByteArray &registerImage() const { return m_regImage; }
    // False only when the cards are known to be out of gap-test mode.
    bool mayBeInGapTest() const { return m_regImage.isEmpty() || (m_regImage.at(0) & kGapTestBit); }
    // After a change of the bit the cards refused: whether the wall may still be in gap-test mode. A
    // change refused whole (a card did not report its register) wrote no card, so the wall is in it
    // only where the page had raised the bit.
    bool leftInGapTest() const { return m_refusedWhole ? m_raised && mayBeInGapTest() : mayBeInGapTest(); }
    // The bit was asked on since the card was shown afresh and is not known off since: only then
    // has the page anything to put back on that card's wall.
    bool raisedGapTest() const { return m_raised; }
    bool imageReady() const { return m_bImageReady; }
    const QString &picturePath() const { return m_strPicturePath; }

    // 0 red, 1 green, 2 blue, anything else all three channels carry the seam value.
    int m_nChannelMode = 3;

    // The sender card whose receiving cards the register read and the gap-test bit reach, asked
    // at each call; the card in use while none is given.
    void setCardSource(std::function<CardHandle()> card);

    void connectServer(bool connect);
    QByteArray readGapTestRegister();
    // The write's result; success when the image already holds the requested state.
    DAPI::EResult setGapTestBit(bool on);
    // The receiving cards of a card shown afresh (another card, or the same one plugged back): what
    // their register holds is not known, so the next request is written whichever state it asks for.
    void resetRegisterImage();
    // The page lets the wall go and hides the window, which then reports no end of its pass:
    // values waiting for it are not sent, and the next steps are not kept waiting.
    void letWindowGo()
    {
        m_bValuesWaiting = false;
        m_bImageReady = false;
    }
    // Values of a step still waiting for the end of the window's pass go now: a window turned to
    // other seams, or to the export, before that end would never take them.
    void sendWaitingValues();
    // Clears the gap-test bit on the receiving cards of another card than the one the page shows
    // (their register read first); the image of the page's own wall stays.
    DAPI::EResult clearGapTestBitOf(const CardHandle &other);
    void pushGapLines(const QList<GapLineRecord> &lines);
    // A step's records side by side: a step over thousands of seams allocates once for them, not
    // once per seam. Each record holds the seam's three values; without endValues (the ends hidden)
    // the window shows its average over the whole seam, and the seam keeps its end values.
    void pushGapValues(const QVector<GapLineRecord> &lines, bool endValues = true);
    // The seam lines of the grid to the window, each with its three values when the record holds
    // them, else neutral; without endValues the window shows the average over the whole seam. The
    // records are kept by their bounding rectangles, with the seam's values from then on (those of
    // each step, the grey of an initialisation): lineRecords gives them back.
    void updateLineList(const QList<GapLineRecord> &lines, bool endValues = true);
    // The same lines with the values a gap picture of the wall's size holds where the export
    // writes them: the window takes each piece's colour as it is, the records its value.
    void takePictureValues(const QList<GapLineRecord> &lines, const QImage &picture);
    QList<GapLineRecord> lineRecords() const;
    // The values the window holds for a seam line (a fourth byte names the colour row a channel
    // key gave them); empty when it holds none.
    QByteArray heldValues(const QLineF &line) const { return m_mapLine.value(boundingRect(line)); }
    void saveImage(const QString &path);
    void sendPicturePath(const QString &path);
    void showPicture(const QString &path);
    // Greys these seams (every seam when none is given) after a pause that lets the window take
    // the grey in; the pause keeps the event loop running: when `stillWanted` then says no, no
    // seam is greyed, the window and the helper are back on the screen types they had, and false
    // is returned.
    bool showGreyPatches(const QList<GapLineRecord> &lines, const std::function<bool()> &stillWanted = {});

    // The pixel-thick rectangle a seam line covers, as the pattern window keys its lines.
    static QRect boundingRect(const QLineF &line);

signals:
    // A change of the gap-test bit refused whole: the text names the receiving cards that did not
    // report their register.
    void gapTestRefused(const QString &text);

public slots:
    void slot_RequestGapData(bool isSendData);

private:
    CardHandle card() const;
    void sendLineList(const QVector<QRect> &rects, const QVector<QByteArray> &values,
                      const QList<GapLineRecord> &records);
    // The records of m_listGapLine with their values to the pattern window, the gap-test bit on.
    void sendGapValues();
    // The gap-test register of that card's receiving cards, the detection already paused.
    static QByteArray readRegister(const CardHandle &target);

    GapData *m_pGapData;
    std::function<CardHandle()> m_card;
    int m_nScreenType = eScreenBlinkSeams;
    QVector<GapLineRecord> m_listGapLine;
    // The colour channel m_listGapLine's values were given in.
    int m_nValuesChannel = 3;
    QByteArray m_regImage = QByteArray(1, '\0');
    bool m_raised = false;
    bool m_refusedWhole = false;
    bool m_bImageReady = false;
    // Values given while the window composed, sent when its pass ends.
    bool m_bValuesWaiting = false;
    RectValueMap m_mapLine;
    QString m_strPicturePath;
};
