/*
 * Leads the user through a checklist of card switches and wiring, followed by picture pages on the
 * graphics card's settings. The constructor builds the widgets, fills the checklist from the card
 * in use and only then connects the slots by name. A click on a switch writes to that card through
 * applySwitch(), which tells the opener by signal once the write has succeeded. The mode decides
 * which switch rows are read and shown, and which manual opens. The wiring check depends on a
 * filler function shared by the whole process, which has to be set before a dialog is constructed
 * to count for it.
 */
#include "OperatingInstructionsDlg.h"

#include "DialogStyle.h"
#include "ZoomableDlg.h"

#include "ProjectClient/AppSettings.h"
#include "device/DetectionPause.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "shell/FramlessDialog.h"
#include "shell/ProgressMessageWnd.h"

#include <ConnectionControl/ConnectionDiagramScene.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <DAPI.h>
#include <VDLConnection.h>
#include <VDLUIHelper.h>

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kTimeoutMs = 2000;

// The texts are stored untranslated, since the table is built before a translator need be
// installed; buildUi() passes them through tr().
struct PicturePage
{
    const char *picture;
    const char *head;
    const char *text;
};

// The order here is the order of the pages. Entry i becomes stack page i + 1, behind the
// checklist, and its widgets are numbered 21 + i. The array size has to follow the entries: a
// larger size would leave null pointers in the spare ones.
const std::array<PicturePage, 6> kPicturePages = {{
    {":/Resources/Normal/GraphicsCard/Step21.png", QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Display Settings - 1"),
     QT_TRANSLATE_NOOP("OperatingInstructionsDlg",
                       "Ensure that the resolution of the computer output source, sending card input source, and "
                       "sending card output source are consistent;")},
    {":/Resources/Normal/GraphicsCard/Step22.png", QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Display Settings - 2"),
     QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Ensure that the refresh rate of the sending card is 60p or 30p;")},
    {":/Resources/Normal/GraphicsCard/Step23.png", QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Display Settings - 3"),
     QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Select all video input ranges;")},
    {":/Resources/Normal/GraphicsCard/Step24.png", QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Display Settings - 4"),
     QT_TRANSLATE_NOOP("OperatingInstructionsDlg",
                       "The test screen turns black, and the text content needs to be switched on/off;")},
    {":/Resources/Normal/GraphicsCard/Step25.png", QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Display Settings - 5"),
     QT_TRANSLATE_NOOP("OperatingInstructionsDlg",
                       "The color depth should be 8-bit and the color encoding format should be RGB;")},
    {":/Resources/Normal/GraphicsCard/Step26.png", QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Display Settings - 6"),
     QT_TRANSLATE_NOOP("OperatingInstructionsDlg", "Night mode needs to be turned off;")},
}};

// With no client or no driver the answer is false, and the gap row then works on the correction
// switch.
bool correctConfigSupported()
{
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance() ? ProjectClient::instance()->eventDriver()
                                                                          : std::shared_ptr<EventDriver>();
    return driver && driver->isCorrectConfigSupported();
}

// Without the converter the diagram's chains stand for the wiring.
bool diagramHasChains(VDLConnection *)
{
    // The list only serves the call; the answer rests on the number returned.
    QList<ModuleItem *> chained;
    return ConnectionDiagramScene::instance()->connectModuleItems(chained) > 0;
}

// A static inside the function is constructed on first use, so the filler can be set at any point
// of start-up. It begins empty, which connectionConfigured() tests for before calling it.
OperatingInstructionsDlg::ConnectionFiller &connectionFiller()
{
    static OperatingInstructionsDlg::ConnectionFiller filler;
    return filler;
}

// Writes a switch of the card: on success the check box mirrors it and the opener is told;
// otherwise the switch goes back, and a card that is gone says so.
template <typename Write, typename Signal>
void applySwitch(OperatingInstructionsDlg *dialog, const CardHandle &card, MCCusSwitchButton *button, QCheckBox *box,
                 Write write, Signal signal)
{
    // The button's state is taken as the one the user wants. A click from off to on writes true;
    // if that write fails, the button is set back to false and the check box, not yet touched,
    // still shows off.
    const bool checked = button->isChecked();
    if (write(checked) == DAPI::ER_Success) {
        box->setChecked(checked);
        emit(dialog->*signal)(checked);
        return;
    }
    button->setSwitchStatus(!checked);
    // A failed write to a card that is still connected brings no message: the switch going back is
    // the only sign.
    if (!card.connected())
        ProgressMessageWnd::showTip(dialog, card.goneText(), 1);
}

} // namespace

// Replaces the filler for all dialogs constructed from now on. One already open keeps the wiring
// result it found at construction. An empty filler brings back the check by the diagram's chains.
void OperatingInstructionsDlg::setConnectionFiller(ConnectionFiller filler)
{
    connectionFiller() = std::move(filler);
}

// The third argument is ignored. buildUi() has to come before readStates(), which uses the widgets
// and looks some of them up by name.
OperatingInstructionsDlg::OperatingInstructionsDlg(QWidget *parent, int mode, int)
    : QDialog(parent)
    , m_mode(mode)
{
    DialogStyle::initResources();
    buildUi();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    FramlessDialog::outline(this);
    // Made without a parent, so Qt does not delete it with the dialog; the destructor does.
    m_viewer = new ZoomableDlg;
    readStates();
    // Connected last, so nothing that readStates() sets on the switches can reach a slot and be
    // written back to the card.
    QMetaObject::connectSlotsByName(this);
}

OperatingInstructionsDlg::~OperatingInstructionsDlg()
{
    delete m_viewer;
}

ZoomableDlg *OperatingInstructionsDlg::pictureViewer() const
{
    return m_viewer;
}

// Object names are part of the logic here: the slots are connected by them, readStates() finds the
// row frames and pictures by them, and mousePressEvent() recognises a picture by its name. Stack
// index 0 is the checklist and the picture pages follow, an order that the Next and Prev handlers
// rely on.
void OperatingInstructionsDlg::buildUi()
{
    setObjectName(QStringLiteral("OperatingInstructionsDlg"));
    resize(535, 500);
    setStyleSheet(QString());
    setWindowTitle(tr("Dialog"));
    auto *outer = new QVBoxLayout(this);

    auto *title = new QFrame(this);
    title->setObjectName(QStringLiteral("frame_title"));
    auto *titleRow = new QHBoxLayout(title);
    auto *titleLabel = new QLabel(tr("Operating instructions"), title);
    titleLabel->setObjectName(QStringLiteral("label"));
    titleRow->addWidget(titleLabel);
    titleRow->addStretch(1);
    auto *detail = new QToolButton(title);
    detail->setObjectName(QStringLiteral("btnDetail"));
    detail->setToolTip(tr("Manual"));
    titleRow->addWidget(detail);
    auto *close = new QToolButton(title);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setText(QStringLiteral("×"));
    titleRow->addWidget(close);
    outer->addWidget(title);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    outer->addWidget(m_stack, 1);

    auto *step1 = new QWidget;
    step1->setObjectName(QStringLiteral("step1"));
    auto *step1Layout = new QVBoxLayout(step1);
    auto *head = new QHBoxLayout;
    auto *headButton = new QToolButton(step1);
    headButton->setObjectName(QStringLiteral("btn1"));
    // The button serves as an icon only: presses pass through to what lies beneath, and the
    // keyboard cannot reach it.
    headButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    headButton->setFocusPolicy(Qt::NoFocus);
    head->addWidget(headButton);
    auto *headLabel = new QLabel(tr("Controllable settings on the upper computer"), step1);
    headLabel->setObjectName(QStringLiteral("label_2"));
    head->addWidget(headLabel, 1);
    step1Layout->addLayout(head);
    // One checklist row: display-only check box, question, and the control that puts it right.
    const auto addRow = [step1, step1Layout](const char *frameName, const char *boxName, const char *labelName,
                                             const QString &question, QWidget *control) {
        auto *frame = new QFrame(step1);
        frame->setObjectName(QString::fromLatin1(frameName));
        auto *row = new QHBoxLayout(frame);
        auto *box = new QCheckBox(frame);
        box->setObjectName(QString::fromLatin1(boxName));
        row->addWidget(box);
        auto *label = new QLabel(question, frame);
        label->setObjectName(QString::fromLatin1(labelName));
        row->addWidget(label, 1);
        // The caller makes the control without a parent. The row's frame takes it over here, so
        // hiding the frame hides the control as well, and deleting the frame deletes it.
        control->setParent(frame);
        row->addWidget(control);
        step1Layout->addWidget(frame);
        return box;
    };
    m_btnCorrect = new MCCusSwitchButton;
    m_btnCorrect->setObjectName(QStringLiteral("btnCorrect"));
    m_cbCorrect = addRow("frame_Correct", "cbCorrect", "label_4", tr("Is the Correct switch on?"), m_btnCorrect);
    m_btnBypass = new MCCusSwitchButton;
    m_btnBypass->setObjectName(QStringLiteral("btnBypass"));
    m_cbByPass = addRow("frame_ByPass", "cbByPass", "label_3", tr("Is the bypass switch on?"), m_btnBypass);
    m_btnConnection = new QPushButton(tr("Connect"));
    m_btnConnection->setObjectName(QStringLiteral("btnConnection"));
    m_cbConnection = addRow("frame_Connection", "cbConnection", "label_5", tr("Is the connection configured?"),
                            m_btnConnection);
    m_btnGap = new MCCusSwitchButton;
    m_btnGap->setObjectName(QStringLiteral("btnGap"));
    m_cbGap = addRow("frame_Gap", "cbGap", "label_6", tr("Is the Gap switch on?"), m_btnGap);
    step1Layout->addStretch(1);
    m_stack->addWidget(step1);

    for (std::size_t i = 0; i < kPicturePages.size(); ++i) {
        const PicturePage &entry = kPicturePages[i];
        // For i = 0 the number is 21, giving step21, btn21, pixmap_21, label_Tips21_1 and
        // label_Tips21_2. readStates() works out the same pixmap names, so the offset has to
        // change in both places.
        const QString number = QString::number(21 + int(i));
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("step") + number);
        auto *layout = new QVBoxLayout(page);
        auto *pageHead = new QHBoxLayout;
        auto *button = new QToolButton(page);
        button->setObjectName(QStringLiteral("btn") + number);
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        button->setFocusPolicy(Qt::NoFocus);
        pageHead->addWidget(button);
        auto *headText = new QLabel(tr(entry.head), page);
        headText->setObjectName(QStringLiteral("label_Tips%1_1").arg(number));
        pageHead->addWidget(headText, 1);
        layout->addLayout(pageHead);
        auto *picture = new QLabel(page);
        picture->setObjectName(QStringLiteral("pixmap_") + number);
        picture->setGeometry(0, 0, 200, 150);
        // Scaling affects only what the label draws: its pixmap keeps the full size, which is what
        // the viewer gets on a press.
        picture->setScaledContents(true);
        layout->addWidget(picture, 1);
        auto *text = new QLabel(tr(entry.text), page);
        text->setObjectName(QStringLiteral("label_Tips%1_2").arg(number));
        text->setWordWrap(true);
        layout->addWidget(text);
        m_stack->addWidget(page);
    }

    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("frame_button"));
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->addStretch(1);
    // The buttons get no connection here; their names lead connectSlotsByName() to the slots.
    const auto addButton = [buttons, buttonRow](const char *name, const QString &text) {
        auto *button = new QPushButton(text, buttons);
        button->setObjectName(QString::fromLatin1(name));
        buttonRow->addWidget(button);
        return button;
    };
    m_btnCancel = addButton("btnCancel", tr("Cancel"));
    m_btnPrev = addButton("btnPrev", tr("Prev"));
    m_btnNext = addButton("btnNext", tr("Next"));
    m_btnFinish = addButton("btnFinish", tr("Finish"));
    outer->addWidget(buttons);
}

