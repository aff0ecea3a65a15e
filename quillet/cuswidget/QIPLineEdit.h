#pragma once

#include "quillet_export.h"

#include <QLineEdit>

#include <array>

// One-line editor for a dotted IPv4 address: four octet fields inside a read-only outer line
// edit, dots painted in the gaps, and keys that step across the fields as if they were one line.
class QUILLET_EXPORT QIPLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit QIPLineEdit(QWidget *parent = nullptr);
    ~QIPLineEdit() override;

    // Fills the fields from the first valid address found in the text; anything else is ignored.
    void setText(const QString &text);
    // The four fields joined with dots, unchecked: empty fields give "...".
    QString text() const;

protected:
    bool isTextValid(const QString &text) const;
    int getIndex(QLineEdit *field) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kFieldCount = 4;
    std::array<QLineEdit *, kFieldCount> m_fields{};
};
