// The picture-in-picture mode dialog against the simulated bus device of the card in use: loading
// and drawing the modes, selecting them, the sources a window may show, window edits, storing,
// sending, deleting and creating modes (bodies read back by python3-msgpack), and the display area.
#include "HdmiDialogTestKit.h"
#include "LegibilityKit.h"
#include "PipTestKit.h"

#include "hdmi/edid/MCEDIDSetting.h"
#include "hdmi/pipinfo/CustomScreenInfo.h"
#include "hdmi/pipinfo/HDMIChipSettingDlg.h"
#include "hdmi/pipinfo/MCSplitWindowItem3rd.h"
#include "hdmi/pipinfo/PipModeButton.h"

#include "device/AddressedCard.h"
#include "shell/MaskWidget.h"
#include "shell/ProgressMessageWnd.h"

#include <cuswidget/MCCusSwitchButton.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace PipTestKit;

namespace {

const QString kFailed = QStringLiteral("operation failed.");
const QString kInsert = QStringLiteral("::IPipService::insertPipInfo");
const QString kNotAllowed = QStringLiteral("Screen %1 shows %2, which the sources of the other windows do not allow: choose another source.");

// Modes 1 to 5 as the device has them, window ids running on across the modes.
std::vector<PipModeEntity> builtIns()
{
    return {mode(1, "PIP 1", {window(1, 0, 0, 1, 1)}),
            mode(2, "PIP 2", {window(2, 0, 0, 0.5f, 1), window(3, 0.5f, 0, 0.5f, 1, 0, 2)}),
            mode(3, "PIP 3", {window(4, 0, 0, 0.5f, 1), window(5, 0.5f, 0, 0.5f, 0.5f, 0, 2), window(6, 0.5f, 0.5f, 0.5f, 0.5f, 0, 3)}, 3),
            mode(4, "PIP 4", {window(7, 0, 0, 0.5f, 0.5f), window(8, 0.5f, 0, 0.5f, 0.5f, 0, 2), window(9, 0, 0.5f, 0.5f, 0.5f, 0, 3),
                              window(10, 0.5f, 0.5f, 0.5f, 0.5f, 0, 4)}),
            mode(5, "PIP 5", {window(11, 0, 0, 0.5f, 0.5f), window(12, 0.5f, 0, 0.5f, 0.5f, 0, 2), window(13, 0, 0.5f, 0.5f, 0.5f, 0, 3),
                              window(14, 0.5f, 0.5f, 0.5f, 0.5f, 0, 4), window(15, 0.35f, 0.35f, 0.3f, 0.3f, 1, 5)}, 5)};
}

// The built-in modes and custom modes of the given ids, each with two windows (the second above).
std::vector<PipModeEntity> withCustom(const QList<int> &ids)
{
    std::vector<PipModeEntity> modes = builtIns();
    for (int id : ids)
        modes.push_back(mode(id, "Custom " + std::to_string(id),
                             {window(100 + 2 * id, 0, 0, 0.5f, 0.5f, 0, 0), window(101 + 2 * id, 0.5f, 0.5f, 0.25f, 0.25f, 1, 2)}, 2,
                             true));
    return modes;
}

void mouse(QGraphicsItem *item, QEvent::Type type, const QPointF &scenePos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(scenePos);
    event.setPos(item->mapFromScene(scenePos));
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    item->scene()->sendEvent(item, &event);
}

// Drags the item by `offset` from a point inside it.
void drag(QGraphicsItem *item, const QPointF &offset)
{
    const QPointF from = item->scenePos() + QPointF(5, 5);
    mouse(item, QEvent::GraphicsSceneMousePress, from);
    mouse(item, QEvent::GraphicsSceneMouseMove, from + offset);
    mouse(item, QEvent::GraphicsSceneMouseRelease, from + offset);
}

QList<int> visibleWindowIds(const HDMIChipSettingDlg &dialog)
{
    QList<int> ids;
    for (QGraphicsItem *item : dialog.scene()->items(Qt::DescendingOrder)) {
        if (auto *window = dynamic_cast<MCSplitWindowItem3rd *>(item); window && window->isVisible())
            ids.append(window->windowInfo().getId());
    }
    return ids;
}

int windowItemCount(const HDMIChipSettingDlg &dialog)
{
    int count = 0;
    for (QGraphicsItem *item : dialog.scene()->items())
        count += item->type() == MCSplitWindowItem::Type ? 1 : 0;
    return count;
}

// Answers the modal windows: the name dialog with `name` and `count` (or cancels it when the name
// is empty), message boxes with Ok; notes the boxes as "<title>|<text>".
class Modals : public QObject
{
public:
    Modals(QString name, int count)
        : m_name(std::move(name))
        , m_count(count)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
                if (box->icon() == QMessageBox::Warning)
                    warned.append(seen.last());
                box->done(QMessageBox::Ok);
            } else if (auto *info = qobject_cast<CustomScreenInfo *>(modal)) {
                if (whileNaming)
                    whileNaming();
                if (m_name.isEmpty()) {
                    info->reject();
                    return;
                }
                info->nameEdit()->setText(m_name);
                info->numberBox()->setValue(m_count);
                info->buttonBox()->button(QDialogButtonBox::Ok)->click();
            }
        });
        m_poll.start(5);
    }

    QStringList seen;
    // Of the boxes seen, those with the warning's icon: what was not done.
    QStringList warned;
    // Runs while the name dialog is open, before it is answered.
    std::function<void()> whileNaming;

private:
    QString m_name;
    int m_count;
    QTimer m_poll;
    QPointer<QWidget> m_last;
};

} // namespace

Q_DECLARE_METATYPE(std::vector<PipModeEntity>)

class tst_PipModeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void form();
    void fullRefresh();
    void opensBeforeReading();
    void zoomIsTheCardsOwn_data();
    void zoomIsTheCardsOwn();
    void customModeButtons();
    void badModeLists_data();
    void badModeLists();
    void sourceOffers_data();
    void sourceOffers();
    void sourceRuleFollowsEdits();
    void boxShowsTheWindowsSource_data();
    void boxShowsTheWindowsSource();
    void saveKeepsTheDrop();
    void editsReachTheDeviceOnSend();
    void selectingAModeDropsTheEditedItem();
    void editorsActOnTheWindowShown();
    void modeWithoutWindowsShowsNone();
    void captionsCountTheScreensOfAMode();
    void captionsReadAlike();
    void firstOpeningFitsTheArea();
    void deleteMode();
    void deleteDeletableBuiltInMode();
    void modeButtonMakesCurrent();
    void newMode_data();
    void newMode();
    void area();
    void windowsFollowTheArea();
    void silentGetAreaKeepsTheArea();
    void failuresAreTheLastWord_data();
    void failuresAreTheLastWord();
    void writesOnlyTheCardItShows_data();
    void writesOnlyTheCardItShows();

