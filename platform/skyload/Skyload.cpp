/*
 * Keeps the registered instance and records the program's calls in plain members, which the
 * getters in the header give back; only offerUpgrade() acts outwards.
 */
#include "Skyload.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariant>

#include <atomic>

namespace {

// Becomes null by itself when the widget is destroyed, so instance() does not return a dangling
// pointer. It does not own the widget.
QPointer<Skyload> s_instance;
std::atomic_int s_preQuitCount{0};

} // namespace

Skyload::Skyload(QWidget *parent) : QWidget(parent)
{
    hide();
}

Skyload::~Skyload() = default;

Skyload *Skyload::instance()
{
    return s_instance.data();
}

void Skyload::setInstance(Skyload *instance)
{
    s_instance = instance;
}

void Skyload::preQuit()
{
    ++s_preQuitCount;
}

int Skyload::preQuitCount()
{
    return s_preQuitCount;
}

void Skyload::setSoftwareName(const QString &name)
{
    m_softwareName = name;
}

void Skyload::loadTranslations(QCoreApplication *application)
{
    m_translationsLoaded = application != nullptr;
}

void Skyload::setBaseData(const QString &baseVersion, const QString &channel, bool flag)
{
    m_baseVersion = baseVersion;
    m_channel = channel;
    m_baseFlag = flag;
}

void Skyload::checkUpgrade(bool atStartUp)
{
    ++m_checkCount;
    m_lastCheckAtStartUp = atStartUp;
}

void Skyload::offerUpgrade(const QString &commandLine)
{
    // The properties are set before the signal, so a directly connected slot can already read
    // them.
    qApp->setProperty("upgrade", true);
    qApp->setProperty("upgradePath", commandLine);
    emit sig_requestStartDetached(QStringLiteral("upgrade"));
}
