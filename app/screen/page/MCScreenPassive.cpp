// The screen page's passive display: what the receiving cards show without a signal (black, the last
// frame or a stored picture), its preview window, and the single box a "Setting" sends to the cards
// with the real wiring restored afterwards.
#include "MCScreen.h"

#include "MCScreenForm.h"
#include "MCScreenShared.h"

#include "ProjectClient/AppSettings.h"
#include "connection/ConnectionConverter.h"
#include "device/AddressedCard.h"
#include "device/CardHandle.h"
#include "device/DetectionPause.h"
#include "shell/FramlessDialog.h"
#include "shell/ICore.h"

#include "DAPI.h"
#include "VDLSCItemManager.h"

#include <ConnectionControl/ConnectionDiagramScene.h>

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using namespace ScreenPage;

// Passive display: the receiving cards' registers, written to every card on every port.
constexpr quint8 kAllPorts = 255;
constexpr quint8 kAllCards = 255;
constexpr quint32 kPictureSwitchRegister = 0x0200000A;
constexpr quint32 kPassiveModeRegister = 0x50;
constexpr char kPictureSwitchOn = 0x04;
constexpr char kModeBlack = 1;
constexpr char kModeLastFrame = 2;
constexpr char kModePicture = 4;
constexpr int kResultMs = 2500;
constexpr int kWiringSentMs = 1000;
constexpr int kWiringTimeoutMs = 5000;

// Every cabinet of the wiring, on every port, on the one area `box`.
VDLConnection singleBoxOf(const VDLConnection &wiring, const QRectF &box)
{
    VDLConnection single = wiring;
    for (const VDLSPort &port : wiring.portList()) {
        VDLSPort &onBox = single.port(static_cast<signed char>(port.portByte));
        onBox.setRect(box);
        onBox.clearModules();
        for (const VDLSModule &module : port.moduleList())
            onBox.addModule(VDLSModule(module.index(), QRectF(QPointF(0, 0), box.size())));
    }
    QVector<QRectF> areas = wiring.portRectVec();
    std::fill(areas.begin(), areas.end(), box);
    single.SetPortRectVec(areas);
    return single;
}

} // namespace

void MCScreen::setPreStoredOptionsVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(form->frameImport), static_cast<QWidget *>(form->frameFit),
                            static_cast<QWidget *>(form->frameEFFect), static_cast<QWidget *>(form->labelTip),
                            static_cast<QWidget *>(form->frameXY)})
        widget->setVisible(visible);
}

void MCScreen::on_rdBlackScreen_clicked()
{
    setPreStoredOptionsVisible(false);
}

void MCScreen::on_rdLastFrame_clicked()
{
    setPreStoredOptionsVisible(false);
}

void MCScreen::on_rdPreStored_clicked()
{
    setPreStoredOptionsVisible(true);
}

void MCScreen::on_btnImport_clicked()
{
    AppSettings &settings = appSettings();
    const QString path = QFileDialog::getOpenFileName(nullptr, tr("Open Picture"), settings.lastOpenPath,
                                                      tr("Pictures (*.bmp *.jpg *.jpeg *.png *.heic)"));
    // A cancel empties the choice and the remembered folder alike.
    picturePath = path;
    settings.lastOpenPath = path;
    saveAppSettings();
    form->lineEdit->setText(path);
}

// Every tip of the display tells of something not done: a warning the user acknowledges.
void MCScreen::showTip(const QString &text)
{
    QMessageBox box(QMessageBox::Warning, tr("Tips:"), text, QMessageBox::Ok, this);
    box.setWindowFlag(Qt::FramelessWindowHint, true);
    FramlessDialog::outline(&box);
    box.exec();
}

bool MCScreen::writeRegisterToAllCards(const CardHandle &card, quint32 address, const QByteArray &data)
{
    const DAPI::EResult result = card.WriteRCFPGARegister(kAllPorts, kAllCards, address, data, true, kTimeoutMs);
    Core::ICore::showResultMessage(int(result), kResultMs);
    return result == DAPI::ER_Success;
}