private:
    HDMIChipSettingDlg &dialog() { return *m_dialog; }
    void refresh(const std::vector<PipModeEntity> &modes, int current);
    QAbstractButton *button(int id) { return m_dialog->buttonGroup()->button(id); }

    Bench m_bench;
    std::unique_ptr<Core::Internal::MainWindow> m_window;
    std::unique_ptr<StatusMessages> m_status;
    std::unique_ptr<HDMIChipSettingDlg> m_dialog;
};

void tst_PipModeDialog::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_bench.start());
    m_window = statusWindow();
    m_status = std::make_unique<StatusMessages>(m_window->statusBar());
}

void tst_PipModeDialog::init()
{
    m_bench.reset();
    m_bench.device().log().clear();
    setDeviceModes(builtIns());
    setDeviceArea(QSize(1920, 1080));
    m_dialog = std::make_unique<HDMIChipSettingDlg>();
    m_dialog->show();
    m_status->take();
}

void tst_PipModeDialog::cleanup()
{
    m_dialog.reset();
}

void tst_PipModeDialog::cleanupTestCase()
{
    m_status.reset();
    m_window.reset();
}

void tst_PipModeDialog::refresh(const std::vector<PipModeEntity> &modes, int current)
{
    setDeviceModes(modes, current);
    m_dialog->on_RefreshBtn_clicked();
    m_bench.device().log().clear();
}

void tst_PipModeDialog::form()
{
    const HDMIChipSettingDlgForm &ui = dialog().form();
    QCOMPARE(dialog().objectName(), QStringLiteral("HDMIChipSettingDlg"));
    QCOMPARE(HDMIChipSettingDlg().size(), QSize(714, 534));
    QCOMPARE(dialog().windowTitle(), QStringLiteral("HDMIChip Setting"));
    const QList<std::pair<int, QString>> buttons{{1, "FullScreen"},    {2, "Dual screen"},      {3, "Triple screen"},
                                                 {4, "Quad screen"},   {5, "Quintuple screen"}, {65535, "Customer"}};
    QCOMPARE(dialog().buttonGroup()->buttons().size(), 6);
    for (const auto &[id, text] : buttons)
        QCOMPARE(button(id)->text(), text);
    QCOMPARE(button(5)->objectName(), QStringLiteral("btnQuintupleScrenn"));
    QCOMPARE(ui.btnCustomizeScreen->minimumHeight(), 30);
    QVERIFY(ui.labelProportion->isHidden() && ui.radioBtnZoom4_3->isHidden() && ui.radioButtonZoomOriginal->isHidden());
    const QStringList sources{"Android", "HDMI1", "PC", "HDMI2", "HDMI3", "HDMI4"};
    for (QComboBox *combo : {ui.comboBoxScreen, ui.comboBoxAudioSource}) {
        QStringList listed;
        for (int i = 0; i < combo->count(); ++i)
            listed.append(combo->itemText(i));
        QCOMPARE(listed, sources);
    }
    QCOMPARE(dialog().scene()->sceneRect(), QRectF(0, 0, 1920, 1080));
    QCOMPARE(ui.spinBoxWidth->maximum(), 65535);
    QCOMPARE(ui.spinBoxCusWindowZ->minimum(), 1);
    QCOMPARE(dialog().groupBoxSplitScreen(), static_cast<QWidget *>(ui.groupBoxSplitScreen));
    dialog().hideTitleBar();
    QVERIFY(dialog().titleBar()->isHidden());
    dialog().showTitleBar();
    QVERIFY(!dialog().titleBar()->isHidden());
    QCOMPARE(HDMIChipSettingDlg::channelId(QStringLiteral("DP")), 0);
    QCOMPARE(HDMIChipSettingDlg::channelName(6), QString());
    QCOMPARE(HDMIChipSettingDlg::channelId(QStringLiteral("HDMI4")), 5);
}

// The current mode is selected and drawn to the device's area; the editors show its first window.
void tst_PipModeDialog::fullRefresh()
{
    setDeviceArea(QSize(1280, 720));
    refresh(builtIns(), 3);
    const HDMIChipSettingDlgForm &ui = dialog().form();
    QCOMPARE(dialog().area(), QSizeF(1280, 720));
    QCOMPARE(dialog().scene()->sceneRect(), QRectF(0, 0, 1280, 720));
    QCOMPARE(dialog().buttonGroup()->checkedId(), 3);
    QCOMPARE(dialog().currentPipId(), 3);
    QCOMPARE(qobject_cast<PipModeButton *>(button(4))->pipMode().getWindowInfoList().size(), std::size_t(4));
    QCOMPARE(windowItemCount(dialog()), 15);
    QCOMPARE(visibleWindowIds(dialog()).size(), 3);
    MCSplitWindowItem3rd *second = dialog().windowItems(3).value(5);
    QCOMPARE(second->pos(), QPointF(640, 0));
    QCOMPARE(second->rect(), QRectF(0, 0, 640, 360));
    QCOMPARE(second->zValue(), 1.0);
    QCOMPARE(second->caption(), QStringLiteral("Screen 2:PC"));
    QCOMPARE(ui.doubleSpinBoxCusWindowWidth->value(), 640.0);
    QCOMPARE(ui.comboBoxAudioSource->currentIndex(), 3);
    QVERIFY(!ui.CusWindowPosFrame->isEnabled());
    QVERIFY(!ui.DeleteBtn->isEnabled());
    QVERIFY(ui.btnDelete->isHidden());
    // Window 4 (HDMI1) beside 5 (PC) and 6 (HDMI2): HDMI1 is not offered, yet the box shows it,
    // with the three offers and a warning.
    QCOMPARE(ui.comboBoxScreen->count(), 4);
    QCOMPARE(ui.comboBoxScreen->currentText(), QStringLiteral("HDMI1"));
    QVERIFY(m_status->take().contains(kNotAllowed.arg(1).arg(QStringLiteral("HDMI1"))));
    QVERIFY(dialog().form().radioBtnZoomFull->isChecked());
}

