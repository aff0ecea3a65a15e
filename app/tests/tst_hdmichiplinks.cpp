#include "MainWindowTestKit.h"
#include "TestWall.h"

#include "hdmi/chip/MCHDMIChipAdvSetting.h"
#include "shell/ICore.h"
#include "shell/PageLinks.h"

#include <ConnectionControl/MCSplitWindowItem.h>

#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

using Core::Internal::MainWindow;

namespace {

// The demo wall's classic card with an HDMI chip.
const QUuid kDemoCard(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c01}"));

QList<QRect> windowRects(QWidget *dialog)
{
    QList<QRect> rects;
    const QGraphicsScene *scene = dialog->findChild<QGraphicsView *>(QStringLiteral("SplitScreengraphicsView"))->scene();
    for (QGraphicsItem *item : scene->items(Qt::AscendingOrder)) {
        if (item->type() == MCSplitWindowItem::Type) {
            const auto *window = static_cast<MCSplitWindowItem *>(item);
            rects.append(QRectF(window->scenePos(), window->rect().size()).toRect());
        }
    }
    return rects;
}

} // namespace

// The screen page as far as the main window reaches its HDMI chip dialog, handed out by name.
class ScreenStandIn : public TestPage
{
    Q_OBJECT
public:
    using TestPage::TestPage;
    ~ScreenStandIn() override { delete dialog; }

    Q_INVOKABLE QWidget *hdmiChipAdvSetting() const { return dialog; }

    QWidget *dialog = new MCHDMIChipAdvSetting;
};

// The user-mode page as far as it borrows the split-screen box.
class UserModeStandIn : public TestPage
{
    Q_OBJECT
public:
    using TestPage::TestPage;

    Q_INVOKABLE void setHdmiSplitScreen(QWidget *box) { lent = box; }

    QPointer<QWidget> lent;
};

class tst_HdmiChipLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowReachesTheDialog();

private:
    TestSettings m_settings;
};

void tst_HdmiChipLinks::initTestCase()
{
    QVERIFY(m_settings.folder.isValid());
    qRegisterMetaType<QUuid>();
    appSettings().lastLanguage = QStringLiteral("en");
}

void tst_HdmiChipLinks::mainWindowReachesTheDialog()
{
    QVERIFY(TestWall::load(SimWall::demoDescription()));
    TestWindow test;
    ScreenStandIn *screen = nullptr;
    UserModeStandIn *usermode = nullptr;
    MainWindow::Parts parts = test.parts();
    parts.createPage = [&](const QByteArray &name, QWidget *parent) -> AbstractWidget * {
        if (name == ShellPages::kScreen)
            return screen = new ScreenStandIn(name, test.journal, parent);
        if (name == ShellPages::kUsermode)
            return usermode = new UserModeStandIn(name, test.journal, parent);
        return new TestPage(name, test.journal, parent);
    };
    MainWindow::setMode(0);
    test.window = std::make_unique<MainWindow>(parts);
    MainWindow *window = test.window.get();
    QTRY_VERIFY(window->rows().contains(kDemoCard));
    auto *dialog = qobject_cast<MCHDMIChipAdvSetting *>(screen->dialog);
    QVERIFY(dialog);
    dialog->setWaitFunction([](int, MCHDMIChipAdvSetting::WaitKind) {});
    QCOMPARE(dialog->size(), QSize(650, 280));   // built before any card was in use

    // Connecting the card in user mode refreshes the dialog from it.
    SimWall::instance().callLog().clear();
    QCOMPARE(DAPI::ConnectItemByInternalUuid(kDemoCard), DAPI::ER_Success);
    QTRY_COMPARE(SimWall::instance().callLog().count(SimOp::ReadHDIMIDisplayArea), 1);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHDMIMultiScreenInputSource), 0);
    QCOMPARE(dialog->size(), QSize(650, 700));
    const auto *presets = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxPresetResolution"));
    QCOMPARE(presets->itemText(presets->count() - 1), QStringLiteral("1920 x 1080"));
    // The card plays its stored user mode "Stage": windows 1 and 2 where the card has them.
    QCOMPARE(windowRects(dialog), (QList<QRect>{QRect(0, 0, 960, 540), QRect(960, 0, 960, 540)}));

    // The user-mode page borrows the split-screen box.
    window->enterUserMode();
    QVERIFY(usermode->lent);
    QCOMPARE(usermode->lent.data(), dialog->groupBoxSplitScreen());

    // Dual screen, window 2 to HDMI2; then a custom area sent.
    dialog->show();
    dialog->findChild<QPushButton *>(QStringLiteral("btnDoubleScreen"))->click();
    QCOMPARE(windowRects(dialog), (QList<QRect>{QRect(0, 0, 960, 1080), QRect(960, 0, 960, 1080)}));
    dialog->findChild<QComboBox *>(QStringLiteral("comboBoxScreen2"))->setCurrentText(QStringLiteral("HDMI2"));
    QCOMPARE(Core::ICore::statusBar()->currentMessage(), QStringLiteral("Successful operation."));
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxWidth"))->setValue(1280);
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxHeight"))->setValue(720);
    dialog->findChild<QPushButton *>(QStringLiteral("btnResolutionSave"))->click();
    dialog->close();

    // Opened again as the screen page opens it: the card's area and layout come back.
    QCOMPARE(DAPI::ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel_Output, true, 2000), DAPI::ER_Success);
    QVERIFY(PageLinks::call(screen->dialog, "setRefreshGuards", true));
    QVERIFY(PageLinks::call(screen->dialog, "initFromDevice"));
    dialog->show();
    QCOMPARE(dialog->customResolution(), QSize(1280, 720));
    QCOMPARE(windowRects(dialog), (QList<QRect>{QRect(0, 0, 640, 720), QRect(640, 0, 640, 720)}));
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("comboBoxScreen2"))->currentText(), QStringLiteral("HDMI2"));

    // The window's minimise fits the scene to the card's area.
    SimWall::instance().write([](SimWallModel &model) { model.card(kDemoCard)->hdmi.displayArea = QSize(1600, 900); });
    QCOMPARE(DAPI::ReadHDIMIDisplayArea(DAPI::UI::EHDMIChannel_Output, true, 2000), DAPI::ER_Success);
    window->on_toolBtnMinSize_clicked();
    QCOMPARE(dialog->findChild<QGraphicsView *>(QStringLiteral("SplitScreengraphicsView"))->sceneRect(), QRectF(0, 0, 1600, 900));
    dialog->hide();
    QVERIFY(PageLinks::call(screen->dialog, "selectInputSource", 5));
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("comboBoxScreen1"))->currentText(), QStringLiteral("DP"));
}

QTEST_MAIN(tst_HdmiChipLinks)
#include "tst_hdmichiplinks.moc"
