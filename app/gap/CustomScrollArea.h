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

protected:
    // Scrolls while enabled; otherwise the event is left to the parent.
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_wheelEnabled = true;
};
