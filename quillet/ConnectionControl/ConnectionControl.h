#pragma once

#include "quillet_export.h"

#include <QPointer>
#include <QWidget>

#include <QStackedLayout>

#include <functional>

// Host of the connection diagram: creates the scene and the frame, puts the scene in the frame's
// view, draws the background grid and keeps the frame in a stacked layout. Pages that show the
// diagram take scene and frame over with resetScene().
class QUILLET_EXPORT ConnectionControl : public QWidget
{
    Q_OBJECT

public:
    static void createConnectionControl(QWidget *parent, unsigned short xStep, unsigned short yStep);
    // Makes the control, its scene and frame for `parent` when any of the three is first asked for
    // (instance() of each), not now; `made` runs once they are. Nothing is made once `parent` has
    // gone; a control that exists already, or one asked for by a host still there, stays.
    static void createOnFirstUse(QWidget *parent, unsigned short xStep, unsigned short yStep,
                                 std::function<void(ConnectionControl *)> made = {});
    // Made when createOnFirstUse asked for it and this is its first use.
    static ConnectionControl *instance();
    ~ConnectionControl() override;

    void resetScene(QWidget *parent, bool redrawGrid, unsigned short xStep, unsigned short yStep);
    void fitInView(const QRectF &rect, Qt::AspectRatioMode mode);
    QStackedLayout *getStackedLayout() const { return m_stackedLayout; }

protected:
    explicit ConnectionControl(QWidget *parent = nullptr, unsigned short xStep = 30, unsigned short yStep = 30);

private:
    void init(QWidget *parent, unsigned short xStep, unsigned short yStep);
    void drawLines(unsigned short xStep, unsigned short yStep);
    void fitFrameView();

    QPointer<QStackedLayout> m_stackedLayout;

    static ConnectionControl *s_connectionControl;
};