void MCScreen::closePreviewWindow()
{
    previewTimer->stop();
    if (previewWindow && previewWindow->isVisible())
        previewWindow->hide();
}

// The window goes and, when a single-box "Setting" is still on show, the real wiring comes back.
void MCScreen::endPreview()
{
    closePreviewWindow();
    restoreSubstitutedWiring();
}

void MCScreen::endPreStoredDisplay()
{
    if (previewTimer->isActive())
        closePreviewWindow();
    restoreSubstitutedWiring();
}

bool MCScreen::sendSceneWiring(const CardHandle &card, VDLConnection *connection)
{
    if (!sceneToConnection(diagramScene(), connection, false, itemManager(), card.id())
        || card.WriteConnection(connection, true, kWiringTimeoutMs) != DAPI::ER_Success)
        return false;
    Core::ICore::showStatusMessage(tr("Connection relationship send successfully."), kWiringSentMs);
    return true;
}

bool MCScreen::sendWiringTo(const CardHandle &card, const VDLConnection &wiring)
{
    VDLConnection sent = wiring;
    if (card.WriteConnection(&sent, true, kWiringTimeoutMs) != DAPI::ER_Success)
        return false;
    Core::ICore::showStatusMessage(tr("Connection relationship send successfully."), kWiringSentMs);
    return true;
}

void MCScreen::substituteSingleBox(const CardHandle &card)
{
    VDL::SCItem::VDLSCItemManager *manager = itemManager();
    // The diagram's wiring, on which the single box is drawn.
    VDLConnection drawn = *latestConnection;
    if (card.isNull() || !sceneToConnection(diagramScene(), &drawn, true, manager))
        return;
    // What comes back is the wiring the card holds, not the diagram's, which may hold edits the
    // user never sent. Without that copy the single box could not be undone.
    std::optional<VDLConnection> own = wiringHeldBy(card);
    if (!own) {
        // Told once the handler is done, as the other messages of an ending display are.
        const QString text = tr("The single box was not set: the card's own wiring could not be read, so it could "
                                "not be given back afterwards.");
        QTimer::singleShot(0, this, [this, text] { showTip(text); });
        return;
    }
    SubstitutedWiring kept;
    kept.card = card;
    kept.wiring = std::move(*own);
    const QRectF box(0, 0, moduleWidth, moduleHeight);
    // A diagram without a chain holds none of the card's wiring (the connection page let it go or
    // could not read it), and one drawn for another card (that came into use before this page
    // heard of it) holds that card's: the card's own cabinets go on the box, not a wiring without
    // any or another card's chains. The size the page was last told of is then another wiring's:
    // the box has the card's own cabinet size.
    if (drawn.portList().isEmpty() || !toldWiringIsOf(card)) {
        // A wiring that names no cabinet size has its cabinets' own; one without cabinets has
        // nothing to put on a box, and keeps its ports as they are.
        VDLConnection sized = kept.wiring;
        if (sized.moduleWidth() <= 0 || sized.moduleHeight() <= 0)
            sized.calculateBaseInfo();
        const QSizeF own(sized.moduleWidth(), sized.moduleHeight());
        if (own.isEmpty()) {
            qInfo() << "MCScreen: the card's wiring holds no cabinet, no single box";
            return;
        }
        const QRectF ownBox(QPointF(0, 0), own);
        // The window shows the picture on that area, which every cabinet shows.
        if (ownBox != box && previewWindow) {
            for (QLabel *label : previewWindow->findChildren<QLabel *>())
                label->setMaximumSize(ownBox.size().toSize());
            previewWindow->setGeometry(QRect(previewWindow->geometry().topLeft(), ownBox.size().toSize()));
        }
        kept.single = singleBoxOf(kept.wiring, ownBox);
        sendWiringTo(card, kept.single);
        substituted.push_back(std::move(kept));
        return;
    }
    auto diagram = std::make_unique<SubstitutedDiagram>();
    diagram->items = scene->m_moduleItems;
    for (const ModuleItem *item : qAsConst(diagram->items))
        diagram->rects.append(item->rect());
    diagram->box = box;
    scene->ModifyModuleItem(diagram->box);
    substitutedDiagram = std::move(diagram);
    kept.single = drawn;
    sendSceneWiring(card, &kept.single);
    substituted.push_back(std::move(kept));
}

