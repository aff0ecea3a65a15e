#pragma once

#include <QSize>
#include <QWidget>

class MyGraphicsView;
class MyScene;

// The lamp-board picker: the boards of one cabinet as a grid of numbered cells, numbered row by
// row from the top left; the clicked cell's number is the chosen board.
class LampDataTip : public QWidget
{
    Q_OBJECT
public:
    explicit LampDataTip(QWidget *parent = nullptr);
    ~LampDataTip() override;

    // counts: (rows, columns) of boards; cap: (board width, board height), the largest cell.
    void setGrid(QSize counts, QSize cap);
    int selectedPosition() const;
    MyScene *scene() const { return m_scene; }
    MyGraphicsView *view() const { return m_view; }

private:
    void rebuild();

    QSize m_counts{1, 1};
    QSize m_cap{1000, 1000};
    MyScene *m_scene = nullptr;
    MyGraphicsView *m_view = nullptr;
};
