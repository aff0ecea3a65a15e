#pragma once

#include "shell/FramlessDialog.h"
#include "shell/ShownCard.h"

#include <QByteArray>
#include <QHash>
#include <QMap>

class MCBrightnessStrategyAdvancedSetting;
class MCCusStrategyListItemWidget;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// Prepares new brightness strategies, one row each, and stores them on the card in use. A row's time
// range must be free on the card and among the other rows; "Implement" writes every valid row under
// the chosen sensor type with the advanced values of the run, and only to the card the rows were
// made for.
class MCBrightnessStrategySetting : public FramlessDialog
{
    Q_OBJECT

public:
    explicit MCBrightnessStrategySetting(QWidget *parent = nullptr);
    ~MCBrightnessStrategySetting() override;

    // Starts afresh, for the card in use, with one empty row and room for maxCount strategies.
    void resetList(int maxCount);

    // Whether start-end fits among the ranges of map (start time to end time): no range may start
    // at the same second, and it may only touch its neighbours.
    static bool isTimeRangeAvailable(const QMap<QByteArray, QByteArray> &map, const QByteArray &start,
                                     const QByteArray &end);

signals:
    void sig_WidgetItemNewTimeRangeCmpComplete(bool bValid, int index);
    void sig_AddNewStrategysDone(bool bSuccess);

public slots:
    void slot_deleteStrategyDone(int strategyCount);
    void on_btnAdvancedSetting_clicked();
    void on_btnAdd_clicked();
    void on_btnDelete_clicked();
    void on_btnImplement_clicked();
    void slot_WidgetItemAddNewTimeRange(const QByteArray &startTime, const QByteArray &endTime, int index);
    void slot_WidgetItemUpdateTimeRange(const QByteArray &startTime, const QByteArray &endTime);

private:
    void setupUi();
    void addStrategyItem();
    void removeStrategyItem(int row);
    void removeAllItems();
    MCCusStrategyListItemWidget *rowAt(int row) const;
    // Gives back the range a row had accepted, if it has one.
    void releaseRange(int itemIndex);
    void updateCountLine();
    void ensureAdvancedDialog();

    MCBrightnessStrategyAdvancedSetting *m_advancedDialog = nullptr;
    QMap<QByteArray, QByteArray> m_newTimeRanges;
    // The start of the range each row (by its index) holds in m_newTimeRanges: a row only ever gives
    // back its own range, never one that another row holds at the same start or end.
    QHash<int, QByteArray> m_acceptedStarts;
    int m_itemCounter = 0;
    int m_maxStrategyCount = 30;
    ShownCard m_card;  // the card the rows are made for

    QLabel *m_labelTip = nullptr;
    QComboBox *m_comboBoxDevName = nullptr;
    QListWidget *m_listNewStrategy = nullptr;
    QPushButton *m_btnImplement = nullptr;
};
