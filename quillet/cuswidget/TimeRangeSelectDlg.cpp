/*
 * Builds a dialog with a start and an end time editor and reports the chosen range by signal. Form
 * creates the widgets, initPage connects the buttons, and setTime presets the editors. confirm
 * sends the range through sig_Time, once as display text and once as bytes, while the cancel
 * button only emits sig_cancel. Neither button closes the dialog, so the receiver of the signals
 * has to do that.
 */
#include "TimeRangeSelectDlg.h"

#include "Edit/mccustimeedit/MCCusTimeEdit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Used both to write the start preset and to parse the editors' texts, so it must stay in the form
// the editors use.
const char kTimeFormat[] = "hh:mm:ss";

// Hour, minute and second as one byte each.
QByteArray timeBytes(const QString &text)
{
    // "08:30:05" becomes the raw bytes 8, 30 and 5, not digits. Text that does not parse gives an
    // invalid time, whose parts are -1, so all three bytes are 0xFF.
    const QTime time = QTime::fromString(text, QLatin1String(kTimeFormat));
    QByteArray bytes;
    bytes.append(char(time.hour()));
    bytes.append(char(time.minute()));
    bytes.append(char(time.second()));
    return bytes;
}

} // namespace

void TimeRangeSelectDlg::Form::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("TimeRangeSelectDlg"));
    dialog->resize(428, 233);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // -1 keeps the style's default margin on that side; only the bottom margin is fixed.
    verticalLayout->setContentsMargins(-1, -1, -1, 2);

    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setMinimumSize(QSize(310, 150));
    horizontalLayout = new QHBoxLayout(frame);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    wdgStart = new MCCusTimeEdit(frame);
    wdgStart->setObjectName(QStringLiteral("wdgStart"));
    wdgStart->setMinimumSize(QSize(146, 150));
    horizontalLayout->addWidget(wdgStart);
    wdgEnd = new MCCusTimeEdit(frame);
    wdgEnd->setObjectName(QStringLiteral("wdgEnd"));
    wdgEnd->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    wdgEnd->setMinimumSize(QSize(146, 150));
    horizontalLayout->addWidget(wdgEnd);
    verticalLayout->addWidget(frame);

    horizontalFrame = new QFrame(dialog);
    horizontalFrame->setObjectName(QStringLiteral("horizontalFrame"));
    horizontalLayout_2 = new QHBoxLayout(horizontalFrame);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The expanding spacer takes the spare width and pushes both buttons to the right.
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer);
    btnOK = new QPushButton(horizontalFrame);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setMinimumWidth(76);
    horizontalLayout_2->addWidget(btnOK);
    btnCancel = new QPushButton(horizontalFrame);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumWidth(76);
    horizontalLayout_2->addWidget(btnCancel);
    verticalLayout->addWidget(horizontalFrame);
    // Comes last because it sets texts on buttons that must exist by then.
    retranslateUi(dialog);
}

void TimeRangeSelectDlg::Form::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("TimeRangeSelectDlg", "Dialog"));
    btnOK->setText(QCoreApplication::translate("TimeRangeSelectDlg", "ok"));
    btnCancel->setText(QCoreApplication::translate("TimeRangeSelectDlg", "cancel"));
}

TimeRangeSelectDlg::TimeRangeSelectDlg(QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Form>())
{
    // Creates the widgets that initPage connects and fills, so it has to run first.
    m_ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    initPage();
}

TimeRangeSelectDlg::~TimeRangeSelectDlg() = default;

void TimeRangeSelectDlg::initPage()
{
    connect(m_ui->btnOK, &QPushButton::clicked, this, &TimeRangeSelectDlg::confirm);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TimeRangeSelectDlg::sig_cancel);
    m_ui->wdgStart->setCusTime(QTime::currentTime().addMSecs(-60).toString(QLatin1String(kTimeFormat)));
}

void TimeRangeSelectDlg::setTime(const QString &startTime, const QString &endTime)
{
    // An empty text leaves its editor as it is, so one end can be preset alone.
    if (!startTime.isEmpty())
        m_ui->wdgStart->setCusTime(startTime);
    if (!endTime.isEmpty())
        m_ui->wdgEnd->setCusTime(endTime);
}

void TimeRangeSelectDlg::confirm()
{
    const QString start = m_ui->wdgStart->getCusTime();
    const QString end = m_ui->wdgEnd->getCusTime();
    // For 08:00:00 and 17:30:00 the text is "08:00:00 - 17:30:00" and the bytes are 8, 0, 0 and
    // 17, 30, 0.
    emit sig_Time(QStringLiteral("%1 - %2").arg(start, end), timeBytes(start), timeBytes(end));
}
