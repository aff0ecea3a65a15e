#pragma once

#include "quillet_export.h"

#include <QPointer>
#include <QTextBrowser>

class QValidator;

// A text browser whose typed, pasted, dropped and input-method text must pass a validator, checked
// piece by piece on what is entered rather than on the whole document (hexadecimal data entry).
class QUILLET_EXPORT QRegExpTextBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit QRegExpTextBrowser(QWidget *parent = nullptr);
    ~QRegExpTextBrowser() override;

    // Held weakly: a destroyed validator counts as none.
    void setValidator(const QValidator *validator);
    const QValidator *validator() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    bool hasAcceptableInput(const QString &text) const;
    bool handleEditingShortcut(QKeyEvent *event);

    QPointer<const QValidator> m_validator;
};
