#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// The strip with the minimise, maximise and close buttons at the top of a frameless dialog. The
// style picks its colour and buttons: 0 dark with three buttons, 1 and 2 close only.
class TitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit TitleBar(QWidget *parent = nullptr, int style = 0);

    QToolButton *minimizeButton() const { return m_toolBtnMinSize; }
    QToolButton *maximizeButton() const { return m_toolBtnMaxSize; }
    QToolButton *closeButton() const { return m_toolBtnClose; }
    // The window's name at the left of the bar; nothing shows until a dialog gives one.
    void setTitle(const QString &title);
    QString title() const;

    // Maximises a normal window and restores a maximised one, then brings the button in line.
    static void toggleMaximized(QWidget *window, QToolButton *button);
    // Tool tip "Normal" and property "maximizeProperty" "restore" for a maximised window, else
    // "Maximize" and ""; re-polished so that style-sheet selectors on the property follow.
    static void syncMaximizeButton(QToolButton *button, bool maximized);
    // Tool tips "Minimize" and "Close" for a title bar's picture buttons.
    static void nameWindowButtons(QToolButton *minimize, QToolButton *close);

private slots:
    void on_toolBtnMinSize_clicked();
    void on_toolBtnMaxSize_clicked();
    void on_toolBtnClose_clicked();

private:
    void buildUi();

    QWidget *m_titleBarWidget = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_toolBtnMinSize = nullptr;
    QToolButton *m_toolBtnMaxSize = nullptr;
    QToolButton *m_toolBtnClose = nullptr;
};
