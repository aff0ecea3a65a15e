#include "ProgressMessageWnd.h"

#include "LocalWait.h"
#include "ProjectClient/ShellResources.h"
#include "TitleBar.h"

#include <cuswidget/MovieWhileShown.h>
#include <cuswidget/WindowPlacement.h>

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

namespace {
constexpr int kTipMs = 2000;
constexpr int kFadeMs = 400;
constexpr int kSilentMessageFadeMs = 3000;
} // namespace

ProgressMessageWnd::ProgressMessageWnd(QWidget *parent, const QString &animationFile)
    : QDialog(parent)
{
    ShellResources::init();
    buildUi();
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_movie = new QMovie(animationFile);
    m_fadeTimer.setSingleShot(true);
    connect(&m_fadeTimer, &QTimer::timeout, this, [this] { fadeOut(kFadeMs); });
    m_titleBar->hide();
}

void ProgressMessageWnd::showTitleBar()
{
    // The row's picture is read when the row first shows: most of these windows (busy, tips) never
    // show it, and one is built on the way to the first window.
    if (m_titleIcon->pixmap(Qt::ReturnByValue).isNull())
        m_titleIcon->setPixmap(QPixmap(ShellResources::kTipIcon));
    m_titleBar->show();
}

ProgressMessageWnd::~ProgressMessageWnd()
{
    m_movie->stop();
    delete m_movie;
}

