#pragma once

#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QFrame;
class QLabel;
class QMovie;
class QPushButton;
class QSpacerItem;
class QToolButton;

// The frameless message window of every page: a busy window with an animation, a modal question
// with up to three buttons, or a tip that closes itself. Pages use the static entry points; their
// waits spin a local event loop on the GUI thread.
class ProgressMessageWnd : public QDialog
{
    Q_OBJECT
public:
    // Results of showMessage besides those of QDialog: the title row's close button.
    static constexpr int kClosedResult = 255;

    explicit ProgressMessageWnd(QWidget *parent = nullptr, const QString &animationFile = QString());
    ~ProgressMessageWnd() override;

    // A hidden busy window owned by `parent`, its animation running while it shows; the caller
    // shows it and ends it with closeAfter. An empty file keeps the standard animation.
    static ProgressMessageWnd *createBusy(QWidget *parent, const QString &text, const QString &animationFile = QString());
    // The busy window that stands while the program restarts, without parent: it outlives the
    // main window, until the new copy answers.
    static ProgressMessageWnd *createRestartSign();
    // The busy window kept in `window`: made by createBusy the first time, else given `text` with its
    // animation started again. Still hidden when made; the caller shows it.
    static void reuseBusy(QPointer<ProgressMessageWnd> &window, QWidget *parent, const QString &text);
    // Waits the full time, then clears the window and hides it for reuse.
    static void closeAfter(ProgressMessageWnd *window, int milliseconds);
    // What closeAfter does after its wait, at once.
    void resetForReuse();
    // Modal: 1 for OK or Default, 0 for Cancel, Escape or the timed close of a window without
    // buttons (after 3 s), 255 for the close button.
    static int showMessage(QWidget *parent, const QString &text, const QPixmap &icon = QPixmap(), int buttons = 3,
                           const QStringList &buttonTexts = QStringList());
    // A tip that is visible for 2000 ms: kind 0 success, 1 failure, 2 information, other no icon.
    static ProgressMessageWnd *showTip(QWidget *parent, const QString &text, int kind);
    // A refusal the user reads at leisure (every file refused with its reason): not modal, with a
    // failure icon and the title row's close button, it stays until the user closes it.
    static ProgressMessageWnd *showRefusal(QWidget *parent, const QString &text);
    // Whether the window goes by itself after a while, as a tip does.
    bool closesByItself() const { return m_closesByItself; }
    static QPixmap iconFor(int kind);

    void setIcon(const QPixmap &pixmap);
    void setButtons(int flags);
    void setButtonText(int flag, QString text);
    void setText(const QString &text);
    QString text() const;
    // Shows the animation in place of the icon; it runs while the window shows.
    void startAnimation();

private slots:
    void on_btnCancel_clicked();
    void on_btnOK_clicked();
    void on_toolBtnClose_clicked();
    void on_btnDefault_clicked();

private:
    void showTitleBar();
    void buildUi();
    void fadeOut(int durationMs);

    QWidget *m_titleBar = nullptr;
    QLabel *m_titleIcon = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_toolBtnClose = nullptr;
    QFrame *m_textArea = nullptr;
    QSpacerItem *m_iconSpacerLeft = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QSpacerItem *m_iconSpacerRight = nullptr;
    QFrame *m_operationArea = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnDefault = nullptr;
    QPushButton *m_btnOK = nullptr;

    QTimer m_fadeTimer;
    bool m_closesByItself = false;
    QMovie *m_movie = nullptr;
};
