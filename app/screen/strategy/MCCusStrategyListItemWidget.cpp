/*
 * Builds the row for a new strategy from three groups: the time range, the screen limits and the
 * environment limits. The row itself holds no values; a manager finds the controls by their object
 * names, checks them and turns them into bytes, and the row's public calls go straight to it.
 * Renaming a control here therefore cuts it off from the manager without any compile error.
 */
#include "MCCusStrategyListItemWidget.h"

#include "MCCusStrategyListItemMgr.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

MCCusStrategyListItemWidget::MCCusStrategyListItemWidget(QWidget *parent)
    : QWidget(parent)
{
    // The controls have to exist before the manager does, since its constructor looks up the time
    // box and the error line to connect them.
    setupUi();
    m_mgr = new MCCusStrategyListItemMgr(this, nullptr);
    m_mgr->forwardTo(this);
}

MCCusStrategyListItemWidget::~MCCusStrategyListItemWidget()
{
    // The manager has no parent, so nothing else would delete it. It goes first, while the row's
    // controls are still there.
    delete m_mgr;
}

void MCCusStrategyListItemWidget::setupUi()
{
    setObjectName(QStringLiteral("MCCusStrategyListItemWidget"));
    resize(839, 143);
    // The row sits on the list's light ground: its titles and labels are drawn dark on it.
    setStyleSheet(QStringLiteral("QGroupBox, QLabel { color: #1a2533; }"));
    auto *layout = new QHBoxLayout(this);

    auto *timeBox = new QGroupBox(this);
    timeBox->setObjectName(QStringLiteral("groupBoxBrightness"));
    auto *timeLayout = new QVBoxLayout(timeBox);
    timeLayout->addWidget(MCCusStrategyListItemMgr::createTimeFrame(timeBox));
    layout->addWidget(timeBox);

    // Two limits, minimum above maximum, each with its unit.
    const auto addLimits = [this, layout](const char *name, bool decimal, const char *minName, const char *maxName) {
        auto *group = new QGroupBox(this);
        group->setObjectName(QLatin1String(name));
        auto *grid = new QGridLayout(group);
        const char *names[2] = { minName, maxName };
        for (int row = 0; row < 2; ++row) {
            auto *label = new QLabel(group);
            // Names follow group and row, such as label_groupBox_2_1 for the environment maximum;
            // retranslateUi() rebuilds the same names to find the labels.
            label->setObjectName(QStringLiteral("label_%1_%2").arg(QLatin1String(name)).arg(row));
            grid->addWidget(label, row, 0);
            // Screen limits are percentages up to 100; environment limits go up to 60000, which
            // still fits the 16 bits of the record.
            auto *spin = MCCusStrategyListItemMgr::createSpinBox(group, names[row], decimal, decimal ? 100 : 60000);
            grid->addWidget(spin, row, 1);
            auto *unit = new QLabel(group);
            unit->setObjectName(QStringLiteral("unit_%1_%2").arg(QLatin1String(name)).arg(row));
            grid->addWidget(unit, row, 2);
        }
        layout->addWidget(group);
    };
    addLimits("groupBox", true, "doubleSpinBox_MinimumBrightness_S", "doubleSpinBox_MaximumBrightness_S");
    addLimits("groupBox_2", false, "spinBox_MinimumBrightness_E", "spinBox_MaximumBrightness_E");
    retranslateUi();
}

// The lookups are used without a null check, so setupUi() must have created every group and label
// named here.
void MCCusStrategyListItemWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    findChild<QGroupBox *>(QStringLiteral("groupBoxBrightness"))->setTitle(tr("Auto-brightness Time"));
    findChild<QGroupBox *>(QStringLiteral("groupBox"))->setTitle(tr("Screen Brightness Limit"));
    findChild<QGroupBox *>(QStringLiteral("groupBox_2"))->setTitle(tr("Environment Brightness Limit"));
    // The texts are used up in the order of the loops below: label then unit, minimum row then
    // maximum row, screen group then environment group. The environment maximum thus takes entries
    // 6 and 7.
    const QString texts[] = { tr("Minimum: "), QStringLiteral("%"), tr("Maximum:"), QStringLiteral("%"),
        tr("Minimum:"), tr("Lux"), tr("Maximum: "), tr("Lux") };
    int i = 0;
    for (const char *group : { "groupBox", "groupBox_2" }) {
        for (int row = 0; row < 2; ++row) {
            findChild<QLabel *>(QStringLiteral("label_%1_%2").arg(QLatin1String(group)).arg(row))->setText(texts[i++]);
            findChild<QLabel *>(QStringLiteral("unit_%1_%2").arg(QLatin1String(group)).arg(row))->setText(texts[i++]);
        }
    }
}

// Empty when the manager refuses the row, so callers must test for that before they write the
// record.
QByteArray MCCusStrategyListItemWidget::toByteArray() const
{
    return m_mgr->toByteArray();
}

void MCCusStrategyListItemWidget::timeRange(QByteArray &start, QByteArray &end) const
{
    m_mgr->timeRange(start, end);
}

void MCCusStrategyListItemWidget::setItemIndex(int index)
{
    m_mgr->setItemIndex(index);
}

int MCCusStrategyListItemWidget::itemIndex() const
{
    return m_mgr->itemIndex();
}

void MCCusStrategyListItemWidget::slot_WidgetItemNewTimeRangeCmpComplete(bool bValid, int index)
{
    m_mgr->slot_WidgetItemNewTimeRangeCmpComplete(bValid, index);
}
