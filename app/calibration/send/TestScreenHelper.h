#pragma once

#include <QByteArray>
#include <QDialog>
#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QTimer>
#include <QUuid>

class CardHandle;
class CorrectDataHelper;

// Delivers converted coefficients to the wall. Picture types: the coded pictures of each block are
// shown one per step over the blocks' place on the PC output that feeds the wall, in a frameless
// window on top without a mouse pointer; the window deletes itself after the last step. DC types:
// each block is uploaded through the device-control library with its progress on the page's busy
// overlay.
class TestScreenHelper : public QDialog
{
    Q_OBJECT
public:
    using Result = QPair<CorrectDataHelper *, QByteArray>;
    static constexpr int kStepMs = 500;

    // One send of calibration data at a time: the cards take whatever pictures are on show (or
    // uploads arrive), and two sends at once would mix them. A send holds its turn from its
    // conversion to its end; one started meanwhile (its wait runs events, so the pages stay
    // usable) gets none, is refused and says so on the status bar.
    class SendTurn
    {
    public:
        SendTurn();
        ~SendTurn();
        SendTurn(const SendTurn &) = delete;
        SendTurn &operator=(const SendTurn &) = delete;
        bool granted() const { return m_granted; }
        // A send holds its turn now.
        static bool taken();
        // What a refused send tells the user.
        static QString refusal();

    private:
        bool m_granted;
    };

    explicit TestScreenHelper(QWidget *parent = nullptr);
    ~TestScreenHelper() override;

    // The images at their block positions, the window reaching from the screen origin.
    void showImagesOnScreen(QList<Result> results);
    // Any other run still on show ends first (cancel), without its showImageFinished.
    void showImages(QList<Result> results);
    // True when every block was sent; stops at the first block that fails, and at a block dropped
    // (retired) while the blocks before it were uploaded. Every block goes to the card whose wiring
    // built it, whatever card is chosen while the send waits.
    bool sendDCCorrectData(QList<Result> results);
    // Why the last DC send failed: the block and what went wrong.
    QString failure() const { return m_failure; }
    // The blocks the last DC send uploaded, before it ended or stopped.
    int uploadedBlocks() const { return m_uploaded; }
    // Ends a picture run at once, without showImageFinished: its blocks are gone. The dialog
    // deletes itself as at the end of a run.
    void cancel();
    // Its owner goes: the dialog deletes itself, once its uploads (if any run) have returned.
    void deleteWhenIdle();

    // Added to the position of every dialog shown afterwards.
    static void setScreenOffset(QPoint offset);
    static QPoint screenOffset();
    // The time each picture is on screen (kStepMs); tests shorten it.
    static void setStepInterval(int milliseconds);
    static int stepInterval();

    // The converted data of the run on show.
    QList<Result> results() const { return m_results; }
    int imageIndex() const { return m_imageIndex; }
    int lastIndex() const { return m_lastIndex; }
    bool isShowing() const { return m_stepTimer.isActive(); }

signals:
    void sig_UpgradeSingleFinished();
    void showImageFinished();

public slots:
    void showImageTimeOut();
    void slot_onUpgradeFinished();
    void slot_onUpgradeValueChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A block's pictures and its place, kept apart from the helper: the manager may replace its
    // helpers (the wiring read again) while the pictures are still on show.
    struct BlockImages
    {
        QRect place;
        QList<QImage> images;
    };
    // Hides the window, lets go of the pictures and schedules the dialog's deletion.
    void endRun();
    // A message of the block being sent, its format translated: %1 port, %2 sub-port, %3 card.
    QString blockMessage(const char *what) const;
    // 0 sent, else the message of the failure.
    QString uploadBlock(const Result &result, const CardHandle &card);

    QTimer m_stepTimer;
    int m_imageIndex = 0;
    int m_lastIndex = 0;
    QString m_failure;
    int m_uploaded = 0;
    QList<Result> m_results;
    QList<BlockImages> m_images;
    bool m_wholeScreen = false;
    bool m_uploading = false;
    bool m_deleteWhenIdle = false;
    QFutureWatcher<quint16> m_progressWatcher;
    quint8 m_portByte = 0xFF;
    quint16 m_moduleIndex = 0xFFFF;
};
