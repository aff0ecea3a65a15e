#include "MyScene.h"

#include "MyRectItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QTransform>

MyScene::MyScene(QObject *parent)
    : QGraphicsScene(parent)
{
}

void MyScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mousePressEvent(event);
    for (QGraphicsItem *item : items()) {
        if (auto *cell = dynamic_cast<MyRectItem *>(item))
            cell->setChosen(false);
    }
    // The answer is what the picker shows: a press that clears the marks clears the choice.
    m_selectedPosition = 0;
    if (event->button() != Qt::LeftButton)
        return;
    if (auto *cell = dynamic_cast<MyRectItem *>(itemAt(event->scenePos(), QTransform()))) {
        cell->setChosen(true);
        m_selectedPosition = cell->text().toInt();
    }
}
