#include "HdmiFileDialog.h"

#include <QFileDialog>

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
    if (kind == Kind::Save)
        return QFileDialog::getSaveFileName(parent, title, start, filter);
    return QFileDialog::getOpenFileName(parent, title, start, filter);
}

void setChooser(Chooser replacement)
{
    chooser() = std::move(replacement);
}

} // namespace HdmiFileDialog
