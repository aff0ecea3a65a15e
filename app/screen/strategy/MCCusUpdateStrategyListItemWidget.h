#pragma once

#include <AutoBrightnessTypes.h>

#include <QByteArray>
#include <QWidget>

class MCCusStrategyListItemMgr;
class MCStrategyAdvancedSettingMgr;

// One stored strategy in the update dialog: all its values in a single row, and the card's id it
// is written back under.
class MCCusUpdateStrategyListItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MCCusUpdateStrategyListItemWidget(QWidget *parent = nullptr);
    ~MCCusUpdateStrategyListItemWidget() override;

    void setStrategyInfo(const VDL::tagAutoBrightnessStrategyInfo &info);
    QString deviceName() const;
    QByteArray toByteArray() const;
    VDL::tagAutoBrightnessStrategyInfo strategyInfo() const;
    void setColumnMinimumWidth(int w);
    void timeRange(QByteArray &start, QByteArray &end) const;
    // The answer of an overlap check of the row's range, shown on its error line as in the editor.
    void setTimeRangeFree(bool free);

signals:
    void sig_WidgetItemAddNewTimeRange(const QByteArray &startTime, const QByteArray &endTime, int index);
    void sig_WidgetItemUpdateTimeRange(const QByteArray &startTime, const QByteArray &endTime);

public slots:
    void slot_WidgetItemNewTimeRangeCmpComplete(bool bValid, int index);

private:
    void setupUi();

    MCCusStrategyListItemMgr *m_mgr = nullptr;
    MCStrategyAdvancedSettingMgr *m_advanced = nullptr;
    quint16 m_id = 0xFFFF;
    QString m_deviceName;
};
