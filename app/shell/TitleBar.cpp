/*
 * A title bar with a title and minimise, maximise and close buttons that act on the bar's parent
 * widget. The constructor builds the parts and then picks the colour and the visible buttons from
 * kStyles by style number. The button slots use parentWidget() directly, so the bar must be
 * created with a parent, and that parent must be the window it controls.
 */
#include "TitleBar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

namespace {

struct TitleBarStyle
{
    int style;
    const char *sheet;
    bool windowButtons;  // minimise and maximise beside close
};

const TitleBarStyle kStyles[] = {
    {0, "background-color: #14202F;", true},
    {1, "background-color: #1A2533", false},
    {2, "background-color: #27374D", false},
};

} // namespace

TitleBar::TitleBar(QWidget *parent, int style)
    : QWidget(parent)
{
    buildUi();
    // The QWidget selector also matches child widgets, so the rounded corners reach the inner
    // widget that carries the background colour.
    setStyleSheet(QStringLiteral("QWidget{border-top-left-radius:5px;border-top-right-radius:5px;}"));
    // Style 0 shows all three buttons, while 1 and 2 leave only close. A number not in the table,
    // such as 3, sets no colour and hides no button.
    for (const TitleBarStyle &entry : kStyles) {
        if (entry.style != style)
            continue;
        m_titleBarWidget->setStyleSheet(QString::fromLatin1(entry.sheet));
        m_toolBtnMinSize->setVisible(entry.windowButtons);
        m_toolBtnMaxSize->setVisible(entry.windowButtons);
        break;
    }
}

void TitleBar::buildUi()
{
    setObjectName(QStringLiteral("TitleBar"));
    resize(348, 25);
    // Caps the height at 25 but leaves the width free to follow the window.
    setMaximumSize(QWIDGETSIZE_MAX, 25);
    setAutoFillBackground(false);
    setWindowTitle(tr("Form"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_titleBarWidget = new QWidget(this);
    m_titleBarWidget->setObjectName(QStringLiteral("TitleBarWidget"));
    verticalLayout->addWidget(m_titleBarWidget);

    auto *verticalLayout2 = new QVBoxLayout(m_titleBarWidget);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setContentsMargins(0, 0, 0, 0);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout2->addLayout(horizontalLayout);
    m_title = new QLabel(m_titleBarWidget);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_title->setIndent(8);
    // Stays hidden until setTitle gives a text that is not empty; the expanding spacer keeps the
    // buttons at the right either way.
    m_title->hide();
    horizontalLayout->addWidget(m_title);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    const auto makeButton = [this, horizontalLayout](const char *name) {
        auto *button = new QToolButton(m_titleBarWidget);
        button->setObjectName(QString::fromLatin1(name));
        horizontalLayout->addWidget(button);
        return button;
    };
    m_toolBtnMinSize = makeButton("toolBtnMinSize");
    m_toolBtnMaxSize = makeButton("toolBtnMaxSize");
    m_toolBtnClose = makeButton("toolBtnClose");
    nameWindowButtons(m_toolBtnMinSize, m_toolBtnClose);

    // Runs after makeButton has named the buttons, since the names are what ties them to the
    // on_..._clicked slots; a button renamed alone would lose its click.
    QMetaObject::connectSlotsByName(this);
}

void TitleBar::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

QString TitleBar::title() const
{
    return m_title->text();
}

void TitleBar::on_toolBtnMinSize_clicked()
{
    parentWidget()->showMinimized();
}

void TitleBar::on_toolBtnMaxSize_clicked()
{
    toggleMaximized(parentWidget(), m_toolBtnMaxSize);
}

void TitleBar::toggleMaximized(QWidget *window, QToolButton *button)
{
    // Read before the window changes, because the button must then show the opposite state: a
    // maximized window goes back to normal, and its button gets false and offers "Maximize".
    const bool wasMaximized = window->isMaximized();
    if (wasMaximized)
        window->showNormal();
    else
        window->showMaximized();
    syncMaximizeButton(button, !wasMaximized);
}

void TitleBar::nameWindowButtons(QToolButton *minimize, QToolButton *close)
{
    if (minimize)
        minimize->setToolTip(tr("Minimize"));
    if (close)
        close->setToolTip(tr("Close"));
}

void TitleBar::syncMaximizeButton(QToolButton *button, bool maximized)
{
    button->setToolTip(maximized ? tr("Normal") : tr("Maximize"));
    button->setProperty("maximizeProperty", maximized ? QStringLiteral("restore") : QString());
    // A style sheet rule that selects on a dynamic property is not evaluated again when the
    // property changes; unpolish and polish make the style apply it anew.
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

void TitleBar::on_toolBtnClose_clicked()
{
    parentWidget()->close();
}