// Fills the checklist from the card, then the picture pages. A read that fails leaves its switch
// and check box as they were built, so an unticked box can also mean that the card gave no answer.
void OperatingInstructionsDlg::readStates()
{
    // The boxes only report a state; the user changes it with the control at the end of the row.
    for (QCheckBox *box : {m_cbCorrect, m_cbByPass, m_cbConnection, m_cbGap})
        box->setEnabled(false);

    // The handle is kept, and the switch slots write through it instead of asking for the card in
    // use again.
    m_card = CardHandle::inUse();
    // Each mode reads its own switch and hides the other one's row. A mode that is neither of the
    // two leaves both rows visible and both switches unread.
    if (m_mode == GapMode) {
        // Without support for the gap switch, the correction switch is read in its place.
        // on_btnGap_clicked() makes the same choice, so the switch shown is also the one written.
        const bool gapSwitch = correctConfigSupported();
        const QByteArray answer = gapSwitch ? m_card.ReadSCGapSwitch(true, kTimeoutMs)
                                            : m_card.ReadSCCorrectionSwitch(true, kTimeoutMs);
        // The Get call comes only after a read that brought an answer; an empty answer leaves the
        // row alone.
        if (!answer.isEmpty()) {
            const bool on = (gapSwitch ? m_card.GetSCGapSwitch() : m_card.GetSCCorrectionSwitch()) != 0;
            m_btnGap->setChecked(on);
            m_cbGap->setChecked(on);
        }
        findChild<QFrame *>(QStringLiteral("frame_Correct"))->hide();
    } else if (m_mode == CorrectMode) {
        if (!m_card.ReadSCCorrectionSwitch(true, kTimeoutMs).isEmpty()) {
            const bool on = m_card.GetSCCorrectionSwitch() != 0;
            m_btnCorrect->setChecked(on);
            m_cbCorrect->setChecked(on);
        }
        findChild<QFrame *>(QStringLiteral("frame_Gap"))->hide();
    }

    const bool configured = connectionConfigured();
    m_cbConnection->setChecked(configured);
    // Connect is offered only while no wiring was found.
    m_btnConnection->setEnabled(!configured);

    if (m_card.ReadHDMIByPassStatus(false, kTimeoutMs) == DAPI::ER_Success) {
        const bool on = m_card.GetHDMIByPassStatus() != 0;
        m_cbByPass->setChecked(on);
        m_btnBypass->setChecked(on);
    }

    // The checklist has no page before it, so it shows Cancel and Next only.
    setPageButtons(true, false, true, false);
    m_stack->setCurrentIndex(0);
    for (std::size_t i = 0; i < kPicturePages.size(); ++i) {
        if (auto *picture = findChild<QLabel *>(QStringLiteral("pixmap_%1").arg(21 + int(i))))
            picture->setPixmap(QPixmap(QString::fromLatin1(kPicturePages[i].picture)));
    }
}

