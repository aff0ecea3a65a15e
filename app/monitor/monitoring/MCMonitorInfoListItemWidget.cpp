/*
 * Builds a small grid of two rows, an icon beside a text for packet loss and the same for bit
 * errors, and lets its owner set each text together with its colour. Both texts start as "--"
 * until a setter replaces them. The labels are the only store of the values: the getters read back
 * what is displayed, so they return formatted text, not a number.
 */
#include "MCMonitorInfoListItemWidget.h"

#include <QGridLayout>
#include <QLabel>

namespace {

QLabel *iconLabel(const char *objectName, const char *image, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    // The label has no text or pixmap to take a size from, so the minimum gives the style sheet's
    // image its room.
    label->setMinimumSize(14, 14);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    label->setStyleSheet(QStringLiteral("image: url(%1);").arg(QLatin1String(image)));
    return label;
}

QLabel *textLabel(const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("--"), parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

void setRate(QLabel *label, const QString &text, bool alarm)
{
    label->setText(text);
    // The empty style sheet takes off the red that an earlier alarm left on the label.
    label->setStyleSheet(alarm ? QStringLiteral("color : red") : QString());
}

} // namespace

MCMonitorInfoListItemWidget::MCMonitorInfoListItemWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MCMonitorInfoListItemWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(94, 66);
    QFont font = this->font();
    font.setPointSize(15);
    font.setWeight(QFont::Normal);
    setFont(font);

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    m_packageLoseRate = textLabel("label_PackageLoseRate", this);
    m_bitErrorRate = textLabel("label_BitErrorRate", this);
    grid->addWidget(iconLabel("label", ":/Resources/Normal/icon/PackageLoseRate.svg", this), 0, 0);
    grid->addWidget(m_packageLoseRate, 0, 1);
    grid->addWidget(iconLabel("label_2", ":/Resources/Normal/icon/BitErrorRate.svg", this), 1, 0);
    grid->addWidget(m_bitErrorRate, 1, 1);
}

void MCMonitorInfoListItemWidget::setPackageLoseRate(const QString &text, bool alarm)
{
    setRate(m_packageLoseRate, text, alarm);
}

void MCMonitorInfoListItemWidget::setBitErrorRate(const QString &text, bool alarm)
{
    setRate(m_bitErrorRate, text, alarm);
}

QString MCMonitorInfoListItemWidget::packageLoseRate() const
{
    return m_packageLoseRate->text();
}

QString MCMonitorInfoListItemWidget::bitErrorRate() const
{
    return m_bitErrorRate->text();
}