std::optional<VDLConnection> MCScreen::wiringHeldBy(const CardHandle &card) const
{
    // The wiring read is kept only while the card is addressed.
    const AddressedCard addressed(card);
    if (!addressed.addressed() || card.ReadConnection(true, kWiringTimeoutMs) != DAPI::ER_Success)
        return std::nullopt;
    const VDLConnection *held = card.GetConnection();
    return held ? std::optional<VDLConnection>(*held) : std::nullopt;
}

std::optional<bool> MCScreen::cardHoldsWiring(const CardHandle &card, const VDLConnection &wiring) const
{
    const std::optional<VDLConnection> held = wiringHeldBy(card);
    if (!held)
        return std::nullopt;
    return *held == wiring;
}

void MCScreen::restoreSubstitutedDiagram()
{
    if (!substitutedDiagram)
        return;
    const SubstitutedDiagram &kept = *substitutedDiagram;
    // Only a diagram that still holds the substituted cabinets, each on the single box, gets the
    // rectangles back: one that the connection page has drawn since (another card's wiring, or
    // none) is left as it is.
    if (scene) {
        const QList<ModuleItem *> &items = scene->m_moduleItems;
        const bool stillSubstituted = items == kept.items && std::all_of(items.cbegin(), items.cend(), [&](const ModuleItem *item) {
            return item->rect() == kept.box;
        });
        if (stillSubstituted) {
            for (int i = 0; i < items.size(); ++i)
                items.at(i)->setRect(kept.rects.at(i));
        }
        scene->m_savedRects.clear();
    }
    substitutedDiagram.reset();
}

bool MCScreen::restoreSubstitutedWiring(bool tellRefusal)
{
    restoreSubstitutedDiagram();
    bool allBack = true;
    QStringList told;
    for (auto kept = substituted.begin(); kept != substituted.end();) {
        // A card that went keeps its copy: it gets its wiring back once it is in use again.
        if (!kept->card.connected()) {
            if (tellRefusal && !kept->goneTold) {
                kept->goneTold = true;
                told.append(tr("The card %1 is no longer connected: it keeps showing every cabinet on the first one "
                               "until it is connected again, when it gets its own wiring back.")
                                .arg(kept->card.name()));
            }
            ++kept;
            continue;
        }
        kept->goneTold = false;
        // Only the single box is undone: a wiring the card was sent since (from the connection page,
        // or none at all when the single box never reached it) is the newer one and stays.
        const std::optional<bool> single = cardHoldsWiring(kept->card, kept->single);
        if (single && (!*single || sendWiringTo(kept->card, kept->wiring))) {
            if (!*single)
                qInfo() << "the card holds another wiring than the single box: its earlier one is not sent back";
            kept = substituted.erase(kept);
            continue;
        }
        // The copy stays until the card takes it: the next ending, or leaving the page, tries again.
        qWarning() << "the card refused its own wiring back; it keeps the single-box wiring for now";
        allBack = false;
        if (tellRefusal)
            told.append(tr("The card's own wiring could not be given back: it still shows every cabinet on the first "
                           "one. It is sent again when the next display ends or the page is left."));
        ++kept;
    }
    // Told once the handler that ended the display is done: a card may come or go while a message
    // is open, and the copies are in order by then.
    for (const QString &text : qAsConst(told))
        QTimer::singleShot(0, this, [this, text] { showTip(text); });
    return allBack;
}