void tst_PipModeDialog::opensBeforeReading()
{
    // The card's reads take a second and more: the dialog is up with a busy sign before the first.
    m_dialog->hide();
    m_bench.device().log().clear();
    dialog().openAndRead();
    QVERIFY(dialog().isVisible());
    QVERIFY(m_bench.device().log().entries().isEmpty());
    auto *busy = dialog().findChild<ProgressMessageWnd *>();
    QVERIFY(busy && busy->isVisible());
    QCOMPARE(busy->text(), QStringLiteral("Refreshing..."));
    // Nothing read yet: the editors show no window and take nothing.
    const HDMIChipSettingDlgForm &ui = dialog().form();
    QVERIFY(!ui.frame_2->isEnabled());
    QVERIFY(ui.comboBoxScreen->currentText().isEmpty());
    QVERIFY(ui.comboBoxAudioSource->currentText().isEmpty());
    QVERIFY(ui.doubleSpinBoxCusWindowWidth->text().isEmpty());
    QTRY_VERIFY(!busy->isVisible());
    QVERIFY(!m_bench.device().log().entries().isEmpty());
    QVERIFY(ui.frame_2->isEnabled());
    QCOMPARE(ui.comboBoxScreen->currentText(), QStringLiteral("HDMI1"));
    QCOMPARE(dialog().modes().size(), 5);
    QCOMPARE(dialog().area(), QSizeF(1920, 1080));

    // Open already, with an edit not yet sent: it comes to the front as it is, and the card is not
    // read again.
    setDeviceModes(withCustom({6}), 6);
    dialog().on_RefreshBtn_clicked();
    MCSplitWindowItem3rd *edited = dialog().windowItems(6).value(113);
    mouse(edited, QEvent::GraphicsSceneMousePress, edited->scenePos() + QPointF(5, 5));
    mouse(edited, QEvent::GraphicsSceneMouseRelease, edited->scenePos() + QPointF(5, 5));
    dialog().form().comboBoxScreen->setCurrentText(QStringLiteral("HDMI4"));
    QCOMPARE(edited->windowInfo().getChannelId(), 5);
    m_bench.device().log().clear();
    dialog().openAndRead();
    QVERIFY(dialog().isVisible());
    QVERIFY(!busy->isVisible());
    QVERIFY(m_bench.device().log().entries().isEmpty());
    QCOMPARE(dialog().windowItems(6).value(113), edited);
    QCOMPARE(edited->windowInfo().getChannelId(), 5);
}

void tst_PipModeDialog::zoomIsTheCardsOwn_data()
{
    QTest::addColumn<bool>("silent");    // the card does not answer the ratio read
    QTest::addColumn<QString>("checked");  // the zoom button checked; empty: none
    QTest::newRow("read") << false << QStringLiteral("radioBtnZoom4_3");
    QTest::newRow("card does not answer") << true << QString();
}

// The library keeps the ratio it read last, which may be another card's or an older one.
void tst_PipModeDialog::zoomIsTheCardsOwn()
{
    QFETCH(bool, silent);
    QFETCH(QString, checked);
    const auto setRatio = [](int ratio) {
        SimWall::instance().write([ratio](SimWallModel &model) { model.card(TestWall::uuidOf(1))->hdmi.imageRatio = quint8(ratio); });
    };
    setRatio(DAPI::UI::EImageRatio_16_9);
    QCOMPARE(DAPI::ReadHDMIImageRatio(true, 2000), DAPI::ER_Success);
    setRatio(DAPI::UI::EImageRatio_4_3);
    if (silent)
        SimWall::instance().faults().failAlways(SimOp::ReadHDMIImageRatio, SimFault::Timeout);
    refresh(builtIns(), 1);
    SimWall::instance().faults().clearAll();
    QStringList shown;
    for (QRadioButton *radio : dialog().findChildren<QRadioButton *>(QRegularExpression(QStringLiteral("Zoom")))) {
        if (radio->isChecked())
            shown.append(radio->objectName());
    }
    QCOMPARE(shown.join(QLatin1Char(' ')), checked);
}

// Of custom modes 6 to 11 only the four of the highest ids get buttons, above "Customer".
void tst_PipModeDialog::customModeButtons()
{
    refresh(withCustom({6, 7, 8, 9, 10, 11}), 11);
    QCOMPARE(dialog().buttonGroup()->buttons().size(), 10);
    for (int id : {8, 9, 10, 11}) {
        QVERIFY(button(id));
        QCOMPARE(button(id)->text(), QStringLiteral("Custom %1").arg(id));
        QCOMPARE(dialog().windowItems(id).size(), 2);
    }
    for (int id : {6, 7}) {
        QVERIFY(!button(id));
        QVERIFY(dialog().modes().contains(id));
        QVERIFY(dialog().windowItems(id).isEmpty());
    }
    QVBoxLayout *column = dialog().form().verticalLayout_5;
    QCOMPARE(column->itemAt(column->count() - 1)->widget(), static_cast<QWidget *>(dialog().form().btnCustomizeScreen));
    QCOMPARE(column->itemAt(column->count() - 2)->widget(), static_cast<QWidget *>(button(11)));
    QCOMPARE(dialog().buttonGroup()->checkedId(), 11);
    QVERIFY(dialog().form().CusWindowPosFrame->isEnabled());
    QVERIFY(dialog().form().DeleteBtn->isEnabled());
    // A refresh with fewer modes takes the custom buttons away.
    refresh(builtIns(), 1);
    QCOMPARE(dialog().buttonGroup()->buttons().size(), 6);

    // Custom modes are counted among themselves: a built-in mode the device lacks takes no custom
    // mode's button away.
    for (const QList<int> &custom : {QList<int>{6, 7}, QList<int>{6}}) {
        std::vector<PipModeEntity> withoutThree = withCustom(custom);
        withoutThree.erase(withoutThree.begin() + 2);
        refresh(withoutThree, 6);
        for (int id : custom)
            QVERIFY2(button(id), qPrintable(QString::number(id)));
        QCOMPARE(dialog().buttonGroup()->checkedId(), 6);
        QCOMPARE(visibleWindowIds(dialog()).size(), 2);
    }
}

void tst_PipModeDialog::badModeLists_data()
{
    QTest::addColumn<QVariant>("modes");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("drawn");
    QTest::newRow("no modes") << QVariant::fromValue(std::vector<PipModeEntity>{}) << 0 << 1 << 0;
    QTest::newRow("current -1") << QVariant::fromValue(builtIns()) << -1 << 1 << 15;
    QTest::newRow("current unknown") << QVariant::fromValue(builtIns()) << 42 << 1 << 15;
    std::vector<PipModeEntity> twice = withCustom({6});
    twice.push_back(mode(6, "Second 6", {window(90, 0, 0, 1, 1)}));
    QTest::newRow("an id twice") << QVariant::fromValue(twice) << 6 << 6 << 17;
}

void tst_PipModeDialog::badModeLists()
{
    QFETCH(QVariant, modes);
    QFETCH(int, current);
    QFETCH(int, selected);
    QFETCH(int, drawn);
    refresh(modes.value<std::vector<PipModeEntity>>(), current);
    QCOMPARE(dialog().currentPipId(), selected);
    QCOMPARE(dialog().buttonGroup()->checkedId(), selected);
    QCOMPARE(windowItemCount(dialog()), drawn);
    if (dialog().modes().contains(6))
        QCOMPARE(dialog().modes()[6].getName(), std::string("Custom 6"));
}

void tst_PipModeDialog::sourceOffers_data()
{
    QTest::addColumn<QVariantMap>("channels");
    QTest::addColumn<QList<int>>("offered");
    const auto table = [](std::initializer_list<std::pair<int, int>> entries) {
        QVariantMap map;
        for (const auto &[window, channel] : entries)
            map.insert(QString::number(window), channel);
        return map;
    };
    QTest::newRow("another on PC") << table({{1, 1}, {2, 2}}) << QList<int>{3, 4, 5};
    QTest::newRow("another on HDMI1") << table({{1, 3}, {2, 1}}) << QList<int>{0, 1, 3, 4, 5};
    QTest::newRow("another on Android and one on PC") << table({{1, 4}, {2, 0}, {3, 2}}) << QList<int>{0, 1, 3, 4, 5};
    QTest::newRow("others on HDMI2 and HDMI3") << table({{1, 3}, {2, 3}, {3, 4}}) << QList<int>{0, 2, 1, 3, 4, 5};
    QTest::newRow("alone") << table({{1, 2}}) << QList<int>{0, 2, 1, 3, 4, 5};
    QTest::newRow("no windows") << table({}) << QList<int>{};
}

