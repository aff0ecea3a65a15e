/*
 * Sets a number field between two labels and emits GotoPage with the typed number. An event filter
 * on the field catches the release of Return or Enter, so nothing is sent while the user types.
 */
#include "GotoPageItem.h"

#include "StyleSheetBackground.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

GotoPageItem::GotoPageItem(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_gotoLabel(new QLabel(tr("Goto"), this))
    , m_edit(new QLineEdit(this))
    , m_pageLabel(new QLabel(tr("page"), this))
{
    setObjectName(QStringLiteral("goto_page_item"));
    m_gotoLabel->setObjectName(QStringLiteral("label_goto"));
    m_edit->setObjectName(QStringLiteral("lineedit_EditPage"));
    m_pageLabel->setObjectName(QStringLiteral("label_page"));
    m_edit->setFixedSize(60, 30);
    // The expression has to match the whole text, so only digits get in; an empty field still
    // counts as an unfinished entry.
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), m_edit));
    m_gotoLabel->adjustSize();
    m_pageLabel->adjustSize();
    m_layout->addWidget(m_gotoLabel);
    m_layout->addWidget(m_edit);
    m_layout->addWidget(m_pageLabel);
    m_layout->addStretch();
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_edit->installEventFilter(this);
}

GotoPageItem::~GotoPageItem() = default;

bool GotoPageItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QString text = m_edit->text();
            // An empty field asks for page 1. The number is not bounded here: 0 is sent as 0, and
            // digits beyond the range of int give 0 too.
            emit GotoPage(text.isEmpty() ? 1 : text.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GotoPageItem::paintEvent(QPaintEvent *event)
{
    paintStyleSheetBackground(this);
    QWidget::paintEvent(event);
}