void MCScreen::hideEvent(QHideEvent *event)
{
    AbstractWidget::hideEvent(event);
    // Leaving the page gives a refused wiring another try; a display still on show ends by itself.
    if (!event->spontaneous() && !substituted.empty() && !previewTimer->isActive())
        restoreSubstitutedWiring();
}

QImage MCScreen::readPicture(QString *reason) const
{
    QImageReader reader(picturePath);
    const QImage picture = reader.read();
    if (picture.isNull() && reason)
        *reason = reader.errorString();
    return picture;
}

MCScreen::WallSize MCScreen::wallOf(const CardHandle &card) const
{
    if (card.isNull() || toldWiringIsOf(card))
        return {screenRows, screenColumns, QSize(moduleWidth, moduleHeight)};
    // Another card came into use and the connection page told of its wiring before this page heard
    // of it: that wall is not the shown card's.
    const std::optional<VDLConnection> own = wiringHeldBy(card);
    if (!own)
        return {};
    return {own->row(), own->col(), QSize(own->moduleWidth(), own->moduleHeight())};
}

bool MCScreen::showPreviewWindow(bool single)
{
    // The windows stand for the wall of the card the page shows (the card in use while it shows none).
    const WallSize wall = wallOf(CardHandle::of(shown.idForAction()));
    const int width = wall.columns * wall.cabinet.width();
    const int height = wall.rows * wall.cabinet.height();
    const auto stop = [this](const QString &text) {
        showTip(text);
        previewing = false;
        form->btnPreview->setText(tr("PreviewMonitor"));
        endPreview();
    };
    // 1. - 2.
    if (width <= 0 || height <= 0) {
        stop(tr("No connection was detected. Please confirm that the connection has been drawn."));
        return false;
    }
    if (form->rdPreStored->isChecked() && picturePath.isEmpty()) {
        stop(tr("Detected that no pre stored image has been imported. Please import the image."));
        return true;
    }

    // 3. A new window in place of the old one.
    if (previewWindow) {
        previewWindow->close();
        delete previewWindow;
    }
    previewWindow = new QDialog;
    previewWindow->setObjectName(QStringLiteral("previewWindow"));
    auto *previewOuterLayout = new QHBoxLayout(previewWindow);
    previewOuterLayout->setSpacing(0);
    previewOuterLayout->setContentsMargins(0, 0, 0, 0);
    auto *previewGrid = new QGridLayout;
    previewGrid->setSpacing(0);
    previewGrid->setContentsMargins(0, 0, 0, 0);

    // 4. What the labels show, made once and shared by all of them.
    const int x = form->spinBoxX->value();
    const int y = form->spinBoxY->value();
    QPixmap pixmap;
    if (form->rdBlackScreen->isChecked()) {
        pixmap = QPixmap(width, height);
        pixmap.fill(Qt::black);
    } else if (form->rdLastFrame->isChecked()) {
        if (QScreen *screen = QGuiApplication::primaryScreen())
            pixmap = screen->grabWindow(0, x, y, width, height);
    } else {
        QString reason;
        const QImage picture = readPicture(&reason);
        if (picture.isNull())
            Core::ICore::showStatusMessage(tr("The picture cannot be loaded: %1").arg(reason), kResultMs);
        else
            pixmap = QPixmap::fromImage(picture);
    }

    // 5. - 6. One label for the whole wall or for one cabinet, or one per cabinet.
    const bool singleBox = form->rdSingleBox->isChecked();
    const QSize cell = singleBox ? wall.cabinet : QSize(width, height);
    const int rows = singleBox && !single ? wall.rows : 1;
    const int columns = singleBox && !single ? wall.columns : 1;
    const Qt::Alignment alignment = form->rdCentered->isChecked() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop;
    const bool stretch = form->rdStretching->isChecked();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto *label = new QLabel(previewWindow);
            // The picture neither widens the cell nor the window.
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            label->setMaximumSize(cell);
            label->setAlignment(alignment);
            label->setScaledContents(stretch);
            label->setPixmap(pixmap);
            previewGrid->addWidget(label, row, column);
        }
    }

    // 7.
    previewOuterLayout->addLayout(previewGrid);
    previewWindow->setWindowFlags(previewWindow->windowFlags() | Qt::FramelessWindowHint);
    previewWindow->setAttribute(Qt::WA_ShowWithoutActivating);
    const QSize size = singleBox && single ? cell : QSize(width, height);
    previewWindow->setGeometry(QRect(QPoint(x, y), size));
    previewWindow->show();
    return true;
}

