#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>

class LampDataTip;

// Asks which LED board of a cabinet a whole-cabinet coefficient file belongs to, before that
// board's data is taken from the file: a grid of numbered boards; 0 means none was chosen.
class ImportTipDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ImportTipDialog(QWidget *parent = nullptr);

    // counts: (rows, columns) of boards; cap: (board width, board height).
    void setBoardGrid(QSize counts, QSize cap);
    unsigned int selectedPosition() const;
    LampDataTip *picker() const { return m_picker; }

public slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildUi();

    LampDataTip *m_picker = nullptr;
    QPoint m_pressGlobal;
    QPoint m_pressWindow;
};

// The board-position chooser of the port-block helper: runs the dialog for a grid of (rows,
// columns) boards of boardSize pixels and answers the chosen board, numbered row by row from 1,
// or 0 when the user cancelled or chose none.
int chooseBoardPosition(QSize grid, QSize boardSize);
