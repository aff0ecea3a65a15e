#pragma once

#include <QString>

// A new child of `parent` with the object name that style sheets, auto-connected slots and the
// pages that look widgets up by name rely on.
template <typename T, typename Parent>
T *named(Parent *parent, const char *objectName)
{
    auto *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

template <typename T, typename Parent>
T *named(Parent *parent, const QString &objectName)
{
    auto *widget = new T(parent);
    widget->setObjectName(objectName);
    return widget;
}

// The same, with its text set (labels and buttons).
template <typename T, typename Parent>
T *named(Parent *parent, const char *objectName, const QString &text)
{
    T *widget = named<T>(parent, objectName);
    widget->setText(text);
    return widget;
}

// An existing widget (one made with arguments of its own) given its object name.
template <typename W>
W *withName(W *widget, const char *objectName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}

template <typename W>
W *withName(W *widget, const QString &objectName)
{
    widget->setObjectName(objectName);
    return widget;
}