// Window 1 of the table.
void tst_PipModeDialog::sourceOffers()
{
    QFETCH(QVariantMap, channels);
    QFETCH(QList<int>, offered);
    QMap<int, int> table;
    for (auto it = channels.cbegin(); it != channels.cend(); ++it)
        table.insert(it.key().toInt(), it.value().toInt());
    QCOMPARE(HDMIChipSettingDlg::channelListForWindow(1, table), offered);
}

namespace {

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

} // namespace

// A source picked counts for the rule at once: with window 112 moved to PC, window 113 is offered
// only what may stand beside PC, and Send stores an allowed pair.
void tst_PipModeDialog::sourceRuleFollowsEdits()
{
    std::vector<PipModeEntity> modes = builtIns();
    modes.push_back(mode(6, "Custom 6", {window(112, 0, 0, 0.5f, 0.5f, 0, 1), window(113, 0.5f, 0.5f, 0.25f, 0.25f, 1, 3)}, 1, true));
    refresh(modes, 6);
    QComboBox *combo = dialog().form().comboBoxScreen;
    MCSplitWindowItem3rd *first = dialog().windowItems(6).value(112);
    MCSplitWindowItem3rd *second = dialog().windowItems(6).value(113);
    drag(first, QPointF(0, 0));
    QCOMPARE(combo->currentText(), QStringLiteral("HDMI1"));
    combo->setCurrentText(QStringLiteral("PC"));
    QCOMPARE(first->windowInfo().getChannelId(), 2);

    drag(second, QPointF(0, 0));
    QCOMPARE(comboTexts(combo), (QStringList{"HDMI2", "HDMI3", "HDMI4"}));
    QCOMPARE(combo->currentText(), QStringLiteral("HDMI2"));
    combo->setCurrentText(QStringLiteral("HDMI3"));
    drag(first, QPointF(0, 0));
    QCOMPARE(comboTexts(combo), (QStringList{"Android", "PC", "HDMI1", "HDMI2", "HDMI3", "HDMI4"}));
    QCOMPARE(combo->currentText(), QStringLiteral("PC"));

    QTest::mouseClick(dialog().form().SendBtn, Qt::LeftButton);
    QMap<int, int> stored;
    for (const WindowInfoEntity &window : deviceModes().back().getWindowInfoList())
        stored.insert(window.getId(), window.getChannelId());
    QCOMPARE(stored, (QMap<int, int>{{112, 2}, {113, 4}}));
}

void tst_PipModeDialog::boxShowsTheWindowsSource_data()
{
    QTest::addColumn<int>("pipId");
    QTest::addColumn<int>("windowId");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("dual screen, HDMI1 beside PC") << 2 << 2 << "HDMI1" << 1 << false;
    QTest::newRow("dual screen, PC beside HDMI1") << 2 << 3 << "PC" << 2 << false;
    QTest::newRow("triple screen, HDMI2 beside HDMI1 and PC") << 3 << 6 << "HDMI2" << 3 << true;
    QTest::newRow("full screen, HDMI1 alone") << 1 << 1 << "HDMI1" << 1 << true;
}

// A pressed window's box shows the source its caption names; one the rule does not allow beside
// the others is shown all the same, with a warning.
void tst_PipModeDialog::boxShowsTheWindowsSource()
{
    QFETCH(int, pipId);
    QFETCH(int, windowId);
    QFETCH(QString, source);
    QFETCH(int, screen);
    QFETCH(bool, allowed);
    refresh(builtIns(), pipId);
    m_status->take();
    MCSplitWindowItem3rd *item = dialog().windowItems(pipId).value(windowId);
    drag(item, QPointF(0, 0));
    QCOMPARE(item->caption(), QStringLiteral("Screen %1:%2").arg(screen).arg(source));
    QCOMPARE(dialog().form().comboBoxScreen->currentText(), source);
    QCOMPARE(m_status->take().contains(kNotAllowed.arg(screen).arg(source)), !allowed);
    QCOMPARE(item->windowInfo().getChannelId(), HDMIChipSettingDlg::channelId(source));
}

// Save stores the shown windows topmost first, in fractions; after the refresh the dragged window
// stays where it was dropped.
void tst_PipModeDialog::saveKeepsTheDrop()
{
    refresh(withCustom({6}), 6);
    MCSplitWindowItem3rd *lower = dialog().windowItems(6).value(112);
    drag(lower, QPointF(480, 270));
    QCOMPARE(lower->pos(), QPointF(480, 270));
    QCOMPARE(dialog().currentWindowItem(), lower);
    QCOMPARE(dialog().form().doubleSpinBoxCusWindowX->value(), 480.0);
    QTest::mouseClick(dialog().form().SaveBtn, Qt::LeftButton);

    const QJsonArray stored = m_bench.requests(kInsert);
    QCOMPARE(stored.size(), 1);
    const QJsonObject sent = stored.first().toObject().value(QStringLiteral("pipModeInfo")).toObject();
    QCOMPARE(sent.value(QStringLiteral("id")).toInt(), 6);
    const QJsonArray windows = sent.value(QStringLiteral("windowInfoList")).toArray();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows[0].toObject().value(QStringLiteral("id")).toInt(), 113);
    QCOMPARE(windows[1].toObject().value(QStringLiteral("id")).toInt(), 112);
    QCOMPARE(windows[1].toObject().value(QStringLiteral("x")).toDouble(), 0.25);
    QCOMPARE(windows[1].toObject().value(QStringLiteral("y")).toDouble(), 0.25);
    QCOMPARE(windows[1].toObject().value(QStringLiteral("width")).toDouble(), 0.5);

    // The refresh that followed drew what the device keeps, its first window in the editors.
    QCOMPARE(dialog().currentWindowItem(), dialog().windowItems(6).value(112));
    QCOMPARE(dialog().windowItems(6).value(112)->pos(), QPointF(480, 270));
    QCOMPARE(deviceModes().back().getWindowInfoList()[1].getX(), 0.25f);
}

