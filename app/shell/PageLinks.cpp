#include "PageLinks.h"

#include <QDebug>
#include <QWidget>
#include <QMetaMethod>

namespace PageLinks {

namespace {

int methodIndex(const QObject *target, const QByteArray &signature)
{
    return target ? target->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature.constData())) : -1;
}

} // namespace

bool has(const QObject *target, const QByteArray &signature)
{
    return methodIndex(target, signature) >= 0;
}

bool connect(QObject *sender, const QByteArray &signal, QObject *receiver, const QByteArray &method,
             Qt::ConnectionType type)
{
    const int signalIndex = methodIndex(sender, signal);
    const int methodIndexValue = methodIndex(receiver, method);
    if (signalIndex < 0 || methodIndexValue < 0)
        return false;
    const QMetaMethod signalMethod = sender->metaObject()->method(signalIndex);
    const QMetaMethod receiverMethod = receiver->metaObject()->method(methodIndexValue);
    if (signalMethod.methodType() != QMetaMethod::Signal
        || !QMetaObject::checkConnectArgs(signalMethod, receiverMethod)) {
        qWarning() << "page link" << signal << "does not fit" << method;
        return false;
    }
    return bool(QObject::connect(sender, signalMethod, receiver, receiverMethod, type));
}

QWidget *widget(QObject *target, const char *getter)
{
    return ask<QWidget *>(target, getter).value_or(nullptr);
}

} // namespace PageLinks