// Answers whether the wiring has at least one module on a port, by the filler if one is set and by
// the diagram's chains otherwise.
bool OperatingInstructionsDlg::connectionConfigured()
{
    // A copy of the card's wiring as read (the library's object only while it holds the card's
    // wiring: another card's is not this one's) takes the diagram: the check writes nothing. The
    // diagram is the process's one, which may show another card's drawing or an edit not sent; the
    // object is what the pages build the card's calibration work from.
    const VDLConnection *held = m_card.GetConnection();
    // With no wiring held, an empty object takes its place, so the filler gets a valid pointer in
    // both cases. The copy is freed on each way out.
    const auto connection = held ? std::make_unique<VDLConnection>(*held) : std::make_unique<VDLConnection>();
    if (!connectionFiller())
        return diagramHasChains(connection.get());
    // A filler that reports failure counts as not configured, whatever it has written into the
    // copy so far.
    if (!connectionFiller()(connection.get()))
        return false;
    const QList<VDLSPort> ports = connection->portList();
    // One port with a module is enough: module counts of 0, 0 and 3 give true, while 0 and 0, or
    // no ports at all, give false.
    return std::any_of(ports.cbegin(), ports.cend(), [](const VDLSPort &port) { return !port.moduleList().isEmpty(); });
}

// Sets all four buttons at once, so nothing is left over from the page before. Three sets are in
// use: Cancel and Next on the checklist, Prev and Next in between, Prev and Finish on the last
// page.
void OperatingInstructionsDlg::setPageButtons(bool cancel, bool prev, bool next, bool finish)
{
    m_btnCancel->setVisible(cancel);
    m_btnPrev->setVisible(prev);
    m_btnNext->setVisible(next);
    m_btnFinish->setVisible(finish);
}

