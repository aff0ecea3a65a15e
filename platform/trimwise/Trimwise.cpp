#include "Trimwise.h"


#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {

template <typename T>
T *namedChild(QWidget *parent, const char *objectName)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(objectName));
    return widget;
}

} // namespace

Trimwise::Trimwise(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Trimwise"));
    setWindowTitle(tr("Module Param"));
    resize(480, 320);
    auto *layout = new QVBoxLayout(this);
    m_categoryLabel = namedChild<QLabel>(this, "labelPCBCategory");
    layout->addWidget(m_categoryLabel);

    m_colorGamut = namedChild<QWidget>(this, "widgetColorGamut");
    auto *panel = new QVBoxLayout(m_colorGamut);
    panel->addWidget(namedChild<QWidget>(m_colorGamut, "widget_leftPicture"));
    panel->addWidget(namedChild<QWidget>(m_colorGamut, "widget_right"));
    panel->addWidget(namedChild<QFrame>(m_colorGamut, "frameClose"));
    layout->addWidget(m_colorGamut);
    setPCBCategory(QString());
}

void Trimwise::setPCBCategory(const QString &category)
{
    m_category = category;
    m_categoryLabel->setText(tr("PCB category: %1").arg(category));
}

void Trimwise::SetConnection(VDLConnection *connection)
{
    qInfo() << "Trimwise::SetConnection" << (connection != nullptr);
}

bool Trimwise::updataColorGamut()
{
    qInfo() << "Trimwise::updataColorGamut";
    return true;
}

void Trimwise::icicnd2165SendGamma()
{
    qInfo() << "Trimwise::icicnd2165SendGamma";
}

void Trimwise::icicnd1065SSendGamma()
{
    qInfo() << "Trimwise::icicnd1065SSendGamma";
}

void Trimwise::icicnd1069SendGamma()
{
    qInfo() << "Trimwise::icicnd1069SendGamma";
}

void Trimwise::icicnd1065LSendGamma()
{
    qInfo() << "Trimwise::icicnd1065LSendGamma";
}