// Typed geometry, z, flags and sources stay in the dialog until Send stores the mode and makes it
// current. A typed place is stored as the window ends up inside the area.
void tst_PipModeDialog::editsReachTheDeviceOnSend()
{
    refresh(withCustom({6}), 1);
    const HDMIChipSettingDlgForm &ui = dialog().form();
    // The refresh shows window 1 in the editors, and a source picked goes to it.
    ui.comboBoxScreen->setCurrentText(QStringLiteral("HDMI2"));
    QCOMPARE(dialog().windowItems(1).value(1)->windowInfo().getChannelId(), 3);

    button(6)->click();
    m_bench.device().log().clear();
    MCSplitWindowItem3rd *item = dialog().windowItems(6).value(112);
    drag(item, QPointF(0, 0));
    ui.doubleSpinBoxCusWindowX->setValue(5000);
    QCOMPARE(item->pos().x(), 960.0);
    QCOMPARE(item->windowInfo().getX(), 0.5f);
    ui.doubleSpinBoxCusWindowWidth->setValue(975);
    QCOMPARE(item->rect().width(), 960.0);
    ui.spinBoxCusWindowZ->setValue(7);
    QCOMPARE(item->windowInfo().getZ(), 7);
    ui.pushButton_touchEnable->click();
    QCOMPARE(item->windowInfo().getTouchEnable(), ui.pushButton_touchEnable->isChecked());
    const bool touch = item->windowInfo().getTouchEnable();
    ui.comboBoxScreen->setCurrentText(QStringLiteral("HDMI3"));
    QCOMPARE(item->windowInfo().getChannelId(), 4);
    QCOMPARE(item->caption(), QStringLiteral("Screen 1:HDMI3"));
    ui.comboBoxAudioSource->setCurrentIndex(5);
    QVERIFY(m_bench.requests(kInsert).isEmpty());

    QTest::mouseClick(ui.SendBtn, Qt::LeftButton);
    const QJsonObject sent = m_bench.requests(kInsert).first().toObject().value(QStringLiteral("pipModeInfo")).toObject();
    QCOMPARE(sent.value(QStringLiteral("audioId")).toInt(), 5);
    QJsonObject edited;
    for (const QJsonValue &window : sent.value(QStringLiteral("windowInfoList")).toArray()) {
        if (window.toObject().value(QStringLiteral("id")).toInt() == 112)
            edited = window.toObject();
    }
    QCOMPARE(edited.value(QStringLiteral("x")).toDouble(), 0.5);
    QCOMPARE(edited.value(QStringLiteral("width")).toDouble(), 0.5);
    QCOMPARE(edited.value(QStringLiteral("z")).toInt(), 7);
    QCOMPARE(edited.value(QStringLiteral("channelId")).toInt(), 4);
    QCOMPARE(edited.value(QStringLiteral("touchEnable")).toBool(), touch);
    QCOMPARE(m_bench.requests(QStringLiteral("::IPipService::setCurPip")).first().toObject().value(QStringLiteral("pipId")).toInt(), 6);
    QCOMPARE(deviceCurrentPip(), 6);
    // No refresh: the item edited is still the one shown.
    QCOMPARE(dialog().currentWindowItem(), item);
}

void tst_PipModeDialog::selectingAModeDropsTheEditedItem()
{
    refresh(withCustom({6}), 6);
    MCSplitWindowItem3rd *item = dialog().windowItems(6).value(112);
    drag(item, QPointF(0, 0));
    QCOMPARE(dialog().currentWindowItem(), item);
    button(2)->click();
    QCOMPARE(dialog().currentWindowItem(), dialog().windowItems(2).value(2));
    QVERIFY(!item->isVisible());
    dialog().form().doubleSpinBoxCusWindowX->setValue(300);
    QCOMPARE(item->pos(), QPointF(0, 0));
}

// A click on the mode shown puts its first window in the editors: what is typed and picked then
// goes to that window, not to the one pressed before.
void tst_PipModeDialog::editorsActOnTheWindowShown()
{
    refresh(withCustom({6}), 6);
    const HDMIChipSettingDlgForm &ui = dialog().form();
    MCSplitWindowItem3rd *lower = dialog().windowItems(6).value(112);
    MCSplitWindowItem3rd *upper = dialog().windowItems(6).value(113);
    drag(upper, QPointF(0, 0));
    QCOMPARE(dialog().currentWindowItem(), upper);

    button(6)->click();
    QCOMPARE(dialog().currentWindowItem(), lower);
    QCOMPARE(ui.doubleSpinBoxCusWindowWidth->value(), 960.0);
    ui.doubleSpinBoxCusWindowX->setValue(100);
    ui.comboBoxScreen->setCurrentText(QStringLiteral("HDMI3"));

    QCOMPARE(QRectF(lower->pos(), lower->rect().size()), QRectF(100, 0, 960, 540));
    QCOMPARE(lower->windowInfo().getChannelId(), 4);
    QCOMPARE(QRectF(upper->pos(), upper->rect().size()), QRectF(960, 540, 480, 270));
    QCOMPARE(upper->windowInfo().getChannelId(), 2);
}

// An empty mode shows no window, so Send stores none into it.
void tst_PipModeDialog::modeWithoutWindowsShowsNone()
{
    std::vector<PipModeEntity> modes = builtIns();
    modes.push_back(mode(6, "Empty", {}, 1, true));
    refresh(modes, 2);
    QCOMPARE(visibleWindowIds(dialog()).size(), 2);

    button(6)->click();
    QVERIFY(visibleWindowIds(dialog()).isEmpty());
    QVERIFY(dialog().currentWindowItem() == nullptr);
    QTest::mouseClick(dialog().form().SendBtn, Qt::LeftButton);

    const QJsonArray stored = m_bench.requests(kInsert);
    QCOMPARE(stored.size(), 1);
    const QJsonObject sent = stored.first().toObject().value(QStringLiteral("pipModeInfo")).toObject();
    QCOMPARE(sent.value(QStringLiteral("id")).toInt(), 6);
    QVERIFY(sent.value(QStringLiteral("windowInfoList")).toArray().isEmpty());
}

// A window is titled with its screen in its mode, counted from its lowest window id, not with the
// device's window id.
void tst_PipModeDialog::captionsCountTheScreensOfAMode()
{
    refresh(withCustom({6}), 6);
    QCOMPARE(dialog().windowItems(6).value(112)->caption(), QStringLiteral("Screen 1:Android"));
    QCOMPARE(dialog().windowItems(6).value(113)->caption(), QStringLiteral("Screen 2:PC"));
    QCOMPARE(dialog().windowItems(1).value(1)->caption(), QStringLiteral("Screen 1:HDMI1"));
    QCOMPARE(dialog().windowItems(5).value(15)->caption(), QStringLiteral("Screen 5:HDMI4"));
    dialog().form().comboBoxScreen->setCurrentText(QStringLiteral("HDMI4"));
    QCOMPARE(dialog().windowItems(6).value(112)->caption(), QStringLiteral("Screen 1:HDMI4"));
}

