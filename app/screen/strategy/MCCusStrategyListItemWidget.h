/*
 * Declares the widget in which one new strategy is entered. Its value, range and index calls go to
 * a manager the row owns, and that manager's range signals come out again as the row's own.
 */
#pragma once

#include <QByteArray>
#include <QWidget>

class MCCusStrategyListItemMgr;

// One strategy to be created: its time range and its screen and ambient brightness limits.
class MCCusStrategyListItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MCCusStrategyListItemWidget(QWidget *parent = nullptr);
    ~MCCusStrategyListItemWidget() override;

    QByteArray toByteArray() const;
    void timeRange(QByteArray &start, QByteArray &end) const;
    // The index is -1 until it is set here.
    void setItemIndex(int index);
    int itemIndex() const;

signals:
    void sig_WidgetItemAddNewTimeRange(const QByteArray &startTime, const QByteArray &endTime, int index);
    void sig_WidgetItemUpdateTimeRange(const QByteArray &startTime, const QByteArray &endTime);

public slots:
    void slot_WidgetItemNewTimeRangeCmpComplete(bool bValid, int index);

private:
    void setupUi();
    void retranslateUi();

    MCCusStrategyListItemMgr *m_mgr = nullptr;
};
