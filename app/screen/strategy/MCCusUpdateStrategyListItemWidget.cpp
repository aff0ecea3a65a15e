/*
 * Shows a stored strategy as one line of value boxes and turns it back into a record for the card.
 * Two helpers work on the same controls by object name: one covers the time range and the four
 * limits, the other the three advanced values. The row itself keeps just the id and device name,
 * which have no control but must return unchanged with the record.
 */
#include "MCCusUpdateStrategyListItemWidget.h"

#include "MCCusStrategyListItemMgr.h"
#include "MCStrategyAdvancedSettingMgr.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// One value column: the frame that sets its width, the object name the helpers look the box up by,
// and the kind and upper bound of the box. The decimal flag must match the box type the helper
// asks for, or the value is not found.
struct Column
{
    const char *frame;
    const char *control;
    bool decimal;
    int maximum;
};

// The time variation travels in 16 bits, so its box stops at the largest value the card can hold.
const Column kColumns[] = {
    { "verticalFrame_MinimumBrightness_S", "doubleSpinBox_MinimumBrightness_S", true, 100 },
    { "verticalFrame_MaximumBrightness_S", "doubleSpinBox_MaximumBrightness_S", true, 100 },
    { "verticalFrame_MinimumBrightness_E", "spinBox_MinimumBrightness_E", false, 60000 },
    { "verticalFrame_MaximumBrightness_E", "spinBox_MaximumBrightness_E", false, 60000 },
    { "verticalFrame_spinBoxBrightnessVarRange", "spinBoxBrightnessVarRange", false, 100 },
    { "verticalFrame_doubleSpinBoxTimeVarRange", "spinBoxTimeVarRange", false, 65535 },
    { "verticalFrame_spinBoxDefaultBrightness", "spinBoxDefaultBrightness", false, 100 },
};
} // namespace

MCCusUpdateStrategyListItemWidget::MCCusUpdateStrategyListItemWidget(QWidget *parent)
    : QWidget(parent)
{
    // The row manager connects to the time box in its constructor, so the controls come first.
    setupUi();
    m_mgr = new MCCusStrategyListItemMgr(this, nullptr);
    m_mgr->forwardTo(this);
    m_advanced = new MCStrategyAdvancedSettingMgr(this);
}

MCCusUpdateStrategyListItemWidget::~MCCusUpdateStrategyListItemWidget()
{
    // Neither helper has a parent, so both are deleted here, before the row's controls go.
    delete m_advanced;
    delete m_mgr;
}

void MCCusUpdateStrategyListItemWidget::setupUi()
{
    setObjectName(QStringLiteral("MCCusUpdateStrategyListItemWidget"));
    resize(1250, 60);
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    auto *timeFrame = MCCusStrategyListItemMgr::createTimeFrame(this);
    // Column 0 is the time frame; it is absent from kColumns, so setColumnMinimumWidth() leaves
    // its width alone.
    timeFrame->setObjectName(QStringLiteral("verticalFrame_Time"));
    grid->addWidget(timeFrame, 0, 0);
    int column = 1;
    for (const Column &c : kColumns) {
        auto *frame = new QFrame(this);
        frame->setObjectName(QLatin1String(c.frame));
        frame->setMinimumWidth(86);
        auto *layout = new QVBoxLayout(frame);
        auto *spin = MCCusStrategyListItemMgr::createSpinBox(frame, c.control, c.decimal, c.maximum);
        if (column == 1)
            spin->setMinimumWidth(60);
        layout->addWidget(spin);
        grid->addWidget(frame, 0, column++);
    }
}

// Id and device name are kept even if a box clamps a value, so the record still goes back under
// the strategy it came from.
void MCCusUpdateStrategyListItemWidget::setStrategyInfo(const VDL::tagAutoBrightnessStrategyInfo &info)
{
    m_deviceName = info.deviceName;
    m_id = info.id;
    m_mgr->setStrategyInfo(info);
    m_advanced->setValues(info.brightnessVarRange, info.timeVarRange, info.defaultBrightness);
}

QString MCCusUpdateStrategyListItemWidget::deviceName() const
{
    return m_deviceName;
}

// The id leads in two bytes, followed by 14 bytes from the row part and 6 from the advanced part,
// 22 in all. If either part is refused the whole record is empty, so half a record cannot reach
// the card.
QByteArray MCCusUpdateStrategyListItemWidget::toByteArray() const
{
    const QByteArray rowPart = m_mgr->toByteArray();
    const QByteArray advancedPart = m_advanced->toByteArray();
    if (rowPart.isEmpty() || advancedPart.isEmpty())
        return {};
    QByteArray bytes;
    MCCusStrategyListItemMgr::appendU16(bytes, m_id);
    return bytes + rowPart + advancedPart;
}

VDL::tagAutoBrightnessStrategyInfo MCCusUpdateStrategyListItemWidget::strategyInfo() const
{
    VDL::tagAutoBrightnessStrategyInfo info;
    const auto row = m_mgr->strategyInfo();
    info.valid = row.valid;
    info.startTime = row.startTime;
    info.endTime = row.endTime;
    info.screenMinBrightness = row.screenMinBrightness;
    info.screenMaxBrightness = row.screenMaxBrightness;
    info.envMinBrightness = row.envMinBrightness;
    info.envMaxBrightness = row.envMaxBrightness;
    quint16 brightnessVar = 0;
    quint16 timeVar = 0;
    quint16 defaultBrightness = 0;
    // When either variation is zero, getValues() returns false and the three advanced fields keep
    // the defaults of the record type.
    if (m_advanced->getValues(brightnessVar, timeVar, defaultBrightness)) {
        info.brightnessVarRange = brightnessVar;
        info.timeVarRange = timeVar;
        info.defaultBrightness = defaultBrightness;
    }
    info.id = m_id;
    info.deviceName = m_deviceName;
    return info;
}

void MCCusUpdateStrategyListItemWidget::setColumnMinimumWidth(int w)
{
    for (const Column &c : kColumns) {
        if (auto *frame = findChild<QFrame *>(QLatin1String(c.frame)))
            frame->setMinimumWidth(w);
    }
}

void MCCusUpdateStrategyListItemWidget::timeRange(QByteArray &start, QByteArray &end) const
{
    m_mgr->timeRange(start, end);
}

void MCCusUpdateStrategyListItemWidget::setTimeRangeFree(bool free)
{
    // Passing the manager's own index back makes the answer match whatever the index is, even the
    // initial -1.
    m_mgr->slot_WidgetItemNewTimeRangeCmpComplete(free, m_mgr->itemIndex());
}

void MCCusUpdateStrategyListItemWidget::slot_WidgetItemNewTimeRangeCmpComplete(bool bValid, int index)
{
    m_mgr->slot_WidgetItemNewTimeRangeCmpComplete(bValid, index);
}