void OperatingInstructionsDlg::on_btnCorrect_clicked()
{
    applySwitch(this, m_card, m_btnCorrect, m_cbCorrect,
                [this](bool on) { return m_card.WriteSCCorrectionSwitch(on, true, kTimeoutMs); },
                &OperatingInstructionsDlg::sig_switchOnCorrectByDialog);
}

void OperatingInstructionsDlg::on_btnBypass_clicked()
{
    applySwitch(this, m_card, m_btnBypass, m_cbByPass,
                [this](bool on) {
                    // The object needs its name: it then lives until the write has returned, where
                    // an unnamed temporary would be gone before the write began.
                    DetectionPause pause;
                    return m_card.WriteHDMIByPassStatus(on, true, kTimeoutMs);
                },
                &OperatingInstructionsDlg::sig_switchOnByPassByDialog);
}

void OperatingInstructionsDlg::on_btnGap_clicked()
{
    applySwitch(this, m_card, m_btnGap, m_cbGap,
                [this](bool on) {
                    // Asked again at each click, not remembered from readStates(). When the
                    // correction switch is written in place of the gap switch, the opener still
                    // gets the gap signal.
                    const bool gapSwitch = correctConfigSupported();
                    DetectionPause pause;
                    return gapSwitch ? m_card.WriteSCGapSwitch(on, true, kTimeoutMs)
                                     : m_card.WriteSCCorrectionSwitch(on, true, kTimeoutMs);
                },
                &OperatingInstructionsDlg::sig_switchOnGapByDialog);
}

void OperatingInstructionsDlg::on_btnConnection_clicked()
{
    // The wiring is not examined again here, and the dialog stays open; the signal leaves the
    // change of page to its receiver.
    m_cbConnection->setChecked(m_btnConnection->isChecked());
    emit sig_questSwitchConnectionPage();
}