void MCScreen::on_btnPreview_clicked()
{
    if (previewing) {
        previewing = false;
        form->btnPreview->setText(tr("PreviewMonitor"));
        endPreview();
        return;
    }
    previewing = true;
    form->btnPreview->setText(tr("CancelPreview"));
    // A stored picture still on show ends here, with its wiring, before the preview takes the window.
    if (previewTimer->isActive())
        endPreview();
    showPreviewWindow(false);
}

void MCScreen::on_btnSetting_clicked()
{
    // The setting is for the card the page shows (the card in use while it has shown none yet), also
    // after a message on the way; not for a card that came into use before the page heard of it.
    const CardHandle card = CardHandle::of(shown.idForAction());
    if (ShownCard::refusedWithNoneShown(card))
        return;
    const bool preStored = form->rdPreStored->isChecked();
    // Without a picture the window would show nothing: no card gets a switch, a mode or a wiring.
    // The window's own check says so, as for "Preview".
    if (preStored && picturePath.isEmpty()) {
        showPreviewWindow(true);
        return;
    }
    // The cards would keep a picture switch and a mode for a picture the window cannot show.
    if (preStored && !picturePath.isEmpty()) {
        QString reason;
        if (readPicture(&reason).isNull()) {
            showTip(tr("The picture \"%1\" cannot be loaded: %2").arg(QDir::toNativeSeparators(picturePath), reason));
            return;
        }
    }
    // The wiring of an earlier single-box "Setting" goes back before anything else. A card that
    // still holds the single box would keep its rectangles as the real ones if it were substituted
    // again: only that is held back; every other "Setting" goes on.
    restoreSubstitutedWiring();

    // 1. - 2. A card gone meanwhile gets nothing, and the user learns why.
    if (!card.connected()) {
        showTip(card.goneText());
        return;
    }
    const bool waiting = std::any_of(substituted.cbegin(), substituted.cend(),
                                     [&card](const SubstitutedWiring &kept) { return kept.card == card; });
    if (preStored && form->rdSingleBox->isChecked() && waiting) {
        showTip(tr("Nothing was set: the card still shows every cabinet on the first one, as it did not take its own "
                   "wiring back. Set the single box again once it has taken it."));
        return;
    }
    std::optional<DetectionPause> pause;
    if (preStored) {
        if (!showPreviewWindow(true))
            return;
        previewTimer->start(preStoredShowMs);
        displayCard = card.id();
        pause.emplace();
        if (!writeRegisterToAllCards(card, kPictureSwitchRegister, QByteArray(1, kPictureSwitchOn))) {
            showTip(tr("Save failed!"));
            return;
        }
    }

    // 3. Every cabinet on the first cabinet's area while the picture shows.
    if (preStored && form->rdSingleBox->isChecked() && latestConnection && diagramScene())
        substituteSingleBox(card);

    // 4. - 5.
    QByteArray registerData;
    if (form->rdBlackScreen->isChecked())
        registerData.append(kModeBlack);
    else if (form->rdLastFrame->isChecked())
        registerData.append(kModeLastFrame);
    else if (preStored)
        registerData.append(kModePicture);
    if (!writeRegisterToAllCards(card, kPassiveModeRegister, registerData))
        showTip(tr("Save succeed, But setting failed!"));
}

void MCScreen::slot_HidePreview()
{
    endPreview();
}
