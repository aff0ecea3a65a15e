#pragma once

#include "quillet_export.h"

#include <QHeaderView>
#include <QPixmap>
#include <QVector>

class QVariantAnimation;

// A table header in which one section acts as a button: hovering shows a still picture, a click
// plays a strip of frames once, and a result picture may follow for three seconds.
class QUILLET_EXPORT AnimationHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    struct AB_PixmapInfo
    {
        QString pixmapPath;          // frames side by side, equal widths
        quint16 frameCount = 0;
        quint16 duration = 0;        // milliseconds for the whole strip
    };

    // 1 normal, 2 hovered, 3 playing, 4 after the result picture, 5 showing the result picture.
    enum State { StateNormal = 1, StateHovered = 2, StatePlaying = 3, StateAfterResult = 4, StateResult = 5 };

    static constexpr int kLastFramePauseMs = 500;
    static constexpr int kResultPictureMs = 3000;

    explicit AnimationHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    void setAnimated(bool on, int section);
    void setAnimationPixmap(const QString &stillPath, const AB_PixmapInfo &info);
    void setAnimationItemOtherPixmap(int section, const QString &path);

    bool isAnimated() const { return m_animated; }
    int animatedSection() const { return m_section; }
    int state() const { return m_state; }
    int currentFrame() const { return m_currentFrame; }
    const QVector<QPixmap> &frames() const { return m_frames; }
    QPixmap resultPixmap() const { return m_resultPixmap; }

signals:
    void AnimationItemClicked(int logicalIndex);

private slots:
    void animationvaluechange(const QVariant &value);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void setState(int state);
    // The pause at the last frame, then the result picture or the normal state.
    void lastFrameShown();
    void finishRun();

    bool m_animated = false;
    int m_section = -1;
    QVariantAnimation *m_animation = nullptr;
    QVector<QPixmap> m_frames;
    int m_currentFrame = 0;
    QPixmap m_stillPixmap;
    QPixmap m_resultPixmap;
    int m_state = StateNormal;
    int m_run = 0; // counts plays, so the waits of an earlier play do not touch a later one
};
