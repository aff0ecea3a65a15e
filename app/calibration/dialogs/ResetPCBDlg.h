#pragma once

#include <QSize>
#include <QUuid>
#include <QWidget>

class MCCusSwitchButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QSpinBox;

// Strip with which the user overrides the LED-board size that the calibration and gap pages cut
// cabinets into. One widget serves both pages: each takes it into its own layout when shown and
// listens to it while current. A size must divide the cabinet size; the switch sends it.
class ResetPCBDlg : public QWidget
{
    Q_OBJECT
public:
    static ResetPCBDlg *instance();
    // Whether side is a board side the cabinet side splits into without remainder.
    static bool fitsCabinet(int side, int cabinetSide);

    // moduleSize: the cabinet size; pcbSize: the page's board size (0 x 0 when unknown, then the
    // cabinet size is offered). It becomes the size the switch gives back only while the switch is
    // off: with it on, the page's size is the custom one.
    void setSizes(QSize moduleSize, QSize pcbSize);
    // The page shows another card now and cuts its cabinets into pcbSize: a custom size other than
    // that is not in force for it, so the switch goes off; pcbSize, the card's own, becomes the
    // size the switch gives back, also when the switch stays on for a custom size equal to it.
    void showCardSizes(QSize moduleSize, QSize pcbSize);
    // The board size of the card the page shows, as read from it: the size the switch gives back,
    // also while a custom size stays on.
    void setCardBoardSize(QSize pcbSize) { m_defaultPCBSize = pcbSize; }
    // The card whose sizes the strip shows, as the page that showed it last said. Both pages go by
    // it: a custom size set on one page for a card is not another card's on the other page.
    QUuid card() const { return m_card; }
    void setCard(const QUuid &card) { m_card = card; }
    QSize resetSize() const { return m_resetSize; }
    QSize defaultPCBSize() const { return m_defaultPCBSize; }
    QSize moduleSize() const { return m_moduleSize; }
    // The page kept the board size it had: the switch goes back to what it was before its last
    // click, without asking for a size.
    void undoSwitch();
    // Draws the heading in font, spacing pixels after its radio button, for a page whose section
    // headings look so; a page that takes the strip in finds it with its own heading again.
    void setHeadingStyle(const QFont &font, int spacing);

signals:
    void sig_ResetPCBSize(QSize &size);

public slots:
    void on_radioButton_ResetPCBDlg_clicked();
    void on_spinBox_Width_editingFinished();
    void on_spinBox_Height_editingFinished();
    void on_btnSwitchEnable_clicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    explicit ResetPCBDlg(QWidget *parent = nullptr);
    void buildUi();
    void restoreHeadingStyle();

    QHBoxLayout *m_titleRow = nullptr;
    QLabel *m_caption = nullptr;
    QFrame *m_sizeFrame = nullptr;
    QSpinBox *m_width = nullptr;
    QSpinBox *m_height = nullptr;
    MCCusSwitchButton *m_switch = nullptr;
    QSize m_moduleSize;
    QSize m_defaultPCBSize;
    QSize m_resetSize;
    QUuid m_card;
};
