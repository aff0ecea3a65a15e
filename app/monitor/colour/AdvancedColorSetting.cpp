/*
 * Shows a card's RGB gains, background value and grayscale mode, and writes the user's changes
 * back to the card. A refresh takes the card in use as the shown card, reads its registers and
 * fills the controls with their signals blocked, so that showing a value does not write it. User
 * changes take the other way: the slots of the four channels meet in changeChannel, the radio
 * buttons in setGrayscaleMode, and both write only while the shown card is still the one in use.
 * Each value also remembers the card it came from, which decides whether it may stay when a later
 * read fails.
 */
#include "AdvancedColorSetting.h"

#include "device/DetectionPause.h"
#include "shell/ICore.h"
#include "shell/MCProgressDialog.h"
#include "shell/ProgressMessageWnd.h"

#include <DAPI.h>
#include <cuswidget/BindingSliderAndSpinBox.h>
#include <VDLAbstractSCItem.h>
#include <VDLSCItemManager.h>

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kDeviceTimeoutMs = 2000;
constexpr int kResultShowMs = 2500;
// Red, green and blue lie at 20, 21 and 22: refresh reads them as one block of three bytes, while
// a change writes a single one.
constexpr quint32 kGainAddress = 20;
// The controls cannot go below this; a gain of 0 read from a card is shown as 255.
constexpr int kLowestGain = 1;
// What a spin box shows while its card's value is not known.
constexpr quint32 kBackgroundAddress = 57;
constexpr quint32 kModeAddress = 102;
// One bit of the mode byte: set means grayscale priority, clear means contrast priority. The other
// bits must survive a write.
constexpr quint8 kGrayscaleBit = 0x20;
constexpr int kTipSuccess = 0;
constexpr int kTipFailure = 1;

// An index past the end gives 0, so an empty or short answer can be taken apart without a size
// check. The cast keeps 0xFF at 255 where a signed char would give -1.
quint8 byteAt(const QByteArray &bytes, int index)
{
    return index < bytes.size() ? quint8(bytes.at(index)) : 0;
}

} // namespace

// Returned by reference, so a caller can put another function in place of the blocking exec() for
// all these dialogs. The constructor already refreshes and may show a box, so the change has to
// come before a dialog is made.
std::function<int(QMessageBox &box)> &AdvancedColorSetting::messageBoxRunner()
{
    static std::function<int(QMessageBox &)> runner = [](QMessageBox &box) { return box.exec(); };
    return runner;
}

// The order matters: buildUi creates the sliders and boxes, each channel then gets its address and
// slots, connectChannel needs all of these, and refresh comes last because it fills the finished
// controls from the card.
AdvancedColorSetting::AdvancedColorSetting(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::FramelessWindowHint);
    buildUi();
    m_channels[Red].address = kGainAddress;
    m_channels[Red].valueSlot = &AdvancedColorSetting::slot_RedColorValueChanged;
    m_channels[Red].releaseSlot = &AdvancedColorSetting::slot_RedColorSliderReleased;
    m_channels[Green].address = kGainAddress + 1;
    m_channels[Green].valueSlot = &AdvancedColorSetting::slot_GreenColorValueChanged;
    m_channels[Green].releaseSlot = &AdvancedColorSetting::slot_GreenColorSliderReleased;
    m_channels[Blue].address = kGainAddress + 2;
    m_channels[Blue].valueSlot = &AdvancedColorSetting::slot_BlueColorValueChanged;
    m_channels[Blue].releaseSlot = &AdvancedColorSetting::slot_BlueColorSliderReleased;
    m_channels[Background].address = kBackgroundAddress;
    m_channels[Background].valueSlot = &AdvancedColorSetting::slot_BackgroundColorValueChanged;
    m_channels[Background].releaseSlot = &AdvancedColorSetting::slot_BackgroundColorSliderReleased;
    for (Channel &channel : m_channels) {
        // A number typed goes to the card once it is finished (Enter, or the box losing the focus),
        // never each partial number on the way; arrows and the wheel still write each step.
        channel.spinBox->setKeyboardTracking(false);
        connectChannel(channel);
    }
    connect(m_rbContrast, &QRadioButton::clicked, this, &AdvancedColorSetting::on_rbContrast_clicked);
    connect(m_rbGrayscale, &QRadioButton::clicked, this, &AdvancedColorSetting::on_rbGrayscale_clicked);
    connect(m_btnRefresh, &QPushButton::clicked, this, &AdvancedColorSetting::on_btn_Refresh_clicked);

    refresh();
    // An explicit show() makes isHidden() false for the groups even before the dialog is on
    // screen, and updateTipsVisible relies on that.
    m_groupRgb->show();
    m_groupBackground->show();
    m_groupMode->show();
}

