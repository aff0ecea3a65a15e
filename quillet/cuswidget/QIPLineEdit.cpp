/*
 * Spreads an IPv4 address over four child line edits and joins it again. setText fills m_fields
 * from the part of the text that addressPattern matches, and text reads the same fields back. The
 * constructor installs the widget as event filter on each field, so eventFilter sees a key press
 * before the field does and can move the focus to a neighbour. paintEvent works out the dot
 * positions from the field widths, so it depends on the spacing and margins set in the
 * constructor.
 */
#include "QIPLineEdit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const QRegularExpression &addressPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "\\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\b"));
    return pattern;
}

// Pixels between two fields. The layout and paintEvent both use it, so the dots stay in the gaps
// when it changes.
constexpr int kGap = 10;

} // namespace

QIPLineEdit::QIPLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The validator matches the whole field: the first two alternatives cover 200 to 255, the last
    // 0 to 199, so 256 and 300 are refused.
    const QRegularExpression octet(QStringLiteral("(2[0-5]{2}|2[0-4][0-9]|1?[0-9]{1,2})"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(kGap);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QLineEdit *&field : m_fields) {
        field = new QLineEdit(this);
        field->setFrame(false);
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        field->installEventFilter(this);
        field->setValidator(new QRegularExpressionValidator(octet, this));
        layout->addWidget(field);
    }
    setReadOnly(true);
}

QIPLineEdit::~QIPLineEdit() = default;

// Only the address that the pattern finds is split, so further dotted text around it can never
// reach past the fourth field.
void QIPLineEdit::setText(const QString &text)
{
    if (!isTextValid(text))
        return;
    const QStringList parts = addressPattern().match(text).captured(0).split(QLatin1Char('.'));
    for (int i = 0; i < kFieldCount && i < parts.size(); ++i)
        m_fields[size_t(i)]->setText(parts.at(i));
}

// Each octet in plain decimal: a leading zero ("08", "012") would be read as octal, or refused,
// where the address goes.
QString QIPLineEdit::text() const
{
    QStringList parts;
    for (const QLineEdit *field : m_fields) {
        const QString octet = field->text().trimmed();
        bool number = false;
        const int value = octet.toInt(&number);
        parts.append(number ? QString::number(value) : octet);
    }
    return parts.join(QLatin1Char('.'));
}

bool QIPLineEdit::isTextValid(const QString &text) const
{
    return addressPattern().match(text).hasMatch();
}

int QIPLineEdit::getIndex(QLineEdit *field) const
{
    for (int i = 0; i < kFieldCount; ++i) {
        if (m_fields[size_t(i)] == field)
            return i;
    }
    return -1;
}

bool QIPLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !children().contains(watched))
        return false;
    auto *field = qobject_cast<QLineEdit *>(watched);
    const int index = getIndex(field);
    if (index < 0)
        return false;
    // The last field has no next and the first no previous; there the focus stays where it is.
    QLineEdit *next = index < kFieldCount - 1 ? m_fields[size_t(index + 1)] : nullptr;
    QLineEdit *previous = index > 0 ? m_fields[size_t(index - 1)] : nullptr;
    const QString current = field->text();
    const int key = static_cast<QKeyEvent *>(event)->key();

    // Every handled key still reaches the field afterwards (the base filter returns false); the
    // field's validator and length limit then refuse what would be wrong.
    if (key == Qt::Key_Period || key == Qt::Key_Right) {
        if (field->cursorPosition() == current.length() && next) {
            next->setFocus(Qt::OtherFocusReason);
            next->setCursorPosition(0);
        }
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // An empty field counts as 0 and simply takes the digit. After 26 a third digit would give
        // at least 260, so the focus moves on; after 25 it stays, since 250 to 255 are still
        // possible.
        const int value = current.toInt();
        if (field->hasSelectedText()) {
            // replaces the selection as far as the validator allows
        } else if (current.length() == 3 || value * 10 > 255) {
            if (next) {
                next->setFocus(Qt::OtherFocusReason);
                next->selectAll();
            }
        } else if (current.length() == 2 && value * 10 < 255 && key == Qt::Key_0 && value != 0
                   && field->cursorPosition() > 0) {
            // 25 becomes 250; a 0 in front would make a leading zero, which the field refuses.
            QString longer = current;
            longer.insert(field->cursorPosition(), QLatin1Char('0'));
            field->setText(longer);
        }
    } else if (key == Qt::Key_Backspace) {
        // With the cursor at the front there is nothing before it to delete, so the cursor goes to
        // the end of the previous field.
        if ((current.isEmpty() || field->cursorPosition() == 0) && previous) {
            previous->setFocus(Qt::OtherFocusReason);
            previous->setCursorPosition(previous->text().length());
        }
    } else if (key == Qt::Key_Left) {
        if (field->cursorPosition() == 0 && previous) {
            previous->setFocus(Qt::OtherFocusReason);
            previous->setCursorPosition(previous->text().length());
        }
    } else {
        return false;
    }
    return QLineEdit::eventFilter(watched, event);
}

void QIPLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    const int y = height() / 2 - 2;
    // A 4-pixel dot in a 10-pixel gap leaves 3 pixels on each side. With fields 40 wide the dots
    // start at 43, 93 and 143; the zero left margin makes this sum hold.
    int x = 3;
    for (int i = 0; i < kFieldCount - 1; ++i) {
        x += m_fields[size_t(i)]->width() + (i > 0 ? kGap : 0);
        painter.drawEllipse(x, y, 4, 4);
    }
}
