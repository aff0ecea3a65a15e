#pragma once

#include "shell/FramlessDialog.h"
#include "shell/ShownCard.h"

#include <AutoBrightnessTypes.h>

#include <QList>
#include <QMap>

class CardHandle;
class MCBrightnessStrategySetting;
class MCUpdateBrightnessStrategy;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

// The brightness strategies the card in use holds (at most 30): read into a table, deleted and
// changed in edit mode, and added in the new-strategy editor. A list read from another card than
// the one in use is neither deleted from, updated nor added to: it is read again first.
class MCBrightnessStrategy : public FramlessDialog
{
    Q_OBJECT

public:
    explicit MCBrightnessStrategy(QWidget *parent = nullptr);
    ~MCBrightnessStrategy() override;

    // Back to view mode with the list of the card in use, read afresh.
    void resetView();

    static constexpr int kMaxStrategies = 30;

public slots:
    void slot_updateDone(VDL::SAutoBrightnessStrategyInfo itemInfo, int successCount);
    void on_btnAddNewStrategy_clicked();
    void on_toolBtnRefreshList_clicked();
    void on_btnEditMode_clicked(bool checked);
    void onItemChecked(QTableWidgetItem *item);
    void on_btnDeleteStrategy_clicked();
    void slot_AddNewStrategysDone(bool bSuccess);
    void on_btnUpdateStrategy_clicked();
    void on_tbtn_min_clicked();
    void on_tbtn_close_clicked();

protected:

private:
    void setupUi();
    void setupTable();
    void fillTable(const CardHandle &card);
    void fillColumns(int row, const VDL::tagAutoBrightnessStrategyInfo &info, bool withDeviceName);
    void updateRow(const VDL::tagAutoBrightnessStrategyInfo &info, int successCount);
    void setEditColumnsShown(bool shown);
    void uncheckAll();
    void setButtonsEnabled(bool enabled);
    void showStatus(const QString &text, int timeoutMs);
    QTableWidgetItem *checkItem(quint16 id, bool checked) const;
    // True, after reading the card in use again, when the table holds another card's list.
    bool refuseListOfOtherCard();

    MCBrightnessStrategySetting *m_editor = nullptr;
    bool m_editMode = false;
    QList<quint16> m_checkedIds;
    QMap<quint16, VDL::tagAutoBrightnessStrategyInfo> m_cache;
    ShownCard m_listCard;  // the card whose list the table holds
    QStatusBar *m_statusBar = nullptr;
    MCUpdateBrightnessStrategy *m_updateDialog = nullptr;

    QLabel *m_tip = nullptr;
    QPushButton *m_btnEditMode = nullptr;
    QToolButton *m_toolBtnRefreshList = nullptr;
    QTableWidget *m_listStrategy = nullptr;
    QPushButton *m_btnAddNewStrategy = nullptr;
    QPushButton *m_btnDeleteStrategy = nullptr;
    QPushButton *m_btnUpdateStrategy = nullptr;
};
