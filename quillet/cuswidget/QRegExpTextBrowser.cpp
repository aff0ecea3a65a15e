#include "QRegExpTextBrowser.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QValidator>

QRegExpTextBrowser::QRegExpTextBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
}

QRegExpTextBrowser::~QRegExpTextBrowser() = default;

void QRegExpTextBrowser::setValidator(const QValidator *validator)
{
    m_validator = validator;
}

const QValidator *QRegExpTextBrowser::validator() const
{
    return m_validator.data();
}

bool QRegExpTextBrowser::hasAcceptableInput(const QString &text) const
{
    if (text.isEmpty() || !m_validator)
        return true;
    QString copy = text;
    int position = 0;
    return m_validator->validate(copy, position) == QValidator::Acceptable;
}

// The standard editing shortcuts, at most one. A handled shortcut ends the key press, so Delete
// never deletes twice and Paste never pastes twice. Delete without a selection is left to the
// normal key handling, which deletes the next character.
bool QRegExpTextBrowser::handleEditingShortcut(QKeyEvent *event)
{
    if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Paste) {
        paste();
    } else if (event == QKeySequence::Delete) {
        QTextCursor cursor = textCursor();
        if (!cursor.hasSelection())
            return false;
        cursor.removeSelectedText();
        setTextCursor(cursor);
    } else if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo) {
        redo();
    } else {
        return false;
    }
    return true;
}

void QRegExpTextBrowser::keyPressEvent(QKeyEvent *event)
{
    if (handleEditingShortcut(event)) {
        event->accept();
        return;
    }
    const int key = event->key();
    const bool alwaysPasses = key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Clear
        || key == Qt::Key_CapsLock;
    if (!alwaysPasses && !hasAcceptableInput(event->text())) {
        event->ignore();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void QRegExpTextBrowser::inputMethodEvent(QInputMethodEvent *event)
{
    // The pre-edit text still shows; a refused commit inserts nothing.
    if (!hasAcceptableInput(event->commitString()))
        event->setCommitString(QString(), 0, 0);
    QTextEdit::inputMethodEvent(event);
}

void QRegExpTextBrowser::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText() && !hasAcceptableInput(source->text()))
        return;
    QTextBrowser::insertFromMimeData(source);
}
