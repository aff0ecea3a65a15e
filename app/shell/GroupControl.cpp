/*
 * Serves the GroupControl interface with one shared object whose dialog only says that group
 * control is not built yet. The dialog is made at the first request and reused after that; the
 * name map is stored and given back, while refreshing the list does nothing.
 */
#include "GroupControl.h"

#include "FramlessDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

class NotBuiltGroupControl : public GroupControl
{
public:
    QDialog *dialog() override
    {
        // The plain pointer is reused on later calls, so callers must not delete the dialog or
        // have it deleted on close.
        if (!m_dialog) {
            // Lives to the end of the program, like the real dialog's singleton; no parent, so it
            // never goes with a window.
            m_dialog = new FramlessDialog(nullptr, 1);
            m_dialog->setObjectName(QStringLiteral("GroupSettingNotBuilt"));
            m_dialog->setWindowTitle(QCoreApplication::translate("GroupControl", "Group control"));
            auto *layout = new QVBoxLayout(m_dialog);
            layout->setContentsMargins(0, 0, 0, 9);
            layout->addWidget(m_dialog->titleBar());
            auto *text = new QLabel(QCoreApplication::translate("GroupControl", "Group control is not built yet."), m_dialog);
            text->setAlignment(Qt::AlignCenter);
            text->setMinimumSize(320, 80);
            layout->addWidget(text);
            auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_dialog);
            // Close has the reject role, so the button arrives as rejected and merely hides the
            // dialog.
            QObject::connect(buttons, &QDialogButtonBox::rejected, m_dialog, &QDialog::reject);
            layout->addWidget(buttons);
        }
        return m_dialog;
    }
    void setGroupNameMap(const QMap<QString, QString> &names) override { m_names = names; }
    QMap<QString, QString> groupNameMap() const override { return m_names; }
    void refreshGroupList() override {}

private:
    FramlessDialog *m_dialog = nullptr;
    QMap<QString, QString> m_names;
};

} // namespace

GroupControl *GroupControl::notBuilt()
{
    // Made at the first call and owned here; callers must not delete it.
    static NotBuiltGroupControl control;
    return &control;
}
