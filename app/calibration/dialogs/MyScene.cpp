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
    if (event->button() != Qt::LeftButton)
        return;
    if (auto *cell = dynamic_cast<MyRectItem *>(itemAt(event->scenePos(), QTransform()))) {
        cell->setChosen(true);
        m_selectedPosition = cell->text().toInt();
    }
}