AdvancedColorSetting::~AdvancedColorSetting() = default;

// Creates the widgets and stores the sliders and boxes in m_channels. No channel is connected yet,
// so the starting values set here reach no card.
void AdvancedColorSetting::buildUi()
{
    setObjectName(QStringLiteral("AdvancedColorSetting"));
    setWindowTitle(QStringLiteral("AdvancedColorSetting"));
    resize(500, 350);

    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_2"));
    const QMargins defaults = top->contentsMargins();
    top->setContentsMargins(1, 1, 1, defaults.bottom());
    auto *titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("TitleBarLayout"));
    titleRow->addWidget(m_titleBar);
    top->addLayout(titleRow);

    m_frameTips = new QFrame(this);
    m_frameTips->setObjectName(QStringLiteral("frame_Tips"));
    m_frameTips->setFrameShape(QFrame::StyledPanel);
    m_frameTips->setFrameShadow(QFrame::Raised);
    auto *tipsRow = new QHBoxLayout(m_frameTips);
    tipsRow->setObjectName(QStringLiteral("horizontalLayout_7"));
    auto *icon = new QLabel(m_frameTips);
    icon->setObjectName(QStringLiteral("label_icon"));
    icon->setFixedSize(22, 22);
    m_labelTips = new QLabel(tr("This feature is not supported!"), m_frameTips);
    m_labelTips->setObjectName(QStringLiteral("label_Tips"));
    m_labelTips->setAlignment(Qt::AlignCenter);
    tipsRow->addStretch();
    tipsRow->addWidget(icon);
    tipsRow->addWidget(m_labelTips);
    tipsRow->addStretch();
    top->addWidget(m_frameTips);

    m_groupRgb = new QGroupBox(tr(" RGB Component Adjustment"), this);
    m_groupRgb->setObjectName(QStringLiteral("groupBox"));
    auto *rgb = new QVBoxLayout(m_groupRgb);
    struct Row
    {
        const char *layout, *label, *slider, *spin, *letter, *colour;
        // Ties a row to its entry in m_channels, so the order of the rows on screen is free to
        // differ from that of the enum.
        ChannelIndex index;
    };
    const Row rows[] = {{"horizontalLayout_3", "label", "RedColor", "spinBoxR", "R", "#ff6b6b", Red},
                        {"horizontalLayout_4", "label_2", "GreenColor", "spinBoxG", "G", "#4cd97b", Green},
                        {"horizontalLayout_5", "label_3", "BlueColor", "spinBoxB", "B", "#6fa8ff", Blue}};
    for (const Row &row : rows) {
        auto *line = new QHBoxLayout;
        line->setObjectName(QLatin1String(row.layout));
        auto *label = new QLabel(QStringLiteral("<span style=\"color:%1;\">%2</span>")
                                     .arg(QLatin1String(row.colour), QLatin1String(row.letter)),
                                 m_groupRgb);
        label->setObjectName(QLatin1String(row.label));
        label->setTextFormat(Qt::RichText);
        auto *slider = new QSlider(Qt::Horizontal, m_groupRgb);
        slider->setObjectName(QLatin1String(row.slider));
        slider->setRange(kLowestGain, 255);
        slider->setValue(255);
        auto *spin = new QSpinBox(m_groupRgb);
        spin->setObjectName(QLatin1String(row.spin));
        spin->setRange(kLowestGain, 255);
        spin->setValue(255);
        spin->setMinimumWidth(60);
        line->addWidget(label);
        line->addWidget(slider);
        line->addWidget(spin);
        rgb->addLayout(line);
        m_channels[row.index].slider = slider;
        m_channels[row.index].spinBox = spin;
    }
    top->addWidget(m_groupRgb);

    m_groupBackground = new QGroupBox(tr("Background Color Setting"), this);
    m_groupBackground->setObjectName(QStringLiteral("groupBox_2"));
    auto *backgroundRow = new QHBoxLayout(m_groupBackground);
    backgroundRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    auto *backSlider = new QSlider(Qt::Horizontal, m_groupBackground);
    backSlider->setObjectName(QStringLiteral("BackgroundColor"));
    // The background value takes two bytes, hence 0 to 65535, and 0 is allowed here, unlike for
    // the gains.
    backSlider->setRange(0, 65535);
    auto *backSpin = new QSpinBox(m_groupBackground);
    backSpin->setObjectName(QStringLiteral("spinBoxBack"));
    backSpin->setRange(0, 65535);
    backSpin->setMinimumWidth(60);
    backgroundRow->addWidget(backSlider);
    backgroundRow->addWidget(backSpin);
    m_channels[Background].slider = backSlider;
    m_channels[Background].spinBox = backSpin;
    top->addWidget(m_groupBackground);

    m_groupMode = new QGroupBox(tr("Grayscale Mode"), this);
    m_groupMode->setObjectName(QStringLiteral("groupBox_3"));
    auto *modeRow = new QHBoxLayout(m_groupMode);
    modeRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_rbContrast = new QRadioButton(tr("Contrast Priority"), m_groupMode);
    m_rbContrast->setObjectName(QStringLiteral("rbContrast"));
    m_rbGrayscale = new QRadioButton(tr("Grayscale Priority"), m_groupMode);
    m_rbGrayscale->setObjectName(QStringLiteral("rbGrayscale"));
    modeRow->addWidget(m_rbContrast);
    modeRow->addWidget(m_rbGrayscale);
    top->addWidget(m_groupMode);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_btnRefresh = new QPushButton(tr("Refresh"), this);
    m_btnRefresh->setObjectName(QStringLiteral("btn_Refresh"));
    m_btnRefresh->setMinimumWidth(200);
    // Enter in a spin box only ends the typing; it must not press Refresh.
    m_btnRefresh->setAutoDefault(false);
    buttonRow->addStretch();
    buttonRow->addWidget(m_btnRefresh);
    buttonRow->addStretch();
    top->addLayout(buttonRow);
}

