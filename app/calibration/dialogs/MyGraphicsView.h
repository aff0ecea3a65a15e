#pragma once

#include <QGraphicsView>

// The view of the lamp-board picker. While Control is held it shows the arrow cursor and keeps
// mouse presses away from the scene, so no cell is chosen.
class MyGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit MyGraphicsView(QWidget *parent = nullptr);
    ~MyGraphicsView() override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showArrow();
    void restoreCursor();

    // One arrow cursor of ours at most on the application's cursor stack: key repeats and presses
    // whose release never reaches the view must not leave it unbalanced.
    bool m_arrowShown = false;
};