void ProgressMessageWnd::buildUi()
{
    setObjectName(QStringLiteral("ProgressMessageWnd"));
    resize(400, 230);
    setMaximumWidth(600);
    setWindowTitle(tr("Dialog"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(16);
    verticalLayout->setContentsMargins(9, 4, 9, 24);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setMinimumHeight(25);
    auto *horizontalLayout3 = new QHBoxLayout(m_titleBar);
    horizontalLayout3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout3->setContentsMargins(0, 0, 0, 0);
    m_titleIcon = new QLabel(m_titleBar);
    m_titleIcon->setObjectName(QStringLiteral("titleIcon"));
    m_titleIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_titleIcon->setMinimumSize(20, 20);
    m_title = new QLabel(tr("Tip"), m_titleBar);
    m_title->setObjectName(QStringLiteral("title"));
    m_toolBtnClose = new QToolButton(m_titleBar);
    m_toolBtnClose->setObjectName(QStringLiteral("toolBtnClose"));
    TitleBar::nameWindowButtons(nullptr, m_toolBtnClose);
    horizontalLayout3->addWidget(m_titleIcon);
    horizontalLayout3->addWidget(m_title);
    horizontalLayout3->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout3->addWidget(m_toolBtnClose);
    verticalLayout->addWidget(m_titleBar);

    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_textArea = new QFrame(this);
    m_textArea->setObjectName(QStringLiteral("TextArea"));
    auto *horizontalLayout = new QHBoxLayout(m_textArea);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins defaults = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(20, defaults.top(), 20, defaults.bottom());
    m_iconSpacerLeft = new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_icon = new QLabel(m_textArea);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setMinimumSize(20, 20);
    m_text = new QLabel(tr("TextLabel"), m_textArea);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_text->setWordWrap(true);
    m_iconSpacerRight = new QSpacerItem(5, 20, QSizePolicy::Expanding, QSizePolicy::Expanding);
    horizontalLayout->addItem(m_iconSpacerLeft);
    horizontalLayout->addWidget(m_icon);
    horizontalLayout->addWidget(m_text);
    horizontalLayout->addItem(m_iconSpacerRight);
    verticalLayout->addWidget(m_textArea);

    m_operationArea = new QFrame(this);
    m_operationArea->setObjectName(QStringLiteral("OperationArea"));
    auto *horizontalLayout2 = new QHBoxLayout(m_operationArea);
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->setSpacing(12);
    horizontalLayout2->setContentsMargins(20, defaults.top(), 20, defaults.bottom());
    m_btnCancel = new QPushButton(tr("Cancel"), m_operationArea);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setMinimumWidth(75);
    m_btnDefault = new QPushButton(tr("Default"), m_operationArea);
    m_btnDefault->setObjectName(QStringLiteral("btnDefault"));
    m_btnOK = new QPushButton(tr("OK"), m_operationArea);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setMinimumWidth(75);
    horizontalLayout2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout2->addWidget(m_btnCancel);
    horizontalLayout2->addWidget(m_btnDefault);
    horizontalLayout2->addWidget(m_btnOK);
    horizontalLayout2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(m_operationArea);

    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QMetaObject::connectSlotsByName(this);
}

ProgressMessageWnd *ProgressMessageWnd::createBusy(QWidget *parent, const QString &text, const QString &animationFile)
{
    auto *window = new ProgressMessageWnd(parent, ShellResources::kBusyAnimation);
    window->setText(text);
    if (!animationFile.isEmpty())
        window->m_movie->setFileName(animationFile);
    window->startAnimation();
    window->m_operationArea->hide();
    return window;
}

ProgressMessageWnd *ProgressMessageWnd::createRestartSign()
{
    return createBusy(nullptr, tr("Restarting..."));
}

void ProgressMessageWnd::reuseBusy(QPointer<ProgressMessageWnd> &window, QWidget *parent, const QString &text)
{
    if (!window) {
        window = createBusy(parent, text);
        return;
    }
    window->setText(text);
    window->startAnimation();
}

void ProgressMessageWnd::closeAfter(ProgressMessageWnd *window, int milliseconds)
{
    QPointer<ProgressMessageWnd> guard(window);
    if (spinLocalLoop(milliseconds) == -1 && guard)
        guard->resetForReuse();
}

void ProgressMessageWnd::resetForReuse()
{
    m_movie->stop();
    m_movie->setFileName(ShellResources::kBusyAnimation);
    m_titleBar->hide();
    m_text->clear();
    reject();
}

int ProgressMessageWnd::showMessage(QWidget *parent, const QString &text, const QPixmap &icon, int buttons,
                                    const QStringList &buttonTexts)
{
    // On the heap: when the parent goes while the message is up, it takes the window with it and
    // the message ends as cancelled.
    QPointer<ProgressMessageWnd> window = new ProgressMessageWnd(parent, ShellResources::kBusyAnimation);
    window->setModal(true);
    window->showTitleBar();
    window->setText(text);
    window->setIcon(icon);
    window->setButtons(buttons);
    if (buttons == 0) {
        window->fadeOut(kSilentMessageFadeMs);
    } else if (buttonTexts.size() == 1) {
        if (!buttonTexts.first().isEmpty())
            window->setButtonText(buttons, buttonTexts.first());
    } else if (buttonTexts.size() >= 2) {
        // Positions 1, 2, 4 and 7 of the list name OK, Cancel, the close button and Default.
        const struct { int position; QAbstractButton *button; } renames[] = {
            {0, window->m_btnOK}, {1, window->m_btnCancel}, {3, window->m_toolBtnClose}, {6, window->m_btnDefault}};
        for (const auto &rename : renames) {
            if (rename.position < buttonTexts.size() && !buttonTexts.at(rename.position).isEmpty())
                rename.button->setText(buttonTexts.at(rename.position));
        }
    }
    const int result = window->exec();
    delete window;
    return result;
}

ProgressMessageWnd *ProgressMessageWnd::showTip(QWidget *parent, const QString &text, int kind)
{
    auto *tip = new ProgressMessageWnd(parent, ShellResources::kBusyAnimation);
    // Nothing reuses a tip: it goes as soon as it has closed.
    tip->setAttribute(Qt::WA_DeleteOnClose);
    tip->m_titleBar->hide();
    tip->setText(text);
    tip->setModal(false);
    tip->setIcon(iconFor(kind));
    tip->m_operationArea->hide();
    tip->m_fadeTimer.start(kTipMs);
    tip->m_closesByItself = true;
    tip->show();
    QTimer::singleShot(kTipMs, tip, &QWidget::close);
    return tip;
}

ProgressMessageWnd *ProgressMessageWnd::showRefusal(QWidget *parent, const QString &text)
{
    auto *refusal = new ProgressMessageWnd(parent, ShellResources::kBusyAnimation);
    refusal->setAttribute(Qt::WA_DeleteOnClose);
    // The title row holds the close button, the only way out of a window without buttons.
    refusal->showTitleBar();
    refusal->setText(text);
    refusal->setModal(false);
    refusal->setIcon(iconFor(1));
    refusal->m_operationArea->hide();
    // Over the window the refused choice was made in, at the size its text gives it.
    WindowPlacement::centreOver(refusal, parent);
    refusal->show();
    return refusal;
}

QPixmap ProgressMessageWnd::iconFor(int kind)
{
    ShellResources::init();
    switch (kind) {
    case 0:
        return QPixmap(ShellResources::kSuccessIcon);
    case 1:
        return QPixmap(ShellResources::kFailIcon);
    case 2:
        return QPixmap(ShellResources::kTipIcon);
    default:
        return QPixmap();
    }
}

void ProgressMessageWnd::setIcon(const QPixmap &pixmap)
{
    if (pixmap.isNull()) {
        m_icon->hide();
        m_iconSpacerLeft->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_iconSpacerRight->changeSize(0, 20, QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        m_icon->setPixmap(pixmap);
        m_icon->show();
        m_iconSpacerLeft->changeSize(5, 20, QSizePolicy::Expanding, QSizePolicy::Expanding);
        m_iconSpacerRight->changeSize(5, 20, QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    m_textArea->layout()->invalidate();
}

void ProgressMessageWnd::setButtons(int flags)
{
    struct Row { int flags; bool ok, cancel, byDefault, close; };
    static const Row rows[] = {
        {1, true, false, false, true},  {2, false, true, false, true},  {3, true, true, false, false},
        {7, true, true, false, true},   {8, false, false, true, true},  {11, true, true, true, false},
    };
    for (const Row &row : rows) {
        if (row.flags != flags)
            continue;
        m_operationArea->show();
        m_btnOK->setVisible(row.ok);
        m_btnCancel->setVisible(row.cancel);
        m_btnDefault->setVisible(row.byDefault);
        m_toolBtnClose->setVisible(row.close);
        return;
    }
    m_operationArea->hide();
}

void ProgressMessageWnd::setButtonText(int flag, QString text)
{
    switch (flag) {
    case 1:
        m_btnOK->setText(text);
        break;
    case 2:
        m_btnCancel->setText(text);
        break;
    case 3:
        m_btnOK->setText(text);
        m_btnCancel->setText(text);
        break;
    case 4:
        m_toolBtnClose->setText(text);
        break;
    case 8:
        m_btnDefault->setText(text);
        break;
    default:
        break;
    }
}

void ProgressMessageWnd::setText(const QString &text)
{
    m_text->setText(text);
}

QString ProgressMessageWnd::text() const
{
    return m_text->text();
}

void ProgressMessageWnd::startAnimation()
{
    // A busy window is often made ahead and kept hidden for reuse: its animation runs only while
    // it shows.
    m_icon->setMovie(m_movie);
    runMovieWhileShown(m_icon, m_movie);
}

void ProgressMessageWnd::fadeOut(int durationMs)
{
    // Parented to the window, so a window that goes first takes its fade with it.
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(durationMs);
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void ProgressMessageWnd::on_btnCancel_clicked()
{
    reject();
}

void ProgressMessageWnd::on_btnOK_clicked()
{
    accept();
}

void ProgressMessageWnd::on_toolBtnClose_clicked()
{
    done(kClosedResult);
}

void ProgressMessageWnd::on_btnDefault_clicked()
{
    accept();
}