// A slider step reaches the value slot by way of the spin box: the slider sets the box, and the
// box's valueChanged calls the slot. Nothing leads from the box back to the slider; changeChannel
// moves it. Connecting twice without disconnectChannel in between would run the slot, and so the
// write, twice.
void AdvancedColorSetting::connectChannel(Channel &channel)
{
    channel.connections[0] = connect(channel.slider, &QSlider::valueChanged, channel.spinBox, &QSpinBox::setValue);
    channel.connections[1] = connect(channel.spinBox, qOverload<int>(&QSpinBox::valueChanged), this, channel.valueSlot);
    channel.connections[2] = connect(channel.slider, &QSlider::sliderReleased, this, channel.releaseSlot);
}

void AdvancedColorSetting::disconnectChannel(Channel &channel)
{
    for (QMetaObject::Connection &connection : channel.connections)
        disconnect(connection);
}

// Not counted: one call with false unblocks the controls however often they were blocked, so pairs
// of calls must not be nested.
void AdvancedColorSetting::blockControls(bool block)
{
    for (Channel &channel : m_channels) {
        channel.slider->blockSignals(block);
        channel.spinBox->blockSignals(block);
    }
    m_rbContrast->blockSignals(block);
    m_rbGrayscale->blockSignals(block);
}

// Every code goes to ICore, success too; the tip over this dialog appears only on failure.
void AdvancedColorSetting::reportResult(int code, const QString &failureTip)
{
    Core::ICore::showResultMessage(code, kResultShowMs);
    if (code != DAPI::ER_Success)
        ProgressMessageWnd::showTip(this, failureTip, kTipFailure);
}

// Reads the register of the first card of the first port that answers. Only this read's own answer
// counts: the library's last block may be any card's, of any address and length.
bool AdvancedColorSetting::readRCRegister(quint32 address, quint16 length)
{
    const CardHandle card = m_shownCard.card();
    // An empty array is both the loop's condition and the sign of failure. Bytes left from an
    // earlier read would skip the loop and pass for an answer.
    m_RCRegister.clear();
    const int ports = card.MaxPortCount();
    for (int port = 0; port < ports && m_RCRegister.isEmpty(); ++port)
        m_RCRegister = card.ReadRCFPGARegister(quint8(port), 0, address, length, true, kDeviceTimeoutMs);
    const bool read = !m_RCRegister.isEmpty();
    reportResult(read ? DAPI::ER_Success : DAPI::ER_Failed, tr("Reading ReceiveCard Failed!"));
    return read;
}

