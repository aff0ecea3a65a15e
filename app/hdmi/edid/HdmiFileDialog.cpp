#include "HdmiFileDialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace HdmiFileDialog {
namespace {

Chooser &chooser()
{
    static Chooser current;
    return current;
}

} // namespace

QString choose(Kind kind, QWidget *parent, const QString &title, const QString &start, const QString &filter)
{
    if (chooser())
        return chooser()(kind, parent, title, start, filter);
    if (kind == Kind::Open)
        return QFileDialog::getOpenFileName(parent, title, start, filter);
    // A name typed without an extension gets the filter's, before the dialog asks about a file of
    // that name.
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    if (suffix.hasMatch())
        dialog.setDefaultSuffix(suffix.captured(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void setChooser(Chooser replacement)
{
    chooser() = std::move(replacement);
}

} // namespace HdmiFileDialog