void OperatingInstructionsDlg::on_btnNext_clicked()
{
    const int last = m_stack->count() - 1;
    // Held to the last page, so a further call stays there. With 7 pages, a click on index 5 leads
    // to index 6, where Finish takes the place of Next.
    const int target = std::min(m_stack->currentIndex() + 1, last);
    setPageButtons(false, true, target != last, target == last);
    m_stack->setCurrentIndex(target);
}

void OperatingInstructionsDlg::on_btnPrev_clicked()
{
    const int current = m_stack->currentIndex();
    // From index 1 or 0 the way leads to the checklist, where Cancel returns and Prev goes. From
    // further on, the page reached is never the last, so Next is shown and Finish hidden: index 6
    // leads to 5.
    if (current <= 1) {
        m_stack->setCurrentIndex(0);
        setPageButtons(true, false, true, false);
    } else {
        m_stack->setCurrentIndex(current - 1);
        setPageButtons(false, true, true, false);
    }
}

void OperatingInstructionsDlg::on_btnFinish_clicked()
{
    accept();
}

void OperatingInstructionsDlg::on_btnCancel_clicked()
{
    reject();
}

void OperatingInstructionsDlg::on_btnClose_clicked()
{
    // Closing a visible QDialog rejects it, so the cross counts as Cancel, also on the pages that
    // hide the Cancel button.
    close();
}

void OperatingInstructionsDlg::on_btnDetail_clicked()
{
    // Only the exact value zh_CN selects the Chinese manual; other languages get the English one.
    // Likewise, a mode other than CorrectMode opens the gap manual.
    const bool chinese = appSettings().lastLanguage == QLatin1String("zh_CN");
    const bool correct = m_mode == CorrectMode;
    const QString name = chinese ? (correct ? QStringLiteral("/Correct_Process_Manual.pdf")
                                            : QStringLiteral("/Gap_Process_Manual.pdf"))
                                 : (correct ? QStringLiteral("/Correct_Process_Manual_en.pdf")
                                            : QStringLiteral("/Gap_Process_Manual_en.pdf"));
    const QString path = VDLUIHelper::appDocLocation() + name;
    const QUrl url = QUrl::fromLocalFile(path);
    // A missing manual is reported here: some desktops "open" any file URL without complaint.
    if (!QFileInfo::exists(path) || !QDesktopServices::openUrl(url))
        ProgressMessageWnd::showTip(this, tr("File does not exist!(%1)").arg(url.toString()), 1);
}

// Notes where a drag starts, whichever button is pressed, and opens the viewer when the left
// button hits a picture.
void OperatingInstructionsDlg::mousePressEvent(QMouseEvent *event)
{
    m_pressGlobal = event->globalPos();
    m_pressWindow = pos();
    if (event->button() == Qt::LeftButton) {
        // childAt() gives the innermost widget under the pointer. The cast yields null for
        // anything but a label, and the pixmap then stays null too.
        auto *picture = qobject_cast<QLabel *>(childAt(event->pos()));
        const QPixmap pixmap = picture ? picture->pixmap(Qt::ReturnByValue) : QPixmap();
        // Text labels fail the name test, and a picture that did not load fails the null test, so
        // no empty viewer opens.
        if (picture && picture->objectName().contains(QLatin1String("pixmap")) && !pixmap.isNull()) {
            if (!m_viewer)
                m_viewer = new ZoomableDlg;
            // Qt hides a window when its flags are set, so the show() below is needed even if the
            // viewer was already open.
            m_viewer->setWindowFlags(m_viewer->windowFlags() | Qt::WindowStaysOnTopHint);
            m_viewer->setPixmap(pixmap);
            QScreen *screen = QGuiApplication::primaryScreen();
            const QRect area = screen ? screen->geometry() : QRect();
            // Centres the picture at its own size: 800 by 600 on a screen of 1920 by 1080 is
            // placed at (560, 240).
            m_viewer->setGeometry((area.width() - pixmap.width()) / 2, (area.height() - pixmap.height()) / 2,
                                  pixmap.width(), pixmap.height());
            m_viewer->show();
        }
    }
    QDialog::mousePressEvent(event);
}

void OperatingInstructionsDlg::mouseMoveEvent(QMouseEvent *event)
{
    // The position is worked out from the press, not from the previous move, so skipped moves do
    // not shift the window against the pointer.
    if (event->buttons() & Qt::LeftButton)
        move(m_pressWindow + event->globalPos() - m_pressGlobal);
    QDialog::mouseMoveEvent(event);
}
