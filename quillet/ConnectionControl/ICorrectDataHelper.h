/*
 * Declares the interface through which a conversion entry is addressed, given its rectangle and
 * file, and asked for its menu and load state. It holds no data; implementations keep the state.
 */
#pragma once

#include "quillet_export.h"

#include <QRect>
#include <QString>

class QMenu;

// One correction-data conversion entry; every operation has a neutral default.
class QUILLET_EXPORT ICorrectDataHelper
{
public:
    ICorrectDataHelper() = default;
    ICorrectDataHelper(const ICorrectDataHelper &) = default;
    ICorrectDataHelper(ICorrectDataHelper &&) = default;
    ICorrectDataHelper &operator=(const ICorrectDataHelper &) = default;
    ICorrectDataHelper &operator=(ICorrectDataHelper &&) = default;

    virtual void setPort(int port);
    virtual int port();
    virtual void setSubport(int subport);
    virtual int subport();
    virtual void setModuleIndex(int index);
    virtual int moduleIndex() const;
    virtual void setConvertRect(QRect rect);
    virtual QRect convertRect() const;
    virtual void setConvertFilePath(QString path, unsigned short type);
    virtual QString convertFilePath();
    virtual QMenu *correctMenu();
    virtual bool isLoaded();

protected:
    // Protected and not virtual: outside code cannot delete through this type, so the owner
    // deletes the concrete object.
    ~ICorrectDataHelper() = default;
};