// Replaces m_SCRegister, so the caller must use the bytes before the next read or write. Any
// answer that is not empty counts as read, even one shorter than `length`; byteAt then gives 0 for
// what is lacking.
bool AdvancedColorSetting::readSCRegister(quint32 address, quint16 length)
{
    m_SCRegister = m_shownCard.card().ReadSCFPGARegister(address, length, true, kDeviceTimeoutMs);
    const bool read = !m_SCRegister.isEmpty();
    reportResult(read ? DAPI::ER_Success : DAPI::ER_Failed, tr("Reading SendCard Failed!"));
    return read;
}

// True only when the card library reports success; setGrayscaleMode decides by it which mode to
// show.
bool AdvancedColorSetting::writeRCRegister(quint32 address, const QByteArray &bytes)
{
    const DAPI::EResult result =
        m_shownCard.card().WriteRCFPGARegister(255, 255, address, bytes, true, kDeviceTimeoutMs);
    reportResult(result, tr("Setting ReceiveCard Failed!"));
    return result == DAPI::ER_Success;
}

bool AdvancedColorSetting::writeSCRegister(quint32 address, const QByteArray &bytes)
{
    const DAPI::EResult result = m_shownCard.card().WriteSCFPGARegister(address, bytes, true, kDeviceTimeoutMs);
    reportResult(result, tr("Setting SendCard Failed!"));
    return result == DAPI::ER_Success;
}

// A bus card lists its ports, and one port with at least one card is enough; for other cards any
// status information that is not empty counts.
bool AdvancedColorSetting::receivingCardPresent()
{
    const CardHandle card = m_shownCard.card();
    if (card.isBus()) {
        for (const PortInfoEntity &port : card.ReadRCMonitorInfo3rd(true, kDeviceTimeoutMs)) {
            if (!port.getCards().empty())
                return true;
        }
        return false;
    }
    return !card.ReadRCStatusInfo(true, kDeviceTimeoutMs).isEmpty();
}

// True only when gains, background and mode were all read and a receiving card is present. The
// parts are read independently: one that fails does not keep the others from being shown.
bool AdvancedColorSetting::refresh()
{
    m_frameTips->hide();
    // With no card in use the values shown are no card's any more: the dialog lets go of the card
    // it read, so that a change writes to no card until a refresh reads one.
    if (VDL::SCItem::VDLSCItemManager::getInstance()->getUsingItemList().isEmpty()) {
        // Must come before the channels are shown as unread: showChannelUnread keeps a value whose
        // card is still the shown one.
        m_shownCard.clear();
        for (Channel &channel : m_channels)
            showChannelUnread(channel);
        showGrayscaleMode(std::nullopt);
        m_grayscaleFrom = QUuid();
        return false;
    }
    m_shownCard.takeCardInUse();

    MCProgressDialog progress(this);
    progress.setLabelText(tr("Refreshing..."));
    progress.show();

    // Filling the controls must not count as a change by the user, which would write the values
    // straight back to the card.
    blockControls(true);
    bool present = false;
    bool gainsRead = false;
    bool backgroundRead = false;
    bool modeRead = false;
    {
        // The pause ends with this block, before the progress wait and the message box, which may
        // stay open as long as the user likes.
        const DetectionPause pause;
        present = receivingCardPresent();

        gainsRead = readSCRegister(kGainAddress, 3);
        // The channel index is also the byte's place in the answer, so Red, Green and Blue must
        // stay 0, 1 and 2. The bytes 80 00 40 (hex) show as 128, 255 and 64.
        for (int i = Red; i <= Blue; ++i) {
            const quint8 gain = byteAt(m_SCRegister, i);
            if (gainsRead)
                showChannel(m_channels[size_t(i)], gain == 0 ? 255 : gain);
            else
                showChannelUnread(m_channels[size_t(i)]);
        }

        backgroundRead = readSCRegister(kBackgroundAddress, 2);
        // Low byte first: the bytes 34 12 (hex) give 18 * 256 + 52 = 4660. changeChannel writes
        // them in the same order.
        if (backgroundRead)
            showChannel(m_channels[Background], byteAt(m_SCRegister, 1) * 256 + byteAt(m_SCRegister, 0));
        else
            showChannelUnread(m_channels[Background]);

        modeRead = readRCRegister(kModeAddress, 1);
        // After a failed read the mode stays only if it came from this same card; another card's
        // mode is cleared from the radio buttons.
        if (modeRead) {
            showGrayscaleMode((byteAt(m_RCRegister, 0) & kGrayscaleBit) != 0);
            m_grayscaleFrom = m_shownCard.id();
        } else if (m_grayscaleFrom != m_shownCard.id()) {
            showGrayscaleMode(std::nullopt);
        }
    }
    blockControls(false);

    bool result = gainsRead && backgroundRead && modeRead;
    progress.waitFor(500);

    // Asked first but told last, so that the values which could be read are already on show behind
    // the box. A missing receiving card makes the refresh fail even if all reads answered.
    if (!present) {
        QMessageBox box(QMessageBox::Warning, tr("Tips:"),
                        tr("The receiving card is not connected, please connect the receiving card!"), QMessageBox::Ok,
                        this, Qt::FramelessWindowHint);
        outline(&box);
        messageBoxRunner()(box);
        result = false;
    }
    return result;
}