// The windows of a mode are captioned in one size, whatever their sources are called, in white
// that reads on their fill.
void tst_PipModeDialog::captionsReadAlike()
{
    refresh(withCustom({6}), 6);
    for (int pipId : {1, 2, 3, 4, 5, 6}) {
        const QMap<int, MCSplitWindowItem3rd *> items = dialog().windowItems(pipId);
        QVERIFY(!items.isEmpty());
        for (MCSplitWindowItem3rd *item : items) {
            QCOMPARE(item->captionSize(), items.first()->captionSize());
            const QColor fill = HdmiDialogTestKit::fillOf(item);
            QVERIFY2(Legibility::contrast(Qt::white, fill) >= Legibility::kMinimumContrast,
                     qPrintable(item->caption() + QStringLiteral(" on ") + fill.name()));
        }
    }
}

// The quiet refresh runs while the dialog is hidden, before it opens at another size: once shown,
// the area fills the view again.
void tst_PipModeDialog::firstOpeningFitsTheArea()
{
    QGraphicsView *view = dialog().form().SplitScreengraphicsView;
    const auto fills = [view] {
        const QSize drawn = view->mapFromScene(view->sceneRect()).boundingRect().size();
        const QSize room = view->viewport()->size();
        return qAbs(drawn.width() - room.width()) <= 6 || qAbs(drawn.height() - room.height()) <= 6;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fills(), 10000);
    dialog().hide();
    dialog().resize(1400, 900);
    dialog().setInitializing(true);
    dialog().on_RefreshBtn_clicked();
    dialog().on_pushButtonRefresh_clicked();
    dialog().setInitializing(false);
    dialog().show();
    QTRY_VERIFY_WITH_TIMEOUT(view->viewport()->width() > 500, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(fills(), 10000);
}

void tst_PipModeDialog::deleteMode()
{
    refresh(withCustom({6, 7}), 7);
    QVERIFY(dialog().form().DeleteBtn->isEnabled());
    QTest::mouseClick(dialog().form().DeleteBtn, Qt::LeftButton);
    QCOMPARE(m_bench.requests(QStringLiteral("::IPipService::deletePip")).first().toObject().value(QStringLiteral("pipId")).toInt(), 7);
    QCOMPARE(deviceModes().back().getId(), 6);
    QVERIFY(!button(7));
    QVERIFY(button(6));
    QVERIFY(!dialog().modes().contains(7));
}

// A built-in mode the device lets delete goes from the device; its fixed button stays.
void tst_PipModeDialog::deleteDeletableBuiltInMode()
{
    std::vector<PipModeEntity> modes = builtIns();
    modes[2].setDeleteEnable(true);
    refresh(modes, 3);
    QVERIFY(dialog().form().DeleteBtn->isEnabled());
    QTest::mouseClick(dialog().form().DeleteBtn, Qt::LeftButton);
    QCOMPARE(m_bench.requests(QStringLiteral("::IPipService::deletePip")).first().toObject().value(QStringLiteral("pipId")).toInt(), 3);
    QCOMPARE(deviceModes().size(), std::size_t(4));
    QVERIFY(!dialog().modes().contains(3));
    QCOMPARE(button(3), static_cast<QAbstractButton *>(dialog().form().btnTripleScreen));
    QCOMPARE(dialog().buttonGroup()->buttons().size(), 6);
    QVERIFY(dialog().windowItems(3).isEmpty());
}

void tst_PipModeDialog::modeButtonMakesCurrent()
{
    refresh(withCustom({6}), 6);
    button(2)->click();
    QCOMPARE(deviceCurrentPip(), 2);
    QCOMPARE(dialog().currentPipId(), 2);
    QCOMPARE(visibleWindowIds(dialog()).size(), 2);
    QVERIFY(!dialog().form().CusWindowPosFrame->isEnabled());
    QCOMPARE(dialog().form().doubleSpinBoxCusWindowWidth->value(), 960.0);
}

void tst_PipModeDialog::newMode_data()
{
    QTest::addColumn<QVariant>("modes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("copiedWindows");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("unanswered");   // the device does not answer the store
    std::vector<PipModeEntity> withoutThree = builtIns();
    withoutThree.erase(withoutThree.begin() + 2);
    QTest::newRow("three windows") << QVariant::fromValue(builtIns()) << "Stage" << 3 << QList<int>{4, 5, 6} << QStringList()
                                   << false;
    QTest::newRow("template missing") << QVariant::fromValue(withoutThree) << "Stage" << 3 << QList<int>{11, 12, 13, 14, 15}
                                      << QStringList() << false;
    QTest::newRow("cancelled") << QVariant::fromValue(builtIns()) << "" << 3 << QList<int>() << QStringList{"Cancel|Save canceled"}
                               << false;
    QTest::newRow("ten buttons") << QVariant::fromValue(withCustom({6, 7, 8, 9})) << "Stage" << 3 << QList<int>()
                                 << QStringList{"OK|Please delete previous PIP mode!"} << false;
    QTest::newRow("nothing to copy") << QVariant::fromValue(std::vector<PipModeEntity>{}) << "Stage" << 3 << QList<int>()
                                     << QStringList{"Tip|No PIP mode to copy, please refresh."} << false;
    QTest::newRow("not stored, a new name") << QVariant::fromValue(withCustom({6})) << "Foyer" << 3 << QList<int>{4, 5, 6}
                                            << QStringList() << true;
    QTest::newRow("not stored, the name of custom mode 6") << QVariant::fromValue(withCustom({6})) << "Custom 6" << 3
                                                           << QList<int>{4, 5, 6} << QStringList() << true;
}

// "Customer": a new mode copies the windows of the built-in mode of the count asked for (else
// mode 5), as new windows, and becomes the current mode.
void tst_PipModeDialog::newMode()
{
    QFETCH(QVariant, modes);
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QList<int>, copiedWindows);
    QFETCH(QStringList, boxes);
    QFETCH(bool, unanswered);
    const std::vector<PipModeEntity> before = modes.value<std::vector<PipModeEntity>>();
    refresh(before, 1);
    const int buttons = dialog().buttonGroup()->buttons().size();
    if (unanswered)
        m_bench.silence(kInsert.toStdString());
    m_status->take();
    Modals modals(name, count);
    dialog().form().btnCustomizeScreen->click();
    QCOMPARE(modals.seen, boxes);
    // A refusal warns; the user's own cancel is only told.
    QCOMPARE(modals.warned, name.isEmpty() ? QStringList() : boxes);
    if (unanswered) {
        // A mode the device did not store makes no mode current and gets no button.
        QVERIFY(m_bench.requests(QStringLiteral("::IPipService::setCurPip")).isEmpty());
        QCOMPARE(deviceCurrentPip(), 1);
        QCOMPARE(dialog().buttonGroup()->buttons().size(), buttons);
        QCOMPARE(dialog().buttonGroup()->checkedId(), 1);
        const QStringList shown = m_status->take();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last(), kFailed);
        return;
    }
    const QJsonArray stored = m_bench.requests(kInsert);
    if (copiedWindows.isEmpty()) {
        QVERIFY(stored.isEmpty());
        QCOMPARE(deviceModes().size(), before.size());
        QCOMPARE(dialog().buttonGroup()->checkedId(), 1);
        return;
    }
    QCOMPARE(stored.size(), 1);
    const QJsonObject sent = stored.first().toObject().value(QStringLiteral("pipModeInfo")).toObject();
    QCOMPARE(sent.value(QStringLiteral("id")).toInt(), -1);
    QCOMPARE(sent.value(QStringLiteral("name")).toString(), name);
    QCOMPARE(sent.value(QStringLiteral("alias")).toString(), name);
    QCOMPARE(sent.value(QStringLiteral("deleteEnable")).toBool(), true);
    QVERIFY(sent.value(QStringLiteral("createTime")).toDouble() > 1.7e12);
    const PipModeEntity &source = *std::find_if(before.cbegin(), before.cend(), [&](const PipModeEntity &m) {
        return m.getWindowInfoList().front().getId() == copiedWindows.first();
    });
    QCOMPARE(sent.value(QStringLiteral("audioId")).toInt(), source.getAudioId());
    const QJsonArray windows = sent.value(QStringLiteral("windowInfoList")).toArray();
    QCOMPARE(windows.size(), copiedWindows.size());
    for (int i = 0; i < windows.size(); ++i) {
        QCOMPARE(windows[i].toObject().value(QStringLiteral("id")).toInt(), -1);
        QCOMPARE(windows[i].toObject().value(QStringLiteral("x")).toDouble(), double(source.getWindowInfoList()[std::size_t(i)].getX()));
    }

    const PipModeEntity added = deviceModes().back();
    QCOMPARE(QString::fromStdString(added.getName()), name);
    QCOMPARE(deviceCurrentPip(), added.getId());
    // Custom modes are shown only beside more than five modes.
    if (deviceModes().size() <= 5)
        return;
    QCOMPARE(dialog().buttonGroup()->checkedId(), added.getId());
    QCOMPARE(button(added.getId())->text(), name);
    QCOMPARE(visibleWindowIds(dialog()).size(), copiedWindows.size());
    QVBoxLayout *column = dialog().form().verticalLayout_5;
    QCOMPARE(column->itemAt(column->count() - 2)->widget(), static_cast<QWidget *>(button(added.getId())));
}

