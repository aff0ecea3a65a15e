#pragma once

#include "shell/FramlessDialog.h"
#include "shell/ShownCard.h"

#include <AutoBrightnessTypes.h>

#include <QList>

class MCCusUpdateStrategyListItemWidget;
class QListWidget;
class QPushButton;

// Changes strategies the card in use already holds: one editable row per strategy. "OK" writes every
// valid row back under its own id and sensor type and reports each success; written rows leave, and
// the dialog closes once none is left.
class MCUpdateBrightnessStrategy : public FramlessDialog
{
    Q_OBJECT

public:
    explicit MCUpdateBrightnessStrategy(QWidget *parent = nullptr);
    ~MCUpdateBrightnessStrategy() override;

    // Shows one row per distinct id, in the order given; they are the strategies of the card in use,
    // and "OK" writes them to no other card.
    void setStrategies(const QList<VDL::tagAutoBrightnessStrategyInfo> &strategies);

signals:
    void sig_updateDone(VDL::SAutoBrightnessStrategyInfo itemInfo, int successCount);

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void removeStrategyItem(int row);
    MCCusUpdateStrategyListItemWidget *rowAt(int row) const;
    // Checks the range of a row against the card's other strategies and the other rows; the row
    // shows the answer, and a row that overlaps gives no record.
    void checkOverlap(int row, const QList<VDL::tagAutoBrightnessStrategyInfo> &cardStrategies);

    QList<quint16> m_shownIds;
    ShownCard m_card;
    QListWidget *m_listWidget = nullptr;
    QPushButton *m_btnOK = nullptr;
    QList<QWidget *> m_headerCells;  // "widget_2" to "widget_9"
};