void AdvancedColorSetting::setRGBComponentVisible(bool visible)
{
    m_groupRgb->setVisible(visible);
    updateTipsVisible();
}

void AdvancedColorSetting::setBackgroundColorVisible(bool visible)
{
    m_groupBackground->setVisible(visible);
    updateTipsVisible();
}

void AdvancedColorSetting::setGrayscaleModeVisible(bool visible)
{
    m_groupMode->setVisible(visible);
    updateTipsVisible();
}

// The tip appears only when all three groups are hidden. isHidden() is asked rather than
// !isVisible(), because children of a dialog not yet on screen are not visible either.
void AdvancedColorSetting::updateTipsVisible()
{
    m_frameTips->setVisible(m_groupRgb->isHidden() && m_groupBackground->isHidden() && m_groupMode->isHidden());
}

void AdvancedColorSetting::on_btn_Refresh_clicked()
{
    // refresh hides the tip frame at its start, so its visibility has to be worked out again
    // afterwards.
    const bool refreshed = refresh();
    updateTipsVisible();
    if (refreshed)
        ProgressMessageWnd::showTip(this, tr("Refresh Success!"), kTipSuccess);
    else
        ProgressMessageWnd::showTip(this, tr("Refresh Failed!"), kTipFailure);
}

// Common end of the value and release slots. The channel is disconnected and the controls are
// silent while both are set, otherwise each setValue would call back into this method and write
// again; the connections are restored at the end.
void AdvancedColorSetting::changeChannel(ChannelIndex index, int value)
{
    Channel &channel = m_channels[size_t(index)];
    disconnectChannel(channel);
    blockControls(true);
    // While the slider is dragged only the spin box follows; the release writes once.
    if (!channel.slider->isSliderDown()) {
        // The background goes out as two bytes, low one first: 4660 (0x1234) becomes 34 12. A gain
        // is a single byte at the channel's own address, so the other two gains are not touched.
        if (index == Background) {
            const int shown = channel.spinBox->value();
            m_SCRegister = QByteArray(2, '\0');
            m_SCRegister[0] = char(shown & 0xFF);
            m_SCRegister[1] = char((shown >> 8) & 0xFF);
        } else {
            m_SCRegister = QByteArray(1, char(value & 0xFF));
        }
        // If another card has come into use since the last refresh, the values on show are not
        // that card's, so nothing is written and the user is told of a failure.
        if (m_shownCard.stillInUse()) {
            const DetectionPause pause;
            writeSCRegister(channel.address, m_SCRegister);
        } else {
            reportResult(DAPI::ER_NoDevice, tr("Setting SendCard Failed!"));
        }
    }
    // Brings the slider to a number typed in the box, for which there is no connection.
    channel.slider->setValue(value);
    channel.spinBox->setValue(value);
    blockControls(false);
    connectChannel(channel);
}

// Qt clears the slider's down state before it emits sliderReleased, so changeChannel, which held
// back while dragging, now writes. Letting go without having moved the slider writes the same
// value once more.
void AdvancedColorSetting::slot_RedColorSliderReleased() { slot_RedColorValueChanged(m_channels[Red].slider->value()); }
void AdvancedColorSetting::slot_GreenColorSliderReleased() { slot_GreenColorValueChanged(m_channels[Green].slider->value()); }
void AdvancedColorSetting::slot_BlueColorSliderReleased() { slot_BlueColorValueChanged(m_channels[Blue].slider->value()); }
void AdvancedColorSetting::slot_BackgroundColorSliderReleased()
{
    slot_BackgroundColorValueChanged(m_channels[Background].slider->value());
}
void AdvancedColorSetting::slot_RedColorValueChanged(int value) { changeChannel(Red, value); }
void AdvancedColorSetting::slot_GreenColorValueChanged(int value) { changeChannel(Green, value); }
void AdvancedColorSetting::slot_BlueColorValueChanged(int value) { changeChannel(Blue, value); }
void AdvancedColorSetting::slot_BackgroundColorValueChanged(int value) { changeChannel(Background, value); }

