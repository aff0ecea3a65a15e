/*
 * Turns the controls of a strategy row into a checked record and its stored bytes, and fills them
 * from a record. Controls are looked up by object name at each access, so both kinds of row can
 * share this code as long as they use the same names. A range picked in the time box is first
 * checked for order and then passed on as a signal; the overlap answer comes back through a slot.
 * Both verdicts land in m_timeRangeValid, which strategyInfo() consults before it accepts a row.
 */
#include "MCCusStrategyListItemMgr.h"

#include "ProjectClient/AppSettings.h"
#include "cuswidget/TimeRangeSelectBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QVBoxLayout>
#include <QLayout>
#include <QSpinBox>
#include <QStatusBar>
#include <QtEndian>

namespace {
const char kTimeBox[] = "comboBoxTime";
const char kErrorTip[] = "widgetErrorTip";
const char kScreenMin[] = "doubleSpinBox_MinimumBrightness_S";
const char kScreenMax[] = "doubleSpinBox_MaximumBrightness_S";
const char kEnvMin[] = "spinBox_MinimumBrightness_E";
const char kEnvMax[] = "spinBox_MaximumBrightness_E";

// Needs at least three bytes: hour, minute and second as plain numbers, not digit characters. The
// bytes 8, 5, 0 give "08:05:00".
QString timeText(const QByteArray &time)
{
    const auto part = [&time](int i) { return QStringLiteral("%1").arg(quint8(time.at(i)), 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1:%2:%3").arg(part(0), part(1), part(2));
}
} // namespace

// The row must have built its controls already: the error line and the time box are looked up here
// once, and a box added later would not be connected.
MCCusStrategyListItemMgr::MCCusStrategyListItemMgr(QWidget *row, QStatusBar *statusBar)
    : m_statusBar(statusBar)
    , m_row(row)
{
    if (!m_row)
        return;
    if (!m_statusBar)
        m_statusBar = new QStatusBar(m_row);
    m_statusBar->setSizeGripEnabled(false);
    if (auto *tip = m_row->findChild<QWidget *>(QLatin1String(kErrorTip)); tip && tip->layout())
        tip->layout()->addWidget(m_statusBar);

    if (auto *box = control<TimeRangeSelectBox>(kTimeBox)) {
        connect(box, &TimeRangeSelectBox::sig_UpdateTimeRange, this,
            [this](const QByteArray &start, const QByteArray &end) {
                // A range whose end is not after its start stops here: the error line reports it
                // and the signal is not sent.
                if (checkTimeRange(start, end))
                    emit sig_WidgetItemUpdateTimeRange(start, end, m_row);
            });
        connect(box, &TimeRangeSelectBox::sig_AddNewTimeRange, this,
            [this](const QByteArray &start, const QByteArray &end) {
                if (checkTimeRange(start, end))
                    emit sig_WidgetItemAddNewTimeRange(start, end, m_itemIndex, m_row);
            });
    }
}

MCCusStrategyListItemMgr::~MCCusStrategyListItemMgr()
{
    // This also deletes a status bar handed in by the caller. The row deletes its manager while
    // its child widgets still exist, so the bar is gone before the row deletes its children.
    delete m_statusBar;
}

template <typename T>
T *MCCusStrategyListItemMgr::control(const char *name) const
{
    // The type has to match as well as the name: asking for a QSpinBox does not find a
    // QDoubleSpinBox. Callers must be ready for null.
    return m_row ? m_row->findChild<T *>(QLatin1String(name)) : nullptr;
}

void MCCusStrategyListItemMgr::showMessage(const QString &text)
{
    // An empty text clears the line, which is how a good range removes an earlier error.
    if (m_statusBar)
        m_statusBar->showMessage(text, kMessageTimeoutMs);
}

QFrame *MCCusStrategyListItemMgr::createTimeFrame(QWidget *row)
{
    auto *frame = new QFrame(row);
    frame->setMinimumSize(200, 50);
    auto *layout = new QVBoxLayout(frame);
    auto *box = new TimeRangeSelectBox(frame);
    box->setObjectName(QLatin1String(kTimeBox));
    box->setMinimumHeight(24);
    layout->addWidget(box);
    auto *tip = new QWidget(frame);
    tip->setObjectName(QLatin1String(kErrorTip));
    tip->setMinimumHeight(26);
    auto *tipLayout = new QVBoxLayout(tip);
    tipLayout->setSpacing(1);
    tipLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tip);
    return frame;
}

QAbstractSpinBox *MCCusStrategyListItemMgr::createSpinBox(QWidget *parent, const char *name, bool decimal, int maximum)
{
    QAbstractSpinBox *spin = nullptr;
    if (decimal) {
        auto *box = new QDoubleSpinBox(parent);
        box->setRange(0, maximum);
        box->setSingleStep(1);
        spin = box;
    } else {
        auto *box = new QSpinBox(parent);
        // The maximum must not pass 65535, because the values are read back into 16 bits.
        box->setRange(0, maximum);
        spin = box;
    }
    spin->setObjectName(QLatin1String(name));
    return spin;
}

int MCCusStrategyListItemMgr::columnWidthUnit()
{
    return appSettings().lastLanguage == QLatin1String("en") ? 230 : 150;
}

void MCCusStrategyListItemMgr::appendU16(QByteArray &bytes, quint16 value)
{
    // 300 is 0x012C and goes out as the bytes 2C 01, whatever the byte order of the machine.
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

bool MCCusStrategyListItemMgr::checkTimeRange(const QByteArray &start, const QByteArray &end)
{
    // Byte arrays compare from the front, so the hour decides before the minute and the minute
    // before the second: 08:30:00 is below 17:00:00. Equal times are refused, and so is a range
    // that runs past midnight, such as 22:00:00 to 06:00:00.
    const bool valid = start < end;
    showMessage(valid ? QString() : tr("Invalid time range."));
    m_timeRangeValid = valid;
    return valid;
}

void MCCusStrategyListItemMgr::slot_WidgetItemNewTimeRangeCmpComplete(bool bValid, int index)
{
    if (index != m_itemIndex)
        return;
    // The overlap answer replaces the verdict of checkTimeRange(), so strategyInfo() has to test
    // the order of the times once more.
    m_timeRangeValid = bValid;
    showMessage(bValid ? QString() : tr("Time range overlaps."));
}

VDL::tagAutoBrightnessStrategyInfo MCCusStrategyListItemMgr::strategyInfo() const
{
    VDL::tagAutoBrightnessStrategyInfo info;
    QByteArray start;
    QByteArray end;
    timeRange(start, end);
    // A refused record keeps the fields read so far, so callers must go by valid and not by the
    // contents.
    const auto invalid = [&info]() {
        info.valid = 0;
        return info;
    };
    if (!(start < end) || !m_timeRangeValid)
        return invalid();
    info.startTime = start;
    info.endTime = end;

    // The card stores whole percents; the decimal boxes are cut toward zero.
    const auto decimal = [this](const char *name) {
        const auto *box = control<QDoubleSpinBox>(name);
        return box ? quint16(qint64(box->value())) : quint16(0);
    };
    const auto integer = [this](const char *name) {
        const auto *box = control<QSpinBox>(name);
        return box ? quint16(box->value()) : quint16(0);
    };
    info.screenMinBrightness = decimal(kScreenMin);
    info.screenMaxBrightness = decimal(kScreenMax);
    // The limits are compared after the cut: 45.2 and 45.9 both become 45, and the row is refused
    // although the boxes differ.
    if (!(info.screenMinBrightness < info.screenMaxBrightness))
        return invalid();
    info.envMinBrightness = integer(kEnvMin);
    info.envMaxBrightness = integer(kEnvMax);
    if (!(info.envMinBrightness < info.envMaxBrightness))
        return invalid();
    info.valid = 1;
    return info;
}

// With three-byte times a valid row gives 14 bytes: start, end, then the screen minimum and
// maximum and the environment minimum and maximum at two bytes each. A refused row gives an empty
// array.
QByteArray MCCusStrategyListItemMgr::toByteArray() const
{
    const auto info = strategyInfo();
    if (info.valid != 1)
        return {};
    QByteArray bytes = info.startTime + info.endTime;
    for (quint16 value : { info.screenMinBrightness, info.screenMaxBrightness, info.envMinBrightness,
             info.envMaxBrightness })
        appendU16(bytes, value);
    return bytes;
}

void MCCusStrategyListItemMgr::timeRange(QByteArray &start, QByteArray &end) const
{
    // Without a time box the arguments stay as they were; strategyInfo() passes empty ones, which
    // then fail its order test.
    if (const auto *box = control<TimeRangeSelectBox>(kTimeBox)) {
        start = box->getStartTime();
        end = box->getEndTime();
    }
}

namespace {
// A record whose times are missing or short counts as 00:00:00 at both ends.
bool hasTimes(const QByteArray &start, const QByteArray &end)
{
    return start.size() >= 3 && end.size() >= 3;
}
} // namespace

QString MCCusStrategyListItemMgr::timeRangeText(const QByteArray &start, const QByteArray &end)
{
    const QByteArray zero(3, '\0');
    const bool both = hasTimes(start, end);
    return timeText(both ? start : zero) + QLatin1Char('-') + timeText(both ? end : zero);
}

void MCCusStrategyListItemMgr::setStrategyInfo(const VDL::tagAutoBrightnessStrategyInfo &info)
{
    const bool both = hasTimes(info.startTime, info.endTime);
    const QByteArray start = both ? info.startTime.left(3) : QByteArray(3, '\0');
    const QByteArray end = both ? info.endTime.left(3) : QByteArray(3, '\0');

    if (auto *box = control<TimeRangeSelectBox>(kTimeBox)) {
        const QString startText = timeText(start);
        const QString endText = timeText(end);
        // Entry 1 of the box carries the record's own range as its text, so it is renamed before
        // it is selected.
        if (box->count() > 1)
            box->setItemText(1, timeRangeText(start, end));
        box->setCurrentIndex(1);
        box->setStartTime(start);
        box->setEndTime(end);
        emit box->sig_setTime(startText, endText);
    }
    // The boxes clamp what they are given: with a maximum of 100, a stored screen limit of 120
    // shows as 100 and would be written back as 100.
    if (auto *box = control<QDoubleSpinBox>(kScreenMin))
        box->setValue(info.screenMinBrightness);
    if (auto *box = control<QDoubleSpinBox>(kScreenMax))
        box->setValue(info.screenMaxBrightness);
    if (auto *box = control<QSpinBox>(kEnvMin))
        box->setValue(info.envMinBrightness);
    if (auto *box = control<QSpinBox>(kEnvMax))
        box->setValue(info.envMaxBrightness);
}

void MCCusStrategyListItemMgr::setItemIndex(int index)
{
    m_itemIndex = index;
}
