#pragma once

#include <QDialog>
#include <QRect>

// The plain grey window under the gap pattern window, of the same size, so the wall shows grey
// wherever the pattern window is see-through.
class BottomImage : public QDialog
{
    Q_OBJECT
public:
    BottomImage(const QRect &geometry, const QRect &inner, int level);

    void setArea(const QRect &geometry, const QRect &inner, int level);
    int level() const { return m_nLevel; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QRect m_rectGeometry;
    QRect m_rectInner;
    int m_nLevel = 200;
};