// "Refresh" shows the card's area without redrawing; "Send" writes it and refuses an empty side.
void tst_PipModeDialog::area()
{
    refresh(builtIns(), 2);
    MCSplitWindowItem3rd *item = dialog().windowItems(2).value(3);
    setDeviceArea(QSize(1280, 720));
    QTest::mouseClick(dialog().form().pushButtonRefresh, Qt::LeftButton);
    QCOMPARE(dialog().form().spinBoxWidth->value(), 1280);
    QCOMPARE(dialog().form().spinBoxHeight->value(), 720);
    QCOMPARE(dialog().scene()->sceneRect(), QRectF(0, 0, 1280, 720));
    QCOMPARE(item->pos(), QPointF(640, 0));

    // The card's chip takes at most 3840 x 2160: a side outside 1 to that is refused before sending.
    for (const QSize &outside : {QSize(1280, 0), QSize(9999, 720), QSize(1280, 2161)}) {
        m_status->take();
        dialog().form().spinBoxWidth->setValue(outside.width());
        dialog().form().spinBoxHeight->setValue(outside.height());
        QTest::mouseClick(dialog().form().pushButtonSend, Qt::LeftButton);
        QCOMPARE(m_status->take(), QStringList{QStringLiteral("The display area must be 1 x 1 to 3840 x 2160 pixels.")});
        QVERIFY(m_bench.requests(QStringLiteral("::IDisplayAreaService::setArea")).isEmpty());
        QCOMPARE(deviceArea(), QSize(1280, 720));
    }

    dialog().form().spinBoxWidth->setValue(3840);
    dialog().form().spinBoxHeight->setValue(2160);
    QTest::mouseClick(dialog().form().pushButtonSend, Qt::LeftButton);
    QCOMPARE(deviceArea(), QSize(3840, 2160));
    const QJsonObject sent = m_bench.requests(QStringLiteral("::IDisplayAreaService::setArea")).first().toObject();
    QCOMPARE(sent.value(QStringLiteral("resolution")).toObject().value(QStringLiteral("frequency")).toInt(), 60);
}

// No answer to the area read: the area held stays, so no fraction is taken of nothing.
// After an area is sent or read, the windows are drawn again from their fractions, so a click
// without a move keeps the window's fractions.
void tst_PipModeDialog::windowsFollowTheArea()
{
    refresh(withCustom({6}), 6);
    MCSplitWindowItem3rd *item = dialog().windowItems(6).value(112);
    dialog().form().spinBoxWidth->setValue(3840);
    dialog().form().spinBoxHeight->setValue(2160);
    QTest::mouseClick(dialog().form().pushButtonSend, Qt::LeftButton);
    QCOMPARE(deviceArea(), QSize(3840, 2160));
    QCOMPARE(dialog().scene()->sceneRect(), QRectF(0, 0, 3840, 2160));
    QCOMPARE(QRectF(item->pos(), item->rect().size()), QRectF(0, 0, 1920, 1080));
    QCOMPARE(dialog().form().doubleSpinBoxCusWindowWidth->value(), 1920.0);

    drag(item, QPointF(0, 0));
    QCOMPARE(item->windowInfo().getWidth(), 0.5f);
    QCOMPARE(item->windowInfo().getHeight(), 0.5f);

    // Read back from the card: the same.
    setDeviceArea(QSize(1280, 720));
    QTest::mouseClick(dialog().form().pushButtonRefresh, Qt::LeftButton);
    QCOMPARE(QRectF(item->pos(), item->rect().size()), QRectF(0, 0, 640, 360));
    drag(item, QPointF(0, 0));
    QCOMPARE(item->windowInfo().getWidth(), 0.5f);
    QTest::mouseClick(dialog().form().SaveBtn, Qt::LeftButton);
    for (const WindowInfoEntity &window : deviceModes().back().getWindowInfoList()) {
        if (window.getId() == 112)
            QCOMPARE(window.getWidth(), 0.5f);
    }
}

void tst_PipModeDialog::silentGetAreaKeepsTheArea()
{
    setDeviceArea(QSize(1280, 720));
    QTest::mouseClick(dialog().form().pushButtonRefresh, Qt::LeftButton);
    m_bench.silence("::IDisplayAreaService::getArea");
    QTest::mouseClick(dialog().form().pushButtonRefresh, Qt::LeftButton);
    QCOMPARE(dialog().area(), QSizeF(1280, 720));
    QCOMPARE(dialog().form().spinBoxWidth->value(), 1280);

    // The device answers the modes as late as a loaded machine does, past the program's own
    // deadline: the read after a given-up one still gets its answer.
    m_bench.stretch();
    m_bench.device().faults().setDelay("::IPipService::allPipOptions", std::chrono::milliseconds(2000));
    refresh(builtIns(), 2);
    QCOMPARE(dialog().area(), QSizeF(1920, 1080));
    const MCSplitWindowItem3rd *right = dialog().windowItems(2).value(3);
    QVERIFY2(right, "mode 2 has no window item 3");
    QCOMPARE(right->pos(), QPointF(960, 0));
}

