#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QMetaType>
#include <QObject>

#include <optional>

class QWidget;

// The main window reaches the operations and signals that a page adds to AbstractWidget by name,
// through the meta-object system, so that it is built before the pages and takes each one as it
// comes: a page offers such an operation as a slot or Q_INVOKABLE with the signature the window
// names, and a page without it is skipped.
namespace PageLinks {

// True when `target` has the method (slot, signal or invokable), e.g. "leavePage()".
bool has(const QObject *target, const QByteArray &signature);

namespace Internal {

template <typename T>
QByteArray typeName()
{
    return QByteArray(QMetaType::typeName(qMetaTypeId<T>()));
}

template <typename... Args>
QByteArray signature(const char *name)
{
    QList<QByteArray> types;
    (types.append(typeName<Args>()), ...);
    return QByteArray(name) + '(' + types.join(',') + ')';
}

} // namespace Internal

// Calls target->name(args...) when the page has it; false when it has not.
template <typename... Args>
bool call(QObject *target, const char *name, const Args &...args)
{
    if (!target || !has(target, Internal::signature<Args...>(name)))
        return false;
    return QMetaObject::invokeMethod(target, name, Qt::DirectConnection,
                                     QArgument<Args>(QMetaType::typeName(qMetaTypeId<Args>()), args)...);
}

// As call(), for an operation with a result; empty when the page has no such operation.
template <typename R, typename... Args>
std::optional<R> ask(QObject *target, const char *name, const Args &...args)
{
    if (!target || !has(target, Internal::signature<Args...>(name)))
        return std::nullopt;
    R result{};
    if (!QMetaObject::invokeMethod(target, name, Qt::DirectConnection,
                                   QReturnArgument<R>(QMetaType::typeName(qMetaTypeId<R>()), result),
                                   QArgument<Args>(QMetaType::typeName(qMetaTypeId<Args>()), args)...))
        return std::nullopt;
    return result;
}

// A page's widget through its getter; null when the page has no such getter.
QWidget *widget(QObject *target, const char *getter);

// Connects sender's signal to receiver's method, both by signature ("sig_x(int)", "slot_y(int)"),
// when both exist and fit; false otherwise.
bool connect(QObject *sender, const QByteArray &signal, QObject *receiver, const QByteArray &method,
             Qt::ConnectionType type = Qt::AutoConnection);

} // namespace PageLinks
