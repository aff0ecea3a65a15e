/*
 * Keeps a time edit and three number columns on the same time of day. A change in the time edit
 * runs slot_timeChange(), which signals the parts that differ from m_lastTime to their columns. A
 * column reports its value when it paints, and slot_timeChangeFromScrollBar() writes that into the
 * time edit with the way back disconnected, so the two sides do not feed each other. Both slots
 * must leave m_lastTime at the time shown.
 */
#include "MCCusTimeEdit.h"

#include "TimeScrollBar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
const char kTimeFormat[] = "hh:mm:ss";
} // namespace

void MCCusTimeEdit::Form::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("MCCusDataTime"));
    form->resize(146, 190);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // A margin of -1 leaves that side to the style's default.
    verticalLayout->setContentsMargins(3, -1, 3, -1);

    timeEdit = new QTimeEdit(form);
    timeEdit->setObjectName(QStringLiteral("timeEdit"));
    timeEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    timeEdit->setMinimumSize(QSize(140, 32));
    timeEdit->setAlignment(Qt::AlignCenter);
    timeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    verticalLayout->addWidget(timeEdit);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(5);
    horizontalLayout->setContentsMargins(-1, 2, -1, 2);
    // Pointers to the members, so that the loop can fill them; hosts and names must stay in the
    // same order.
    QWidget **hosts[] = {&widgetHour, &widgetMin, &widgetSec};
    const char *names[] = {"widgetHour", "widgetMin", "widgetSec"};
    for (int i = 0; i < 3; ++i) {
        QWidget *host = new QWidget(form);
        host->setObjectName(QLatin1String(names[i]));
        host->setMinimumSize(QSize(30, 90));
        // 16777215 is Qt's largest widget size, so the height has no limit of its own.
        host->setMaximumSize(QSize(40, 16777215));
        host->setSizeIncrement(QSize(30, 140));
        horizontalLayout->addWidget(host);
        *hosts[i] = host;
    }
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(form);
}

void MCCusTimeEdit::Form::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QCoreApplication::translate("MCCusDataTime", "Form"));
    // Unless a translation changes the format, five past eight shows as 8:05:00, while
    // getCusTime() returns "08:05:00".
    timeEdit->setDisplayFormat(QCoreApplication::translate("MCCusDataTime", "H:mm:ss"));
}

MCCusTimeEdit::MCCusTimeEdit(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Form>())
{
    // Must come before initPage(), which puts the columns into the host widgets made here.
    m_ui->setupUi(this);
    initPage();
}

MCCusTimeEdit::~MCCusTimeEdit() = default;

void MCCusTimeEdit::initPage()
{
    const QColor currentText(QStringLiteral("#43464E"));
    const QColor line(QStringLiteral("#0092FF"));
    const QColor otherText(QStringLiteral("#808080"));
    const QColor background(QStringLiteral("#A9A9A9"));
    // Read once for all three columns: separate readings around 10:59:59 could give hour 10 with
    // minute 0.
    const QTime now = QTime::currentTime();

    const struct {
        QWidget *host;
        int max;
        int value;
    } columns[] = {{m_ui->widgetHour, 23, now.hour()}, {m_ui->widgetMin, 59, now.minute()},
                   {m_ui->widgetSec, 59, now.second()}};
    for (const auto &column : columns) {
        auto *bar = new TimeScrollBar(column.host, TimeScrollBar::Vertical);
        bar->setRang(0, column.max);
        // setValue() does not check the range, so the value must already lie within it.
        bar->setValue(column.value);
        bar->setColor(currentText, TimeScrollBar::CurrentText);
        bar->setColor(line, TimeScrollBar::Line);
        bar->setColor(otherText, TimeScrollBar::OtherText);
        bar->setColor(background, TimeScrollBar::Background);
        connect(bar, &TimeScrollBar::signal_currentValueChange, this, &MCCusTimeEdit::slot_timeChangeFromScrollBar);
        // All three columns receive this signal; each one compares the widget sent with its
        // parent, so a column must be a direct child of its host.
        connect(this, &MCCusTimeEdit::sig_timeChanged, bar, &TimeScrollBar::slot_changeCurrentValue);
    }
    followTimeEdit(true);
}

// Calls must alternate: connect() does not look for an existing connection, so two calls with true
// in a row would run slot_timeChange() twice per change.
void MCCusTimeEdit::followTimeEdit(bool follow)
{
    if (follow)
        connect(m_ui->timeEdit, &QTimeEdit::timeChanged, this, &MCCusTimeEdit::slot_timeChange);
    else
        disconnect(m_ui->timeEdit, &QTimeEdit::timeChanged, this, &MCCusTimeEdit::slot_timeChange);
}

QString MCCusTimeEdit::getCusTime() const
{
    return m_ui->timeEdit->time().toString(QLatin1String(kTimeFormat));
}

void MCCusTimeEdit::setCusTime(const QString &text)
{
    const QTime time = QTime::fromString(text, QLatin1String(kTimeFormat));
    if (!time.isValid())
        return;
    if (m_ui->timeEdit->time() == time) {
        // The time edit already shows it, so it will not announce a change; the columns may still
        // hold another time (they start at the time of construction) and would push it into the
        // time edit at their next paint. Hand them this one.
        slot_timeChange(time);
        return;
    }
    m_ui->timeEdit->setTime(time);
}

// A column changed: update the time edit without echoing back to the columns.
void MCCusTimeEdit::slot_timeChangeFromScrollBar(int nValue, QWidget *pWidget)
{
    // Starts from the time shown, so that only the reporting column's part changes: 10:20:30 with
    // 45 from the minutes gives 10:45:30.
    const QTime shown = m_ui->timeEdit->time();
    int hour = shown.hour();
    int minute = shown.minute();
    int second = shown.second();
    if (pWidget == m_ui->widgetHour)
        hour = nValue;
    else if (pWidget == m_ui->widgetMin)
        minute = nValue;
    else if (pWidget == m_ui->widgetSec)
        second = nValue;
    const QTime time(hour, minute, second);
    followTimeEdit(false);
    m_ui->timeEdit->setTime(time);
    // slot_timeChange() is disconnected here, so the time is recorded by hand. With 10:20:30 still
    // recorded after the minutes column moved to 45, typing 20 again would look like no change and
    // leave the column at 45.
    m_lastTime = time;
    followTimeEdit(true);
}

// The time edit changed: hand each changed component to its column, hour first.
void MCCusTimeEdit::slot_timeChange(QTime time)
{
    // m_lastTime starts as an invalid time, whose parts all read -1, so a first call with 00:00:00
    // still reaches every column.
    if (time.hour() != m_lastTime.hour())
        emit sig_timeChanged(time.hour(), m_ui->widgetHour);
    if (time.minute() != m_lastTime.minute())
        emit sig_timeChanged(time.minute(), m_ui->widgetMin);
    if (time.second() != m_lastTime.second())
        emit sig_timeChanged(time.second(), m_ui->widgetSec);
    m_lastTime = time;
}
