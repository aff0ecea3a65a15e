/*
 * Declares the push button base class that turns the two directions of a size policy into Qt
 * properties. The accessors are protected, so outside code goes through the property system, by
 * the names vertSizePolicy and horizSizePolicy. Renaming a property breaks the style sheets that
 * set it, without a compile error.
 */
#pragma once

#include "quillet_export.h"

#include <QPushButton>

// A push button whose size policy a style sheet can set, by enumerator name, through
// qproperty-vertSizePolicy and qproperty-horizSizePolicy.
class QUILLET_EXPORT QSSPropertyBtn : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QSizePolicy::Policy vertSizePolicy READ verticalPolicy WRITE setVerticalPolicy DESIGNABLE true
                   SCRIPTABLE true STORED true)
    Q_PROPERTY(QSizePolicy::Policy horizSizePolicy READ horizontalPolicy WRITE setHorizontalPolicy DESIGNABLE true
                   SCRIPTABLE true STORED true)

public:
    QSSPropertyBtn(const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    QSSPropertyBtn(const QString &text, QWidget *parent = nullptr);
    explicit QSSPropertyBtn(QWidget *parent = nullptr);
    ~QSSPropertyBtn() override;

protected:
    QSizePolicy::Policy verticalPolicy() const;
    QSizePolicy::Policy horizontalPolicy() const;
    void setVerticalPolicy(QSizePolicy::Policy policy);
    void setHorizontalPolicy(QSizePolicy::Policy policy);
};
