#pragma once

#include <QGraphicsScene>

// The scene of the lamp-board picker: a left press on a cell chooses it; any other press chooses
// nothing.
class MyScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit MyScene(QObject *parent = nullptr);

    int selectedPosition() const { return m_selectedPosition; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int m_selectedPosition = 0;
};