void tst_PipModeDialog::failuresAreTheLastWord_data()
{
    QTest::addColumn<QString>("method");   // the call the device leaves unanswered
    QTest::addColumn<QString>("button");   // the button pressed; empty: a full refresh
    QTest::newRow("area not read") << "::IDisplayAreaService::getArea" << "";
    QTest::newRow("modes not read") << "::IPipService::allPipOptions" << "";
    QTest::newRow("current mode not read") << "::IPipService::getCurPip" << "";
    QTest::newRow("Save not stored") << "::IPipService::insertPipInfo" << "SaveBtn";
    QTest::newRow("Send not stored") << "::IPipService::insertPipInfo" << "SendBtn";
    QTest::newRow("Delete not done") << "::IPipService::deletePip" << "DeleteBtn";
}

// The calls after a failed one report their own success: a refresh, Save, Send or Delete that did
// not get all it asked for ends on its failure, not on the success of a later read.
void tst_PipModeDialog::failuresAreTheLastWord()
{
    QFETCH(QString, method);
    QFETCH(QString, button);
    refresh(withCustom({6}), 6);
    m_status->take();
    m_bench.silence(method.toStdString());
    if (button.isEmpty())
        dialog().on_RefreshBtn_clicked();
    else
        QTest::mouseClick(dialog().findChild<QPushButton *>(button), Qt::LeftButton);
    const QStringList shown = m_status->take();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.last(), kFailed);
}

void tst_PipModeDialog::writesOnlyTheCardItShows_data()
{
    QTest::addColumn<QString>("button");   // pressed once the other card is in use
    QTest::addColumn<bool>("readAgain");   // the dialog is read again for it meanwhile, as user mode does
    QTest::newRow("Save") << "SaveBtn" << false;
    QTest::newRow("Send") << "SendBtn" << false;
    QTest::newRow("Delete") << "DeleteBtn" << false;
    QTest::newRow("mode button") << "btnDoubleScreen" << false;
    QTest::newRow("area") << "pushButtonSend" << false;
    QTest::newRow("Set EDID") << "btnSetEDID" << false;
    // The EDID dialog was opened for the first card; the dialog now shows the card in use.
    QTest::newRow("Set EDID, open for the card shown before") << "btnSetEDID" << true;
    QTest::newRow("Customer, while naming the mode") << "btnCustomizeScreen" << false;
    QTest::newRow("Customer, read again while naming the mode") << "btnCustomizeScreen" << true;
}

// The dialog is modeless: another bus card may become the card in use while it shows a card, and
// the bus follows the card in use. Nothing of what the dialog shows goes to that card.
void tst_PipModeDialog::writesOnlyTheCardItShows()
{
    QFETCH(QString, button);
    QFETCH(bool, readAgain);
    QJsonObject first = TestWall::senderCard(1, 16);
    first.insert(QStringLiteral("hdmiChipType"), 2);
    QJsonObject second = TestWall::senderCard(2, 16);
    second.insert(QStringLiteral("hdmiChipType"), 2);
    const auto restore = qScopeGuard([&] {
        QVERIFY(TestWall::loadAndConnect(TestWall::wall({first}), 1));
        m_bench.answerForTheCard();
        ControlAdapter::getInstance().setRemoteIP(m_bench.device().address().toStdString());
    });
    SimBusDevice other(TestWall::uuidOf(2));
    QVERIFY(other.start(QStringLiteral("random")));
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({first, second}), 1));
    m_bench.answerForTheCard();
    SimWall::instance().write([&](SimWallModel &model) {
        model.card(TestWall::uuidOf(2))->busAddress = other.address();
        SimBusState::set<SimBusState::PipModes>(*model.card(TestWall::uuidOf(2)), builtIns());
        model.card(TestWall::uuidOf(2))->hdmi.displayArea = QSize(1920, 1080);
    });
    ControlAdapter::getInstance().setRemoteIP(m_bench.device().address().toStdString());
    setDeviceArea(QSize(1920, 1080));
    refresh(withCustom({6}), 6);
    dialog().form().spinBoxWidth->setValue(1280);
    dialog().form().spinBoxHeight->setValue(720);

    const auto useOther = [this, readAgain] {
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        QVERIFY(addressBusCardInUse());
        if (readAgain)
            dialog().on_RefreshBtn_clicked();
    };
    const auto edidShown = [] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *edid = qobject_cast<MCEDIDSetting *>(window); edid && edid->isVisible())
                return edid;
        }
        return static_cast<MCEDIDSetting *>(nullptr);
    };
    const bool edidBefore = button == QLatin1String("btnSetEDID") && readAgain;
    if (edidBefore) {
        QTest::mouseClick(dialog().findChild<QAbstractButton *>(button), Qt::LeftButton);
        QVERIFY(edidShown());
    }
    // "Customer" asks for the new mode's name first: the other card comes into use meanwhile.
    Modals modals(QStringLiteral("Lobby"), 2);
    if (button == QLatin1String("btnCustomizeScreen"))
        modals.whileNaming = useOther;
    else
        useOther();
    m_status->take();
    QTest::mouseClick(dialog().findChild<QAbstractButton *>(button), Qt::LeftButton);

    if (edidBefore) {
        // The first card's values are not shown for the card the dialog shows now.
        MCEDIDSetting *edid = edidShown();
        QVERIFY(edid);
        const CardHandle shownFor = edid->card();
        edid->close();
        QCOMPARE(shownFor, CardHandle::of(TestWall::uuidOf(2)));
        return;
    }
    // Nor does an EDID dialog come up, which would work on the card in use.
    QVERIFY(!edidShown());
    QStringList written;
    for (const SimBusLogEntry &entry : other.log().entries()) {
        for (const char *method : {"insertPipInfo", "setCurPip", "deletePip", "setArea"}) {
            if (entry.name.contains(QLatin1String(method)))
                written.append(entry.name);
        }
    }
    QVERIFY2(written.isEmpty(), qPrintable(written.join(QLatin1Char(' '))));
    const std::vector<PipModeEntity> otherModes = SimWall::instance().read(
        [](const SimWallModel &model) { return SimBusState::get<SimBusState::PipModes>(*model.card(TestWall::uuidOf(2))); });
    QCOMPARE(int(otherModes.size()), 5);
    // Read again, the dialog first reports its reads.
    const QStringList shown = m_status->take();
    QCOMPARE(shown.value(readAgain ? shown.size() - 1 : 0),
             QStringLiteral("The card in use is not the card this dialog shows: nothing was written. "
                            "Press Refresh to show the card in use."));
    if (readAgain)
        return;
    // The dialog still shows the first card's modes, the mode selected as it was.
    QVERIFY(dialog().modes().contains(6));
    QCOMPARE(dialog().buttonGroup()->checkedId(), 6);
}

QTEST_MAIN(tst_PipModeDialog)
#include "tst_pipmodedialog.moc"
