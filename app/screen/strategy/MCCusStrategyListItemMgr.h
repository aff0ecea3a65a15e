#pragma once

#include <AutoBrightnessTypes.h>

#include <QByteArray>
#include <QWidget>

class QAbstractSpinBox;
class QFrame;
class QStatusBar;

// The logic both strategy rows share: checks the time range the user picks, reads the row's
// controls into a record and its stored bytes, and loads a record back into them.
class MCCusStrategyListItemMgr : public QWidget
{
    Q_OBJECT

public:
    MCCusStrategyListItemMgr(QWidget *row, QStatusBar *statusBar);
    ~MCCusStrategyListItemMgr() override;

    bool checkTimeRange(const QByteArray &start, const QByteArray &end);
    VDL::tagAutoBrightnessStrategyInfo strategyInfo() const;
    QByteArray toByteArray() const;
    void timeRange(QByteArray &start, QByteArray &end) const;
    void setStrategyInfo(const VDL::tagAutoBrightnessStrategyInfo &info);
    void setItemIndex(int index);
    int itemIndex() const { return m_itemIndex; }

    // The range as "hh:mm:ss-hh:mm:ss"; all zeros unless both times have their three bytes.
    static QString timeRangeText(const QByteArray &start, const QByteArray &end);

    // The minimum width of a value column in the strategy tables: English headers need more room.
    static int columnWidthUnit();

    // Appends a 16-bit value as the stored record carries it (little-endian).
    static void appendU16(QByteArray &bytes, quint16 value);

    // The time frame both rows start with: the range box above the error line.
    static QFrame *createTimeFrame(QWidget *row);

    // A value box of a row: two decimals when decimal, else whole numbers; steps of 1 from 0.
    static QAbstractSpinBox *createSpinBox(QWidget *parent, const char *name, bool decimal, int maximum);

    // Re-emits this manager's range signals as the row's own, and hands overlap answers back.
    template <typename Row>
    void forwardTo(Row *row)
    {
        connect(this, &MCCusStrategyListItemMgr::sig_WidgetItemAddNewTimeRange, row,
            [row](const QByteArray &start, const QByteArray &end, int index, QWidget *wnd) {
                if (wnd == row)
                    emit row->sig_WidgetItemAddNewTimeRange(start, end, index);
            });
        connect(this, &MCCusStrategyListItemMgr::sig_WidgetItemUpdateTimeRange, row,
            [row](const QByteArray &start, const QByteArray &end, QWidget *wnd) {
                if (wnd == row)
                    emit row->sig_WidgetItemUpdateTimeRange(start, end);
            });
    }

    // How long an error stays on the row's error line.
    static constexpr int kMessageTimeoutMs = 1440000;

signals:
    void sig_WidgetItemAddNewTimeRange(const QByteArray &startTime, const QByteArray &endTime, int index,
        QWidget *wnd);
    void sig_WidgetItemUpdateTimeRange(const QByteArray &startTime, const QByteArray &endTime, QWidget *wnd);

public slots:
    void slot_WidgetItemNewTimeRangeCmpComplete(bool bValid, int index);

private:
    template <typename T>
    T *control(const char *name) const;
    void showMessage(const QString &text);

    QStatusBar *m_statusBar = nullptr;
    QWidget *m_row = nullptr;
    int m_itemIndex = -1;
    bool m_timeRangeValid = true;
};
