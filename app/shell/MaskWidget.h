#pragma once

#include <QStringList>
#include <QWidget>

class ProgressMessageWnd;

// The translucent veil over the page area with a busy window on top. The navigator owns the one
// instance; pages call showMask before a long device operation and hideMask after it. Masked
// operations nest (one may start inside another's local event loop): veil and busy window stay up,
// with the text of the innermost operation still running, until the last one ends.
class MaskWidget : public QWidget
{
    Q_OBJECT
public:
    // Sized to the parent once; the main window resizes it with itself.
    explicit MaskWidget(QWidget *parent = nullptr);

    // An empty text keeps a text set before (setText), else shows the standard one.
    void showMask(const QString &text = QString());
    // Ends the innermost masked operation: holds the caller for 500 ms, hides when no other one
    // runs, then shows a result tip when there is a message.
    void hideMask(bool success = true, const QString &message = QString());
    void setText(QString text);

    // How long hideMask holds its caller. Tests whose rows do not look at what happens during the
    // hold shorten it; the hold still runs its local event loop. Returns the time it replaces.
    static constexpr int kHoldMs = 500;
    static int setHoldTime(int milliseconds);

    // The busy window, made when first asked for: a start that masks nothing builds none.
    ProgressMessageWnd *busyWindow() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    mutable ProgressMessageWnd *m_busy = nullptr;
    // The text of each masked operation running, the innermost last.
    QStringList m_running;
    static int s_holdMs;
};
