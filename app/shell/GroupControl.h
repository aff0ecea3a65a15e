#pragma once

#include <QMap>
#include <QString>

class QDialog;

// What the main window needs of the group-control dialog, a singleton of its own: the main window
// lends it the group names while it is open and takes them back when it is closed (rejected).
class GroupControl
{
public:
    virtual ~GroupControl() = default;

    virtual QDialog *dialog() = 0;
    virtual void setGroupNameMap(const QMap<QString, QString> &names) = 0;
    virtual QMap<QString, QString> groupNameMap() const = 0;
    // Rebuilds the group tree from the names.
    virtual void refreshGroupList() = 0;
};
