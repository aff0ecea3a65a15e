#pragma once

#include <QScrollArea>

// The gap page's settings panel: a scroll area whose wheel can be switched off, so that turning a
// wheel button inside it steps the button instead of scrolling the panel.
class CustomScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit CustomScrollArea(QWidget *parent = nullptr);

    void setWheelEnabled(bool enabled) { m_wheelEnabled = enabled; }
    bool isWheelEnabled() const { return m_wheelEnabled; }

    // As wide as the panel needs beside its vertical scroll bar: the panel scrolls up and down,
    // its texts are never cut at the side.
    QSize minimumSizeHint() const override;

protected:
    // Scrolls while enabled; otherwise the event is left to the parent.
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_wheelEnabled = true;
};