// Ends the unknown state, shows the value and notes the shown card as its source. The blockers put
// back the state they found, so during a refresh the controls stay silent after this returns.
void AdvancedColorSetting::showChannel(Channel &channel, int value)
{
    BindingSliderAndSpinBox::showUnknown(channel.slider, channel.spinBox, false);
    const QSignalBlocker sliderSilent(channel.slider);
    const QSignalBlocker boxSilent(channel.spinBox);
    channel.spinBox->setValue(value);
    channel.slider->setValue(value);
    channel.from = m_shownCard.id();
}

// Called when a read failed or no card is in use. A value read earlier from the very card still
// shown is kept; any other is marked unknown. The null test matters when neither the channel nor
// the dialog has a card: two null ids are equal, yet stand for no value worth keeping.
void AdvancedColorSetting::showChannelUnread(Channel &channel)
{
    if (!channel.from.isNull() && channel.from == m_shownCard.id())
        return;
    BindingSliderAndSpinBox::showUnknown(channel.slider, channel.spinBox, true);
    channel.from = QUuid();
}

// True checks grayscale, false checks contrast, and no value leaves both unchecked. The state is
// also stored, because setGrayscaleMode needs it after a click has changed the radio buttons.
void AdvancedColorSetting::showGrayscaleMode(std::optional<bool> grayscale)
{
    m_grayscaleShown = grayscale;
    const QSignalBlocker contrastSilent(m_rbContrast);
    const QSignalBlocker grayscaleSilent(m_rbGrayscale);
    // Exclusive radios cannot both be cleared.
    for (QRadioButton *radio : {m_rbContrast, m_rbGrayscale})
        radio->setAutoExclusive(grayscale.has_value());
    m_rbContrast->setChecked(grayscale.has_value() && !*grayscale);
    // While the buttons are exclusive, Qt ignores unchecking the checked one. On a change from
    // contrast to grayscale it is therefore this line that clears the contrast button.
    m_rbGrayscale->setChecked(grayscale.value_or(false));
    // Exclusive again in any case, so that the user's next click leaves exactly one checked.
    for (QRadioButton *radio : {m_rbContrast, m_rbGrayscale})
        radio->setAutoExclusive(true);
}

// Reads the mode byte, changes one bit and writes it back. The radio buttons take the new mode
// only after the write has succeeded.
void AdvancedColorSetting::setGrayscaleMode(bool grayscale)
{
    // The click has moved the radio already; it shows the mode the cards hold once they answered.
    const std::optional<bool> held = m_grayscaleShown;
    showGrayscaleMode(held);
    if (!m_shownCard.stillInUse()) {
        reportResult(DAPI::ER_NoDevice, tr("Setting ReceiveCard Failed!"));
        return;
    }
    // Lives to the end of the method, so it spans the read and the write that builds on it.
    const DetectionPause pause;
    // Without the cards' own byte there is nothing to change: writing a guess would change their
    // other seven bits.
    if (!readRCRegister(kModeAddress, 1))
        return;
    // Index 0 exists here: readRCRegister returns true only for an answer that is not empty.
    const quint8 read = quint8(m_RCRegister.at(0));
    // With 0x43 read, grayscale writes 0x63; with 0x63 read, contrast writes 0x43.
    m_RCRegister = QByteArray(1, char(grayscale ? (read | kGrayscaleBit) : (read & ~kGrayscaleBit)));
    // If the write fails, the bit just read is shown, which is newer than the mode held before the
    // click.
    showGrayscaleMode(writeRCRegister(kModeAddress, m_RCRegister) ? grayscale : (read & kGrayscaleBit) != 0);
    // In both cases the mode on show now stems from this card, so a later refresh whose read fails
    // may keep it.
    m_grayscaleFrom = m_shownCard.id();
}

// A radio button is checked once clicked, so `checked` is true here and contrast is asked for as
// grayscale = false.
void AdvancedColorSetting::on_rbContrast_clicked(bool checked)
{
    setGrayscaleMode(!checked);
}

void AdvancedColorSetting::on_rbGrayscale_clicked(bool checked)
{
    setGrayscaleMode(checked);
}
