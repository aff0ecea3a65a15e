// The bus library's python peers live with its tests.
#undef TEST_SOURCE_DIR
#define TEST_SOURCE_DIR FERROLINK_TEST_SOURCE_DIR
#include "ClientTesting.h"

#include "screen/group/GroupDevices.h"
#include "screen/group/GroupRecords.h"
#include "screen/group/GroupSetting.h"
#include "screen/group/addGroup.h"
#include "screen/page/MCScreen.h"
#include "ProjectClient/DataDriver.h"
#include "shell/MainWindow.h"
#include "shell/NavigatorReplies.h"
#include "shell/PageNavigator.h"

#include "MessageBoxAnswerer.h"
#include "SimBusDevice.h"
#include "TestWall.h"
#include "VDLAbstractSCItem.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <utility>

using VDL::SCItem::VDLAbstractSCItem;

namespace {

// As the user picks an entry of the colour box: the entry becomes current, and the box reports the pick.
void pick(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

VDLAbstractSCItem *item(int index)
{
    return DAPI::GetItemByInternalUuid(TestWall::uuidOf(index));
}

QByteArray entryOf(int index)
{
    return GroupRecords::memberEntry(item(index)->itemUuid());
}

QByteArray groupId(char fill)
{
    return QByteArray(1, char(0xC2)) + QByteArray(16, fill);
}

QString keyOf(char fill)
{
    return GroupRecords::groupKey(groupId(fill));
}

// Card n: class, model, and whether it answers the master registers.
QJsonObject card(int index, int cardClass, const QString &model, bool registers)
{
    QJsonObject json = TestWall::senderCard(index, cardClass, 1, 1);
    json.insert(QStringLiteral("model"), model);
    if (registers)
        json.insert(QStringLiteral("groupRegisters"), QStringLiteral("00 00 00"));
    return json;
}

// 1 classic with registers, 2 classic without, 3 bus, 4 classic with registers, 5 classic of class 3
// (not groupable).
QJsonObject groupWall()
{
    return TestWall::wall({card(1, 2, QStringLiteral("Halvar Pro"), true), card(2, 5, QStringLiteral("Halvar"), false),
                           card(3, 16, QStringLiteral("Halvar Pro"), false), card(4, 4, QStringLiteral("X"), true),
                           card(5, 3, QStringLiteral("Y"), false)});
}

// Stores a group on the cards, as a write would have.
void store(const QList<int> &cards, char id, bool inlineGroup, const QList<QByteArray> &members)
{
    const QByteArray record = GroupRecords::groupRecord(groupId(id), inlineGroup, members);
    SimWall::instance().write([&](SimWallModel &model) {
        for (int index : cards)
            QVERIFY(model.card(TestWall::uuidOf(index))->storeGroup(record));
    });
}

void setAnswers(int index, bool answers)
{
    SimWall::instance().write([=](SimWallModel &model) { model.card(TestWall::uuidOf(index))->answers = answers; });
}

int calls(SimOp op)
{
    return SimWall::instance().callLog().count(op);
}

// "name|Yes|!" for a group (! when it has a problem), "  name|ip|status|M" for a member (M: master icons).
QStringList describe(const GroupDevices::Scan &scan)
{
    QStringList rows;
    for (const GroupDevices::Group &group : scan.groups) {
        rows << group.name + (group.inlineGroup ? QStringLiteral("|Yes") : QStringLiteral("|No"))
                    + (group.problem ? QStringLiteral("|!") : QString());
        for (const GroupDevices::Member &member : group.members)
            rows << QStringLiteral("  ") + (!member.card.isNull() ? member.card.deviceName() : QStringLiteral("unknow"))
                        + (member.mainControl ? QStringLiteral("|M") : QString());
    }
    return rows;
}

QStringList treeRows(const QTreeWidget *tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *group = tree->topLevelItem(i);
        rows << group->text(0) + QLatin1Char('|') + group->text(3)
                    + (group->icon(3).isNull() ? QString() : QStringLiteral("|!"));
        for (int k = 0; k < group->childCount(); ++k) {
            const QTreeWidgetItem *member = group->child(k);
            rows << QStringLiteral("  %1|%2|%3%4")
                        .arg(member->text(0), member->text(1), member->text(2),
                             member->icon(4).isNull() ? QString() : QStringLiteral("|M"));
        }
    }
    return rows;
}

// As the user does it: the first click makes the row current, the second of the pair opens it.
void doubleClick(QTreeWidget *tree, QTreeWidgetItem *row)
{
    const QPoint at = tree->visualItemRect(row).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Runs an action as soon as a modal window blocks the watched widget's window.
class WhenBlocked : public QObject
{
public:
    WhenBlocked(QWidget *watched, std::function<void()> action)
        : m_watched(watched)
        , m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }
    ~WhenBlocked() override { m_watched->removeEventFilter(this); }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == m_watched && event->type() == QEvent::WindowBlocked)
            m_action();
        return false;
    }

private:
    QWidget *m_watched;
    std::function<void()> m_action;
};

// The paging a slider repeats by itself (while a press on its groove is held).
QAbstractSlider::SliderAction repeatActionOf(const QAbstractSlider *slider)
{
    struct Peek : QAbstractSlider
    {
        static auto getter() { return &Peek::repeatAction; }
    };
    return (slider->*Peek::getter())();
}

QString python()
{
    return QStringLiteral(TEST_PYTHON3);
}

// The simulated bus device of card n on a free loopback address, where naming the card's IP points
// the control adapter.
std::unique_ptr<SimBusDevice> busDevice(int index)
{
    auto device = std::make_unique<SimBusDevice>(TestWall::uuidOf(index));
    if (!device->start(QStringLiteral("random")))
        return nullptr;
    SimWall::instance().write([&](SimWallModel &model) { model.card(TestWall::uuidOf(index))->busAddress = device->address(); });
    return device;
}

// The setting requests a bus device received ("::IBacklightService::setBacklight"), in order.
QStringList settingRequests(const SimBusDevice &device)
{
    QStringList names;
    for (const SimBusLogEntry &entry : const_cast<SimBusDevice &>(device).log().entries()) {
        if (entry.name.startsWith(QLatin1String("::")) && entry.name.section(QStringLiteral("::"), 2).startsWith(QLatin1String("set")))
            names.append(entry.name);
    }
    return names;
}

} // namespace

using Setup = std::function<void()>;
Q_DECLARE_METATYPE(Setup)

class tst_Groups : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void byteFormsAgainstPython();
    void tableAndInfoForms_data();
    void tableAndInfoForms();
    void scan_data();
    void scan();
    void writeAndDeleteOrder();

    void addGroupRows();
    void masterMark_data();
    void masterMark();
    void masterIsTheCardMarked_data();
    void masterIsTheCardMarked();
    void inlineRule_data();
    void inlineRule();
    void keyboardSelectionRunsTheRule();
    void checkBoxClickSelectsTheRow();
    void addModeRefusesAMainControl();
    void editKeepsTheId();

    void treeAndCurrentGroup();
    void iconsLoad();
    void picturePasses_data();
    void picturePasses();
    void colourShownPickedAgain_data();
    void colourShownPickedAgain();
    void busMemberShowsWhatItWasSent_data();
    void busMemberShowsWhatItWasSent();
    void warningsAnswerNo();
    void deleteAndMultipleDelete();
    void renameLivesInTheNameMap();
    void busMemberThroughTheAdapter();
    void busCardInUseIsNamedAgain();
    void silentBusMember_data();
    void silentBusMember();
    void stepsSettleForTheirGroup_data();
    void stepsSettleForTheirGroup();
    void stepsBackToNoValueSendNothing();
    void deletionNotTakenIsTold();
    void recordNotTakenIsTold_data();
    void recordNotTakenIsTold();
    void shellUsesTheDialog();

private:
    GroupSetting *dialog();
    QTreeWidgetItem *groupRow(const QString &name);
};

void tst_Groups::init()
{
    QVERIFY(TestWall::load(groupWall()));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    SimWall::instance().callLog().clear();
}

GroupSetting *tst_Groups::dialog()
{
    GroupSetting *setting = GroupSetting::instance();
    setting->setGroupNameMap({});
    setting->refreshGroupList();
    setting->show();
    if (!QTest::qWaitForWindowExposed(setting))
        qWarning("the group-control dialog is not shown");
    return setting;
}

QTreeWidgetItem *tst_Groups::groupRow(const QString &name)
{
    auto *tree = GroupSetting::instance()->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(0) == name)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

// Records --------------------------------------------------------------------------------------------

void tst_Groups::byteFormsAgainstPython()
{
    const QUuid example(QStringLiteral("{12345678-9abc-def0-1122-334455667788}"));
    QCOMPARE(GroupRecords::memberEntry(example).toHex(' '),
             QByteArray("c1 78 56 34 12 bc 9a f0 de 11 22 33 44 55 66 77 88"));
    QCOMPARE(GroupRecords::deviceKey(example), QStringLiteral("3054198963961257072"));
    QCOMPARE(GroupRecords::deviceKeyOfEntry(GroupRecords::memberEntry(example)), GroupRecords::deviceKey(example));
    const QByteArray id = GroupRecords::newGroupId();
    QCOMPARE(id.size(), 17);
    QCOMPARE(id.at(0), char(0xC2));
    QCOMPARE(GroupRecords::groupIdOf(GroupRecords::groupKey(id)), id);
    // Zero bytes anywhere in an id stay in its key, which gives all 17 bytes back.
    for (const QByteArray &zeroed : {groupId('\0'), QByteArray::fromHex("c2ff00e1d2c3b4a5968778695a4b3c2d00")}) {
        QCOMPARE(GroupRecords::groupKey(zeroed).size(), GroupRecords::kIdSize);
        QCOMPARE(GroupRecords::groupIdOf(GroupRecords::groupKey(zeroed)), zeroed);
    }

    // A record as the cards received it, read by Python's struct and uuid.
    const QList<int> members = {4, 1, 2};
    QList<QByteArray> entries;
    QStringList uuids;
    for (int index : members) {
        entries << entryOf(index);
        uuids << item(index)->itemUuid().toString(QUuid::WithoutBraces);
    }
    GroupDevices::writeGroup(GroupRecords::groupRecord(id, true, entries), true, CardHandle::of(TestWall::uuidOf(4)));
    const QVector<SimCall> writes = SimWall::instance().callLog().calls(SimOp::ItemWriteGroup);
    QCOMPARE(writes.size(), 5);
    const QByteArray record = writes.first().args.first().toByteArray();
    QCOMPARE(record.size(), 72);
    const QString script = QStringLiteral(
        "import struct, sys, uuid\n"
        "record = bytes.fromhex(sys.argv[1]); ids = sys.argv[2].split(',')\n"
        "gid, inline, n, zero, n2 = struct.unpack_from('<17sBBBB', record)\n"
        "entries = [record[21 + 17 * k: 38 + 17 * k] for k in range(n)]\n"
        "ok = gid[0] == 0xC2 and inline == 1 and n == n2 == len(ids) and zero == 0 and len(record) == 21 + 17 * n\n"
        "ok = ok and entries == [b'\\xc1' + uuid.UUID(u).bytes_le for u in ids]\n"
        "f = uuid.UUID('12345678-9abc-def0-1122-334455667788').fields\n"
        "print(('%d%d%d' % f[0:3]) if ok else 'mismatch')\n");
    QProcess process;
    process.start(python(), {QStringLiteral("-c"), script, QString::fromLatin1(record.toHex()), uuids.join(QLatin1Char(','))});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(QString::fromLatin1(process.readAllStandardOutput()).trimmed(), QStringLiteral("3054198963961257072"));
}

void tst_Groups::tableAndInfoForms_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<int>("ids");
    QTest::addColumn<QByteArray>("lastId");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("members");
    const QByteArray a = groupId('a');
    const QByteArray entry = QByteArray(1, char(0xC1)) + QByteArray(16, 'm');
    QTest::newRow("empty") << QByteArray() << 0 << QByteArray() << QByteArray() << false << 0;
    QTest::newRow("one byte, four-byte info") << QByteArray(1, 3) << 0 << QByteArray() << QByteArray(4, 1) << false << 0;
    QTest::newRow("count 0") << (QByteArray(1, 0) + a) << 0 << QByteArray() << QByteArray::fromHex("0100000000")
                             << true << 0;
    QTest::newRow("count past the bytes") << (QByteArray(1, 2) + a + a.left(5)) << 2
                                          << (a.left(5) + QByteArray(12, '\0'))
                                          << (QByteArray::fromHex("0100020000") + entry + entry.left(3)) << true << 1;
    QTest::newRow("count 0x80") << (QByteArray(1, char(0x81)) + a) << 0x81 << QByteArray(17, '\0')
                                << (QByteArray::fromHex("0100800000") + entry) << true << 0;
    QTest::newRow("count 0xff, two entries") << (QByteArray(1, 1) + a) << 1 << a
                                             << (QByteArray::fromHex("00007f0000") + entry + entry) << true << 2;
}

void tst_Groups::tableAndInfoForms()
{
    QFETCH(QByteArray, table);
    QFETCH(int, ids);
    QFETCH(QByteArray, lastId);
    QFETCH(QByteArray, info);
    QFETCH(bool, readable);
    QFETCH(int, members);
    const QList<QByteArray> parsed = GroupRecords::tableIds(table);
    QCOMPARE(parsed.size(), ids);
    if (ids > 0)
        QCOMPARE(parsed.last(), lastId);
    const GroupRecords::GroupInfo group = GroupRecords::parseInfo(info);
    QCOMPARE(group.readable, readable);
    QCOMPARE(group.members.size(), members);
    for (const QByteArray &member : group.members)
        QCOMPARE(member.size(), 17);
}

// Walls: what the cards hold (set up after detection), the rows the scan shows, its problem lists,
// the info requests it made and the main-control flags of cards 1 to 4 afterwards.
void tst_Groups::scan_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("noMaster");
    QTest::addColumn<QStringList>("multiMaster");
    QTest::addColumn<int>("infoRequests");
    QTest::addColumn<QString>("mainControl");
    const QString ka = keyOf('a');
    const QString kb = keyOf('b');
    const QByteArray stranger = QByteArray(1, char(0xC1)) + QByteArray(16, 's');

    QTest::newRow("no groups") << Setup([] {}) << QStringList() << QStringList() << QStringList() << 0 << "----";
    QTest::newRow("identical tables: one master")
        << Setup([] { store({1, 2, 3, 4, 5}, 'a', true, {entryOf(1), entryOf(2)}); })
        << QStringList{"Group1|Yes", "  Card1|M", "  Card2"} << QStringList() << QStringList() << 1 << "M---";
    QTest::newRow("differing tables, both named Group1")
        << Setup([] {
               store({1}, 'a', false, {entryOf(1)});
               store({2}, 'b', false, {entryOf(2), entryOf(4)});
               store({2}, 'a', false, {entryOf(1)});
           })
        << QStringList{"Group1|No", "  Card1", "Group1|No", "  Card2", "  Card4"} << QStringList() << QStringList()
        << 3 << "----";
    QTest::newRow("inline, no master, members detected")
        << Setup([] { store({1}, 'a', true, {entryOf(2)}); }) << QStringList{"Group1|Yes", "  Card2"}
        << QStringList{ka} << QStringList() << 1 << "----";
    QTest::newRow("inline, three masters")
        << Setup([] { store({2}, 'a', true, {entryOf(1), entryOf(3), entryOf(2), entryOf(4)}); })
        << QStringList{"Group1|Yes|!", "  Card1|M", "  Card3|M", "  Card2", "  Card4|M"} << QStringList()
        << QStringList{ka} << 1 << "M-MM";
    QTest::newRow("inline, no member detected")
        << Setup([=] { store({1}, 'a', true, {stranger}); }) << QStringList{"Group1|Yes|!", "  unknow"}
        << QStringList{ka} << QStringList() << 1 << "----";
    // A flag left from an earlier scan goes; one set by an inline group stays through a plain one.
    QTest::newRow("plain group keeps the flags; empty group not shown")
        << Setup([=] {
               item(2)->setGroupMainControl(true);
               store({1}, 'c', true, {entryOf(4)});
               store({1}, 'b', false, {});
               store({1}, 'a', false, {entryOf(4), entryOf(2), stranger});
           })
        << QStringList{"Group1|Yes", "  Card4|M", "Group3|No", "  Card4|M", "  Card2", "  unknow"} << QStringList()
        << QStringList() << 3 << "---M";
    // Cards 2 and 4 give one text of the ids' first three fields in decimal ("1" "23" "4" and
    // "12" "3" "4"): the member is the card its whole entry names.
    QTest::newRow("two cards of one short key")
        << Setup([] {
               SimWall::instance().write([](SimWallModel &model) {
                   model.card(TestWall::uuidOf(2))->identity.itemUuid = QUuid(1, 23, 4, 1, 1, 1, 1, 1, 1, 1, 1);
                   model.card(TestWall::uuidOf(4))->identity.itemUuid = QUuid(12, 3, 4, 2, 2, 2, 2, 2, 2, 2, 2);
               });
               store({1}, 'a', false, {entryOf(2)});
           })
        << QStringList{"Group1|No", "  Card2"} << QStringList() << QStringList() << 1 << "----";
    QTest::newRow("silent card: its groups come from another")
        << Setup([] {
               store({1}, 'a', true, {entryOf(1)});
               store({2}, 'a', true, {entryOf(1)});
               store({2}, 'b', true, {entryOf(2)});
               setAnswers(1, false);
           })
        << QStringList{"Group1|Yes", "  Card1", "Group2|Yes", "  Card2"} << QStringList{ka, kb} << QStringList() << 2
        << "----";
}

void tst_Groups::scan()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, noMaster);
    QFETCH(QStringList, multiMaster);
    QFETCH(int, infoRequests);
    QFETCH(QString, mainControl);
    setup();
    SimWall::instance().callLog().clear();

    const GroupDevices::ControlList controls = GroupDevices::buildControlList();
    // Every bus card, and the classic cards that answered the master registers.
    QCOMPARE(controls.entries, (QList<QByteArray>{entryOf(1), entryOf(3), entryOf(4)}).mid(item(1)->registerValues().isEmpty() ? 1 : 0));
    QCOMPARE(calls(SimOp::ItemReadRegister), 15);
    QCOMPARE(controls.devices.size(), 5);

    QMap<QString, QString> names;
    const GroupDevices::Scan scan = GroupDevices::scan(controls, names);
    QCOMPARE(describe(scan), rows);
    QCOMPARE(scan.noMaster, noMaster);
    QCOMPARE(scan.multiMaster, multiMaster);
    QCOMPARE(calls(SimOp::ItemRequestGroupInfo), infoRequests);
    QCOMPARE(calls(SimOp::ItemReadGroupTable), 5);
    QString flags;
    for (int index = 1; index <= 4; ++index)
        flags += item(index)->getGroupMainControl() ? QLatin1Char('M') : QLatin1Char('-');
    QCOMPARE(flags, mainControl);
    for (const GroupDevices::Group &group : scan.groups)
        QCOMPARE(names.value(group.key), group.name);
}

void tst_Groups::writeAndDeleteOrder()
{
    item(3)->setGroupMainControl(true);
    item(3)->setInInlineGroup(true);
    const QByteArray id = groupId('w');
    GroupDevices::writeGroup(GroupRecords::groupRecord(id, true, {entryOf(1), entryOf(4)}), true,
                             CardHandle::of(TestWall::uuidOf(1)));
    // Per card: the three registers of a member, then the record; 1 only on the master, and no
    // register of a card outside the group.
    QList<QPair<int, QVariantList>> order;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (call.op == SimOp::ItemWriteRegister)
            order.append({0, {call.args.value(0), call.args.value(1)}});
        else if (call.op == SimOp::ItemWriteGroup)
            order.append({1, {}});
    }
    QCOMPARE(order.size(), 11);
    const QVariantList master{209, 1};
    QCOMPARE(order.at(0).second, master);
    QCOMPARE(order.at(3).first, 1);
    QCOMPARE(order.at(4).first, 1);  // card 2
    QCOMPARE(order.at(5).first, 1);  // card 3
    QCOMPARE(order.at(6).second, (QVariantList{209, 0}));
    const auto registersOf = [](int index) {
        return SimWall::instance().read([index](const SimWallModel &m) { return m.card(TestWall::uuidOf(index))->groupRegisters; });
    };
    QCOMPARE(registersOf(1), (QMap<quint8, quint8>{{209, 1}, {210, 1}, {211, 1}}));

    // A second inline group leaves the first group's master its mark.
    SimWall::instance().callLog().clear();
    GroupDevices::writeGroup(GroupRecords::groupRecord(groupId('v'), true, {entryOf(4), entryOf(2)}), true,
                             CardHandle::of(TestWall::uuidOf(4)));
    QCOMPARE(registersOf(1), (QMap<quint8, quint8>{{209, 1}, {210, 1}, {211, 1}}));
    QCOMPARE(registersOf(4), (QMap<quint8, quint8>{{209, 1}, {210, 1}, {211, 1}}));
    QCOMPARE(calls(SimOp::ItemWriteRegister), 6);
    QCOMPARE(calls(SimOp::ItemWriteGroup), 5);

    // No master names no card, also not a member without an IP text.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(4))->identity.ip.clear(); });
    GroupDevices::writeGroup(GroupRecords::groupRecord(id, true, {entryOf(1), entryOf(4)}), true, CardHandle());
    QCOMPARE(registersOf(4), (QMap<quint8, quint8>{{209, 0}, {210, 0}, {211, 0}}));

    // A plain group touches no register.
    SimWall::instance().callLog().clear();
    GroupDevices::writeGroup(GroupRecords::groupRecord(groupId('p'), false, {}), false, CardHandle::of(TestWall::uuidOf(1)));
    QCOMPARE(calls(SimOp::ItemWriteRegister), 0);
    QCOMPARE(calls(SimOp::ItemWriteGroup), 5);

    SimWall::instance().callLog().clear();
    GroupDevices::deleteGroup(GroupRecords::groupKey(id));
    QCOMPARE(calls(SimOp::ItemDeleteGroup), 5);
    QCOMPARE(calls(SimOp::ItemWriteRegister), 0);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ItemDeleteGroup).first().args.first().toByteArray(), id);
    // The flags may come from another group the card masters: the next scan sets them afresh.
    QVERIFY(item(3)->getGroupMainControl() && item(3)->getInInlineGroup());
    QCOMPARE(SimWall::instance().read([](const SimWallModel &m) { return m.card(TestWall::uuidOf(2))->groups.size(); }), 2);
}

// Add-group dialog ------------------------------------------------------------------------------------

namespace {

void click(QListWidget *list, int row)
{
    QWidget *window = list->window();
    if (!window->isVisible()) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    QListWidgetItem *target = list->item(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(target).center());
}

QStringList marked(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(addGroup::MasterRole).toBool())
            rows << list->item(i)->data(addGroup::NameRole).toString();
    }
    return rows;
}

// The IP of the card that the last inline write made master: the cards are written in order, each
// with its three registers and then its record.
QString masterIp()
{
    int card = 1;
    int master = 0;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (call.op == SimOp::ItemWriteGroup)
            ++card;
        else if (call.op == SimOp::ItemWriteRegister && call.args.value(1).toInt() == 1)
            master = card;
    }
    if (!master)
        return {};
    return item(master)->netInfo().strIP;
}

void setModel(int index, const QString &model)
{
    SimWall::instance().write([&](SimWallModel &wall) { wall.card(TestWall::uuidOf(index))->model = model; });
}

} // namespace

void tst_Groups::addGroupRows()
{
    SimWall::instance().write([](SimWallModel &model) {
        model.card(TestWall::uuidOf(2))->identity.ip.clear();
        model.card(TestWall::uuidOf(4))->identity.deviceName = QStringLiteral("Card4       192.0.2.101");
    });
    addGroup dialog(nullptr);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QCOMPARE(list->count(), 4);  // class 3 is not groupable
    const QString gap(7, QLatin1Char(' '));
    QCOMPARE(list->item(0)->text(), "Card1" + gap + "192.0.2.101" + gap + "Halvar Pro" + gap);
    QCOMPARE(list->item(1)->text(), "Card2" + gap + "--------------" + gap + "Halvar" + gap);
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
    QCOMPARE(dialog.size(), QSize(587, 485));
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"));
    // Nothing selected: nothing to confirm.
    QVERIFY(!confirm->isEnabled());

    // A name with the separator in it: the fields come from the row's roles, not from its text.
    dialog.setAddMode(true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("AddGroup"));
    QCOMPARE(dialog.titleBar()->title(), QStringLiteral("AddGroup"));
    QVERIFY(dialog.titleBar()->findChild<QLabel *>(QStringLiteral("labelTitle"))->isVisibleTo(&dialog));
    click(list, 3);
    QCOMPARE(list->item(3)->checkState(), Qt::Checked);
    QCOMPARE(marked(list), QStringList{QStringLiteral("Card4       192.0.2.101")});
    QVERIFY(list->item(3)->text().endsWith(QStringLiteral("Master")));
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    SimWall::instance().callLog().clear();
    confirm->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(calls(SimOp::ItemWriteGroup), 5);
    QCOMPARE(masterIp(), QStringLiteral("192.0.2.104"));
}

// Clicks in order (row indices of cards 1, 2, 3, 4), models of cards 1 to 4, the rows marked and
// the main IP address an inline confirmation names (none where the models may not be inline: then
// nothing is written).
void tst_Groups::masterMark_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("mainIp");
    const QStringList plain{"X", "Halvar", "Halvar Pro", "X"};
    QTest::newRow("first selected") << QList<int>{0, 3} << plain << QStringList{"Card1"} << "192.0.2.101";
    QTest::newRow("first deselected, the other takes it") << QList<int>{0, 3, 0} << plain << QStringList{"Card4"}
                                                          << "192.0.2.104";
    QTest::newRow("Halvar first, then Halvar Pro") << QList<int>{1, 2} << plain << QStringList{"Card3"} << "192.0.2.103";
    QTest::newRow("two Halvar: no mark") << QList<int>{1, 0} << QStringList{"Halvar", "Halvar", "X", "X"}
                                         << QStringList() << "";
    // The master is the first card selected that may be master, however many plain ones come first.
    QTest::newRow("two Halvar, then Halvar Pro") << QList<int>{0, 1, 2} << QStringList{"Halvar", "Halvar", "Halvar Pro", "X"}
                                                 << QStringList{"Card3"} << "192.0.2.103";
}

void tst_Groups::masterMark()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, models);
    QFETCH(QStringList, marked);
    QFETCH(QString, mainIp);
    for (int i = 0; i < 4; ++i)
        setModel(i + 1, models.at(i));
    addGroup dialog(nullptr);
    dialog.setAddMode(false);
    dialog.setGroupId(keyOf('e'));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    for (int row : clicks)
        click(list, row);
    QCOMPARE(::marked(list), marked);
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(false);
    dialog.slot_btnConfirm();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(calls(SimOp::ItemWriteRegister), 0);
    // Once more inline, to see which card the registers make master.
    addGroup again(nullptr);
    again.setAddMode(false);
    again.setGroupId(keyOf('e'));
    auto *list2 = again.findChild<QListWidget *>(QStringLiteral("listWidget"));
    for (int row : clicks)
        click(list2, row);
    again.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    SimWall::instance().callLog().clear();
    again.slot_btnConfirm();
    QCOMPARE(masterIp(), mainIp);
    QCOMPARE(calls(SimOp::ItemWriteGroup), mainIp.isEmpty() ? 0 : 5);
}

// The card marked in the list is made master, whatever address it and the other members have by
// the time the group is confirmed.
void tst_Groups::masterIsTheCardMarked_data()
{
    QTest::addColumn<QString>("ipOf1");
    QTest::addColumn<QString>("ipOf4");
    QTest::newRow("the master took a new address") << "192.0.2.150" << "192.0.2.104";
    QTest::newRow("another member took the master's address") << "192.0.2.150" << "192.0.2.101";
}

void tst_Groups::masterIsTheCardMarked()
{
    QFETCH(QString, ipOf1);
    QFETCH(QString, ipOf4);
    setModel(4, QStringLiteral("Halvar Pro"));
    addGroup dialog(nullptr);
    dialog.setAddMode(true);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    click(list, 0);
    click(list, 3);
    QCOMPARE(::marked(list), QStringList{QStringLiteral("Card1")});
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    SimWall::instance().write([&](SimWallModel &model) {
        model.card(TestWall::uuidOf(1))->identity.ip = ipOf1;
        model.card(TestWall::uuidOf(4))->identity.ip = ipOf4;
    });
    dialog.slot_btnConfirm();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const auto registersOf = [](int index) {
        return SimWall::instance().read([index](const SimWallModel &m) { return m.card(TestWall::uuidOf(index))->groupRegisters; });
    };
    QCOMPARE(registersOf(1), (QMap<quint8, quint8>{{209, 1}, {210, 1}, {211, 1}}));
    QCOMPARE(registersOf(4), (QMap<quint8, quint8>{{209, 0}, {210, 0}, {211, 0}}));
}

void tst_Groups::inlineRule_data()
{
    QTest::addColumn<QStringList>("models");  // of the selected rows, in selection order
    QTest::addColumn<bool>("allowed");
    QTest::newRow("Halvar Pro then Halvar") << QStringList{"Halvar Pro", "Halvar"} << true;
    QTest::newRow("Halvar then Halvar Pro") << QStringList{"Halvar", "Halvar Pro"} << true;
    QTest::newRow("Halvar, Halvar Pro, then X") << QStringList{"Halvar", "Halvar Pro", "X"} << false;
    QTest::newRow("Halvar alone") << QStringList{"Halvar"} << false;
    QTest::newRow("X alone") << QStringList{"X"} << true;
    QTest::newRow("X then Y") << QStringList{"X", "Y"} << false;
    QTest::newRow("X then X") << QStringList{"X", "X"} << true;
    QTest::newRow("Halvar Pro then X") << QStringList{"Halvar Pro", "X"} << false;
}

void tst_Groups::inlineRule()
{
    QFETCH(QStringList, models);
    QFETCH(bool, allowed);
    for (int i = 0; i < models.size(); ++i)
        setModel(i + 1, models.at(i));
    addGroup dialog(nullptr);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    auto *inlineBox = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"));
    auto *tip = dialog.findChild<QLabel *>(QStringLiteral("tip"));
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"));
    for (int i = 0; i < models.size(); ++i)
        click(list, i);
    QCOMPARE(dialog.canBeInline(), allowed);
    QVERIFY(confirm->isEnabled());
    inlineBox->setChecked(true);
    QCOMPARE(confirm->isEnabled(), allowed);
    QCOMPARE(tip->isVisibleTo(&dialog), !allowed);
    QCOMPARE(tip->text(), QStringLiteral("The combination cannot be set to an inline group"));
    // A plain group is never refused.
    inlineBox->setChecked(false);
    QVERIFY(confirm->isEnabled());
    QVERIFY(!tip->isVisibleTo(&dialog));
}

void tst_Groups::keyboardSelectionRunsTheRule()
{
    // Cards 1 to 4: Halvar Pro, Halvar, Halvar Pro, X.
    addGroup dialog(nullptr);
    dialog.setAddMode(true);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    auto *tip = dialog.findChild<QLabel *>(QStringLiteral("tip"));
    auto *confirm = dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"));
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    click(list, 0);
    QVERIFY(confirm->isEnabled());
    const auto checked = [list] {
        QList<int> rows;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->checkState() == Qt::Checked)
                rows << row;
        }
        return rows;
    };

    // Ctrl+A brings a third model in: refused, with every row showing its choice.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(list->selectedItems().size(), 4);
    QCOMPARE(checked(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(marked(list), QStringList{"Card1"});
    QVERIFY(tip->isVisibleTo(&dialog));
    QVERIFY(!confirm->isEnabled());
    // Confirming anyway writes nothing.
    dialog.slot_btnConfirm();
    QCOMPARE(calls(SimOp::ItemWriteGroup), 0);
    QVERIFY(dialog.isVisible());

    // Space takes the third model out again: Halvar Pro with Halvar may be inline.
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(checked(), (QList<int>{0, 1, 2}));
    QVERIFY(!tip->isVisibleTo(&dialog));
    QVERIFY(confirm->isEnabled());
    confirm->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QVector<SimCall> writes = SimWall::instance().callLog().calls(SimOp::ItemWriteGroup);
    QCOMPARE(writes.size(), 5);
    QCOMPARE(writes.first().args.first().toByteArray().mid(17),
             QByteArray::fromHex("01030003") + entryOf(1) + entryOf(2) + entryOf(3));
}

void tst_Groups::checkBoxClickSelectsTheRow()
{
    addGroup dialog(nullptr);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Where the row's check box is drawn.
    const auto checkBoxOf = [list](int row) {
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.rect = list->visualItemRect(list->item(row));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = list->item(row)->text();
        option.checkState = list->item(row)->checkState();
        return list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list).center();
    };
    QVERIFY(list->visualItemRect(list->item(3)).contains(checkBoxOf(3)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxOf(3));
    QVERIFY(list->item(3)->isSelected());
    QCOMPARE(list->item(3)->checkState(), Qt::Checked);
    QCOMPARE(marked(list), QStringList{"Card4"});
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->isEnabled());
    // A second click takes it out, as a second click on its text does.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, checkBoxOf(3));
    QVERIFY(!list->item(3)->isSelected());
    QCOMPARE(list->item(3)->checkState(), Qt::Unchecked);
    QVERIFY(marked(list).isEmpty());
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("btnConfirm"))->isEnabled());
}

void tst_Groups::addModeRefusesAMainControl()
{
    // Two cards of one model, which may form an inline group.
    setModel(1, QStringLiteral("X"));
    item(1)->setGroupMainControl(true);
    item(1)->setInInlineGroup(true);
    addGroup dialog(nullptr);
    dialog.setAddMode(true);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    click(list, 3);
    click(list, 0);
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    MessageBoxAnswerer answers({QMessageBox::No});
    dialog.slot_btnConfirm();
    QCOMPARE(answers.seen, QStringList{"hint|Cannot add a main control equipment in some group!"});
    QCOMPARE(calls(SimOp::ItemWriteGroup), 0);
    QCOMPARE(list->selectedItems().size(), 2);
    // Plain, the same card may join.
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(false);
    dialog.slot_btnConfirm();
    QCOMPARE(calls(SimOp::ItemWriteGroup), 5);

    // A card that no longer masters any group (its group was edited into a plain one without it)
    // may be master of a new one: the refresh shows it in no group, and it is no main control.
    SimWall::instance().write([](SimWallModel &model) {
        for (SimSenderCard &card : model.senderCards)
            card.groups.clear();
    });
    store({1}, 'a', true, {entryOf(1), entryOf(4)});
    GroupSetting::instance()->refreshGroupList();
    QVERIFY(item(1)->getGroupMainControl());
    store({1}, 'a', false, {entryOf(4)});
    GroupSetting::instance()->refreshGroupList();
    addGroup again(nullptr);
    again.setAddMode(true);
    auto *rows = again.findChild<QListWidget *>(QStringLiteral("listWidget"));
    click(rows, 3);
    click(rows, 0);
    again.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    SimWall::instance().callLog().clear();
    answers.seen.clear();
    again.slot_btnConfirm();
    QCOMPARE(answers.seen, QStringList());
    QCOMPARE(calls(SimOp::ItemWriteGroup), 5);
}

void tst_Groups::editKeepsTheId()
{
    item(1)->setGroupMainControl(true);
    item(1)->setInInlineGroup(true);
    {
        addGroup dialog(nullptr);
        dialog.setAddMode(false);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("SetGroupInfo"));
        QCOMPARE(dialog.titleBar()->title(), QStringLiteral("SetGroupInfo"));
        click(dialog.findChild<QListWidget *>(QStringLiteral("listWidget")), 0);
        dialog.slot_btnConfirm();  // no group key
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(calls(SimOp::ItemWriteGroup), 0);
    }
    addGroup dialog(nullptr);
    dialog.setAddMode(false);
    dialog.setGroupId(keyOf('k'));
    click(dialog.findChild<QListWidget *>(QStringLiteral("listWidget")), 0);
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
    MessageBoxAnswerer answers({QMessageBox::No});
    dialog.slot_btnConfirm();
    QVERIFY(answers.seen.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ItemWriteGroup).first().args.first().toByteArray().left(17),
             groupId('k'));
}

// Group-control dialog -------------------------------------------------------------------------------

// Every icon the dialog names is drawn: its tool bar's and menus' actions, and the tree's marks of a
// master and of a group with a problem.
void tst_Groups::iconsLoad()
{
    store({1}, 'a', true, {entryOf(1), entryOf(2)});
    store({1}, 'c', true, {QByteArray(1, char(0xC1)) + QByteArray(16, 's')});
    GroupSetting *setting = dialog();
    QStringList blank;
    for (const QAction *action : setting->findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (action->icon().pixmap(16).isNull())
            blank << action->text();
    }
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    const QTreeWidgetItem *master = groupRow(QStringLiteral("Group1"))->child(0);
    for (int column = 4; column < 7; ++column) {
        if (master->icon(column).pixmap(16).isNull())
            blank << QStringLiteral("master column %1").arg(column);
    }
    bool problemMarked = false;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        problemMarked = problemMarked || !tree->topLevelItem(i)->icon(3).pixmap(16).isNull();
    if (!problemMarked)
        blank << QStringLiteral("problem mark");
    QVERIFY2(blank.isEmpty(), qPrintable(blank.join(QStringLiteral(", "))));
}

void tst_Groups::treeAndCurrentGroup()
{
    store({1}, 'a', true, {entryOf(1), entryOf(2)});
    store({1}, 'b', false, {entryOf(4)});
    GroupSetting *setting = dialog();
    QCOMPARE(setting, GroupSetting::instance());
    QCOMPARE(setting->size(), QSize(846, 507));
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("IP adress"));
    QCOMPARE(treeRows(tree), (QStringList{"Group1|Yes", "  Card1|192.0.2.101|Onlie|M", "  Card2|192.0.2.102|Onlie",
                                          "Group2|No", "  Card4|192.0.2.104|Onlie"}));
    QVERIFY(setting->currentGroup().isEmpty());

    // The colour goes to the group of the row chosen, as brightness does: a group opened before by
    // a double click does not keep it.
    const auto temperatures = [] {
        QList<int> codes;
        for (int index : {1, 2, 4})
            codes << SimWall::instance().read([index](const SimWallModel &m) { return int(m.card(TestWall::uuidOf(index))->colourTemperature); });
        return codes;
    };
    auto *combo = setting->findChild<QComboBox *>(QStringLiteral("comboBox"));
    doubleClick(tree, groupRow(QStringLiteral("Group1")));
    tree->setCurrentItem(groupRow(QStringLiteral("Group2")));
    pick(combo, 1);
    QCOMPARE(temperatures(), (QList<int>{1, 1, 2}));
    doubleClick(tree, groupRow(QStringLiteral("Group2")));
    QCOMPARE(setting->currentGroup(), keyOf('b'));
    pick(combo, 3);
    QCOMPARE(calls(SimOp::ItemSetColourTemperature), 2);
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ItemSetColourTemperature).last().args.first().toInt(), 4);
    QVERIFY(setting->findChild<QWidget *>(QStringLiteral("splitter_4"))->isVisibleTo(setting));
    pick(combo, 0);
    QVERIFY(!setting->findChild<QWidget *>(QStringLiteral("splitter_4"))->isVisibleTo(setting));

    // After a refresh the current group is the last one marked with a problem.
    store({1}, 'c', true, {QByteArray(1, char(0xC1)) + QByteArray(16, 's')});
    store({1}, 'd', true, {entryOf(1), entryOf(3)});
    setting->refreshGroupList();
    QCOMPARE(treeRows(tree).filter(QStringLiteral("|!")), (QStringList{"Group3|Yes|!", "Group4|Yes|!"}));
    QCOMPARE(setting->currentGroup(), keyOf('d'));
    // With no group chosen in the rebuilt tree, a colour reaches no group.
    pick(combo, 1);
    QCOMPARE(calls(SimOp::ItemSetColourTemperature), 3);
}

// The colour the box shows can be sent again: picked from the list (opened, the entry made current,
// Enter), it goes once to the group chosen, for a member changed since or one that missed it; showing
// the box for another group sends nothing.
void tst_Groups::colourShownPickedAgain_data()
{
    QTest::addColumn<bool>("silentFirst"); // the member misses the first pick; else it is changed on the wall
    QTest::newRow("the member changed on its own page since") << false;
    QTest::newRow("a silent member answers again") << true;
}

void tst_Groups::colourShownPickedAgain()
{
    QFETCH(bool, silentFirst);
    store({1}, 'a', false, {entryOf(4)});
    store({1}, 'b', false, {entryOf(1)});
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    auto *combo = setting->findChild<QComboBox *>(QStringLiteral("comboBox"));
    const auto colourOf4 = [] {
        return SimWall::instance().read([](const SimWallModel &m) { return int(m.card(TestWall::uuidOf(4))->colourTemperature); });
    };
    const auto pickFromList = [combo](int index) {
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        list->setCurrentIndex(list->model()->index(index, combo->modelColumn()));
        QTest::keyClick(list, Qt::Key_Enter);
        QTRY_VERIFY(!list->isVisible());
    };
    tree->setCurrentItem(groupRow(QStringLiteral("Group1")));
    MessageBoxAnswerer answers;
    if (silentFirst)
        setAnswers(4, false);
    pickFromList(2);
    if (silentFirst) {
        QTRY_COMPARE(answers.seen, QStringList{QStringLiteral("tip|These cards did not take the setting: Card4 (192.0.2.104)")});
        setAnswers(4, true);
    } else {
        QCOMPARE(colourOf4(), 3);
        SimWall::instance().write([](SimWallModel &m) { m.card(TestWall::uuidOf(4))->colourTemperature = 1; });
    }
    QCOMPARE(combo->currentIndex(), 2);
    const int sent = calls(SimOp::ItemSetColourTemperature);
    pickFromList(2);
    QCOMPARE(colourOf4(), 3);
    QCOMPARE(calls(SimOp::ItemSetColourTemperature), sent + 1);
    tree->setCurrentItem(groupRow(QStringLiteral("Group2")));
    tree->setCurrentItem(groupRow(QStringLiteral("Group1")));
    QCOMPARE(calls(SimOp::ItemSetColourTemperature), sent + 1);
}

// What a change reaches over a group: the group's members (card indices), the control, the cards
// whose setting took the value, in card order, bus card 3 among them when its value reads back as
// the library reads it, and the cards the dialog names as not reached. Every member of a plain
// group is reached; in an inline group brightness, contrast and colour go to the cards that may be
// master (card 2 may not), which drive the others. The value chosen reaches the group whatever the
// control showed before: the first value at opening, and the value another group ("earlier", made
// first) was given just before.
void tst_Groups::picturePasses_data()
{
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<bool>("inlineGroup");
    QTest::addColumn<QList<int>>("earlier");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("reached");
    QTest::addColumn<QStringList>("missed");
    const QList<int> none;
    QTest::newRow("brightness 0 at opening") << QList<int>{1, 4} << false << none << "brightness" << 0
                                             << QStringList{"1", "4"} << QStringList();
    QTest::newRow("contrast 0 at opening") << QList<int>{1, 4} << false << none << "contrast" << 0
                                           << QStringList{"1", "4"} << QStringList();
    QTest::newRow("brightness: every member of a plain group") << QList<int>{2, 1, 4} << false << none << "brightness"
                                                               << 37 << QStringList{"1", "2", "4"} << QStringList();
    QTest::newRow("brightness: the master of an inline group") << QList<int>{1, 2} << true << none << "brightness" << 37
                                                               << QStringList{"1"} << QStringList();
    QTest::newRow("brightness: a classic master first, then a bus member")
        << QList<int>{1, 3} << false << none << "brightness" << 37 << QStringList{"1", "3"} << QStringList();
    QTest::newRow("contrast: a bus member first, then classic cards")
        << QList<int>{3, 4, 1} << false << none << "contrast" << 37 << QStringList{"1", "3", "4"} << QStringList();
    QTest::newRow("brightness 40 after another group got 40") << QList<int>{4} << false << QList<int>{1} << "brightness"
                                                              << 40 << QStringList{"1", "4"} << QStringList();
    QTest::newRow("contrast 40 after another group got 40") << QList<int>{4} << false << QList<int>{1} << "contrast" << 40
                                                            << QStringList{"1", "4"} << QStringList();
    QTest::newRow("cool after another group was made cool") << QList<int>{4} << false << QList<int>{1} << "colour"
                                                            << 40 << QStringList{"1", "4"} << QStringList();
    // A number typed into the box goes to the group once, when the entry is finished, and again
    // when Enter confirms it once more.
    QTest::newRow("brightness typed") << QList<int>{1, 4} << false << none << "brightness typed" << 39
                                      << QStringList{"1", "4"} << QStringList();
    QTest::newRow("contrast typed") << QList<int>{1, 4} << false << none << "contrast typed" << 39 << QStringList{"1", "4"}
                                    << QStringList();
    QTest::newRow("colour: a member that may not be master") << QList<int>{2} << false << none << "colour" << 37
                                                             << QStringList{"2"} << QStringList();
    QTest::newRow("red gain reaches every member") << QList<int>{2, 1, 4} << false << none << "red" << 37
                                                   << QStringList{"1", "2", "4"} << QStringList();
    QTest::newRow("blue gain, a bus member among them") << QList<int>{1, 3, 2} << false << none << "blue" << 37
                                                         << QStringList{"1", "2", "3"} << QStringList();
    QTest::newRow("red 40 after another group got 40") << QList<int>{4} << false << QList<int>{1} << "red" << 40
                                                       << QStringList{"1", "4"} << QStringList();
}

void tst_Groups::picturePasses()
{
    QFETCH(QList<int>, members);
    QFETCH(bool, inlineGroup);
    QFETCH(QList<int>, earlier);
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QStringList, reached);
    QFETCH(QStringList, missed);
    const std::unique_ptr<SimBusDevice> device = busDevice(3);
    QVERIFY(device);
    const auto entries = [](const QList<int> &cards) {
        QList<QByteArray> made;
        for (int index : cards)
            made << entryOf(index);
        return made;
    };
    store({1}, 'a', inlineGroup, entries(earlier.isEmpty() ? members : earlier));
    if (!earlier.isEmpty())
        store({1}, 'b', false, entries(members));
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    SimWall::instance().callLog().clear();

    using Field = std::function<int(const SimSenderCard &)>;
    Field field;
    const QString boxName = control.startsWith(QLatin1String("brightness")) ? QStringLiteral("spinBoxBrightness")
                            : control.startsWith(QLatin1String("contrast")) ? QStringLiteral("spinBoxContrast")
                            : control == QLatin1String("red")               ? QStringLiteral("spinBoxColorR_2")
                                                                            : QStringLiteral("spinBoxColorB_2");
    if (control.startsWith(QLatin1String("brightness")))
        field = [](const SimSenderCard &card) { return card.brightness; };
    else if (control.startsWith(QLatin1String("contrast")))
        field = [](const SimSenderCard &card) { return card.contrast; };
    else if (control == QLatin1String("colour"))
        field = [value](const SimSenderCard &card) { return card.colourTemperature == 3 ? value : 0; };
    else if (control == QLatin1String("red"))
        field = [](const SimSenderCard &card) { return card.gainRed; };
    else
        field = [](const SimSenderCard &card) { return card.gainBlue; };
    const auto choose = [&] {
        if (control == QLatin1String("colour")) {
            pick(setting->findChild<QComboBox *>(QStringLiteral("comboBox")), 2);
        } else if (control.endsWith(QLatin1String(" typed"))) {
            auto *box = setting->findChild<QSpinBox *>(boxName);
            box->selectAll();
            QTest::keyClicks(box, QString::number(value));
            QTest::keyClick(box, Qt::Key_Enter);
        } else {
            setting->findChild<QSpinBox *>(boxName)->setValue(value);
        }
    };

    MessageBoxAnswerer answers;
    if (!earlier.isEmpty()) {
        doubleClick(tree, groupRow(QStringLiteral("Group1")));
        choose();
    }
    doubleClick(tree, groupRow(earlier.isEmpty() ? QStringLiteral("Group1") : QStringLiteral("Group2")));
    choose();
    QStringList seen;
    for (int index = 1; index <= 5; ++index) {
        if (SimWall::instance().read([&](const SimWallModel &m) { return field(*m.card(TestWall::uuidOf(index))); }) == value)
            seen << QString::number(index);
    }
    QCOMPARE(seen, reached);
    QCOMPARE(answers.seen, missed);
    // No member was sent a value the user did not choose.
    for (SimOp op : {SimOp::ItemSetBrightness, SimOp::ItemSetContrast}) {
        for (const SimCall &call : SimWall::instance().callLog().calls(op))
            QCOMPARE(call.args.value(0).toInt(), value);
    }
    if (control.endsWith(QLatin1String(" typed"))) {
        const SimOp op = control.startsWith(QLatin1String("brightness")) ? SimOp::ItemSetBrightness : SimOp::ItemSetContrast;
        SimWall::instance().callLog().clear();
        QTest::keyClick(setting->findChild<QSpinBox *>(boxName), Qt::Key_Enter);
        QCOMPARE(calls(op), reached.size());
    }
}

// A group of classic card 1 and bus card 3 (with its device), in either order: what the group is
// sent, each member shows on the screen page once it is the card in use.
void tst_Groups::busMemberShowsWhatItWasSent_data()
{
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    int value = 41;
    for (const QList<int> &members : {QList<int>{1, 3}, QList<int>{3, 1}}) {
        for (const char *control : {"brightness", "contrast", "colour", "red"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 first").arg(QLatin1String(control), members.first() == 1 ? "classic" : "bus")))
                << members << QString::fromLatin1(control) << value++;
    }
}

void tst_Groups::busMemberShowsWhatItWasSent()
{
    QFETCH(QList<int>, members);
    QFETCH(QString, control);
    QFETCH(int, value);
    const std::unique_ptr<SimBusDevice> device = busDevice(3);
    QVERIFY(device);
    // The gains show on the page with the user colour temperature.
    SimWall::instance().write([](SimWallModel &model) {
        for (int index : {1, 3})
            model.card(TestWall::uuidOf(index))->colourTemperature = 4;
    });
    // The page, which starts the card in use at brightness 54, before the group's send.
    MCScreen page;
    page.setWaitFunction([](int) { QCoreApplication::processEvents(); });
    PageNavigator navigator;
    QVERIFY(navigator.addPage("PageMCScreen", &page, false));
    NavigatorReplies replies(&navigator);
    DataDriver driver(&replies);
    driver.init();

    store({1}, 'a', false, {entryOf(members.at(0)), entryOf(members.at(1))});
    GroupSetting *setting = dialog();
    doubleClick(setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget")), groupRow(QStringLiteral("Group1")));
    MessageBoxAnswerer answers;
    if (control == QLatin1String("colour")) {
        auto *choice = setting->findChild<QComboBox *>(QStringLiteral("comboBox"));
        {
            const QSignalBlocker quiet(choice);
            choice->setCurrentIndex(0);
        }
        pick(choice, 2);
    } else if (control == QLatin1String("red")) {
        setting->findChild<QSpinBox *>(QStringLiteral("spinBoxColorR_2"))->setValue(value);
    } else {
        setting->findChild<QSpinBox *>(control == QLatin1String("brightness") ? QStringLiteral("spinBoxBrightness")
                                                                               : QStringLiteral("spinBoxContrast"))
            ->setValue(value);
    }
    QCOMPARE(answers.seen, QStringList());

    const auto shown = [&]() -> int {
        if (control == QLatin1String("brightness"))
            return page.findChild<QSpinBox *>(QStringLiteral("spinBoxBrightness"))->value();
        if (control == QLatin1String("contrast"))
            return page.findChild<QSlider *>(QStringLiteral("hSliderContrast"))->value();
        if (control == QLatin1String("colour"))
            return page.findChild<QRadioButton *>(QStringLiteral("radioBtnCool"))->isChecked() ? value : 0;
        return page.findChild<QSpinBox *>(QStringLiteral("spinBoxColorR"))->value();
    };
    for (int index : members) {
        const QUuid card = TestWall::uuidOf(index);
        QVERIFY(TestWall::use(card));
        page.slot_ConnectItem(card);
        QTRY_COMPARE(shown(), value);
    }
}

void tst_Groups::warningsAnswerNo()
{
    store({1}, 'a', true, {entryOf(2)});                   // inline, no master
    store({1}, 'b', true, {entryOf(1), entryOf(4)});       // inline, two masters
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    auto *brightness = setting->findChild<QSpinBox *>(QStringLiteral("spinBoxBrightness"));
    auto *contrast = setting->findChild<QSpinBox *>(QStringLiteral("spinBoxContrast"));
    // The boxes show what they sent to the group chosen: nothing yet.
    const int lastBrightness = brightness->value();
    const int lastContrast = contrast->value();
    {
        MessageBoxAnswerer answers({QMessageBox::No, QMessageBox::No});
        tree->setCurrentItem(groupRow(QStringLiteral("Group1")));
        brightness->setValue(brightness->value() + 5);
        tree->setCurrentItem(groupRow(QStringLiteral("Group2")));
        contrast->setValue(contrast->value() + 5);
        QCOMPARE(answers.seen,
                 (QStringList{"tip|For inline groups where the master is not online, it is recommended to delete the "
                              "rebuild or view the master status",
                              "tip|Inline groups with multiple masters are recommended to be deleted"}));
    }
    // Nothing sent, and each box shows its last accepted value again.
    QCOMPARE(calls(SimOp::ItemSetBrightness) + calls(SimOp::ItemSetContrast), 0);
    QCOMPARE(brightness->value(), lastBrightness);
    QCOMPARE(contrast->value(), lastContrast);

    // A colour temperature would reach no card of the group without master: the same question, and
    // the box shows the last colour sent again.
    auto *temperature = setting->findChild<QComboBox *>(QStringLiteral("comboBox"));
    const int lastTemperature = temperature->currentIndex();
    {
        MessageBoxAnswerer answers({QMessageBox::No});
        tree->setCurrentItem(groupRow(QStringLiteral("Group1")));
        pick(temperature, (lastTemperature + 1) % 3);
        QCOMPARE(answers.seen, QStringList{"tip|For inline groups where the master is not online, it is recommended to "
                                           "delete the rebuild or view the master status"});
    }
    QCOMPARE(calls(SimOp::ItemSetColourTemperature), 0);
    QCOMPARE(temperature->currentIndex(), lastTemperature);

    // Yes on the group with two masters deletes it everywhere.
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        tree->setCurrentItem(groupRow(QStringLiteral("Group2")));
        contrast->setValue(lastContrast + 20);
        QCOMPARE(answers.seen.size(), 1);
    }
    QCOMPARE(calls(SimOp::ItemDeleteGroup), 5);
    QCOMPARE(calls(SimOp::ItemSetContrast), 0);
    QCOMPARE(contrast->value(), lastContrast);
    QCOMPARE(treeRows(tree).filter(QStringLiteral("Group")).size(), 1);

    // Yes on the group without a master deletes it everywhere, and the tree says so also when the
    // add-group dialog that follows is cancelled. The masters of other groups stay masters: that
    // dialog still refuses card 1, which masters another inline group, in a new inline group.
    store({1}, 'c', true, {entryOf(1), entryOf(2)});
    setting->refreshGroupList();
    QVERIFY(item(1)->getGroupMainControl());
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        QTimer addAndCancel;
        connect(&addAndCancel, &QTimer::timeout, [] {
            auto *add = qobject_cast<addGroup *>(QApplication::activeModalWidget());
            if (!add)
                return;
            auto *list = add->findChild<QListWidget *>(QStringLiteral("listWidget"));
            click(list, 2);
            click(list, 0);
            add->findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(true);
            add->slot_btnConfirm();
            add->reject();
        });
        addAndCancel.start(0);
        tree->setCurrentItem(groupRow(QStringLiteral("Group1")));
        brightness->setValue(lastBrightness + 20);
        QCOMPARE(answers.seen, (QStringList{"tip|For inline groups where the master is not online, it is recommended to "
                                            "delete the rebuild or view the master status",
                                            "hint|Cannot add a main control equipment in some group!"}));
    }
    QCOMPARE(calls(SimOp::ItemDeleteGroup), 10);
    QCOMPARE(calls(SimOp::ItemWriteGroup), 0);
    QCOMPARE(brightness->value(), lastBrightness);
    QCOMPARE(treeRows(tree), (QStringList{"Group2|Yes", "  Card1|192.0.2.101|Onlie|M", "  Card2|192.0.2.102|Onlie"}));
}

void tst_Groups::deleteAndMultipleDelete()
{
    store({1}, 'a', false, {entryOf(1)});
    store({1}, '\0', false, {entryOf(2)});  // B's id is zero bytes after its tag
    store({1}, 'c', false, {entryOf(4)});
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    QMap<QString, QString> names = setting->groupNameMap();
    names.insert(keyOf('a'), QStringLiteral("A"));
    names.insert(keyOf('\0'), QStringLiteral("B"));
    names.insert(keyOf('c'), QStringLiteral("C"));
    setting->setGroupNameMap(names);
    setting->refreshGroupList();
    {
        MessageBoxAnswerer answers({QMessageBox::No, QMessageBox::No});
        groupRow(QStringLiteral("A"))->setSelected(true);
        groupRow(QStringLiteral("B"))->setSelected(true);
        groupRow(QStringLiteral("A"))->child(0)->setSelected(true);  // member rows do not count
        setting->slot_multDelGroup();
        tree->clearSelection();
        groupRow(QStringLiteral("C"))->setSelected(true);
        setting->slot_multDelGroup();
        QCOMPARE(answers.seen, (QStringList{QStringLiteral("tip|Are you sure to delete groups: A、B？"),
                                            QStringLiteral("tip|Are you sure to delete groups: C？")}));
    }
    QCOMPARE(calls(SimOp::ItemDeleteGroup), 0);
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        tree->clearSelection();
        tree->setCurrentItem(groupRow(QStringLiteral("B")));
        setting->slot_delGroup();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("tip|Are you sure to delete group: B？")});
    }
    QCOMPARE(calls(SimOp::ItemDeleteGroup), 5);
    QCOMPARE(treeRows(tree).filter(QRegularExpression(QStringLiteral("^[A-C]\\|"))), (QStringList{"A|No", "C|No"}));
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        groupRow(QStringLiteral("A"))->setSelected(true);
        groupRow(QStringLiteral("C"))->setSelected(true);
        setting->slot_multDelGroup();
    }
    QCOMPARE(tree->topLevelItemCount(), 0);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &m) { return m.card(TestWall::uuidOf(1))->groups.size(); }), 0);
}

void tst_Groups::renameLivesInTheNameMap()
{
    store({1}, 'a', false, {entryOf(1)});
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    tree->setCurrentItem(groupRow(QStringLiteral("Group1")));
    setting->slot_reNameGroup();
    QVERIFY(groupRow(QStringLiteral("Group1"))->flags() & Qt::ItemIsEditable);
    auto *editor = tree->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Lobby"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(groupRow(QStringLiteral("Lobby")));
    QVERIFY(!(groupRow(QStringLiteral("Lobby"))->flags() & Qt::ItemIsEditable));
    QCOMPARE(setting->groupNameMap().value(keyOf('a')), QStringLiteral("Lobby"));

    // Closing hands the names to the main window; the next opening gives them back.
    const QMap<QString, QString> kept = setting->groupNameMap();
    setting->setGroupNameMap({});
    setting->setGroupNameMap(kept);
    setting->refreshGroupList();
    QVERIFY(groupRow(QStringLiteral("Lobby")));
    // The cards never hear of the name: without the map it is Group1 again.
    setting->setGroupNameMap({});
    setting->refreshGroupList();
    QVERIFY(groupRow(QStringLiteral("Group1")));
}

// A bus member's device: zbus_peer.py on a loopback address, named by the member's IP.
void tst_Groups::busMemberThroughTheAdapter()
{
    ZbusPeer peer(QStringLiteral("client-peer"));
    QString failure;
    if (!peer::available())
        QSKIP("python3-msgpack is not installed");
    QVERIFY2(peer.start(&failure), qPrintable(failure));
    QJsonObject bus = card(3, 16, QStringLiteral("Halvar Pro"), false);
    bus.insert(QStringLiteral("busAddress"), QString::fromStdString(peer.address()));
    QVERIFY(TestWall::load(TestWall::wall({card(1, 2, QStringLiteral("Halvar Pro"), true), bus})));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    store({1, 3}, 'a', false, {entryOf(3), entryOf(1)});
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    doubleClick(tree, groupRow(QStringLiteral("Group1")));

    // Every method of the service is asked for first; then the one call, the value as a 32-bit float.
    const QList<QByteArray> methods{"setBacklight", "setBacklightWithUi", "getBacklight", "isFullRange", "setFullRange"};
    for (int i = 0; i < methods.size(); ++i)
        peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", "mmi.service", "200"})}});
    peer.command({{"reply", ZbusPeer::hexFrames({"MDPC01", "::IBacklightService::setBacklight",
                                                 replyBody(QStringLiteral("{'_return_': True}"))})}});
    SimWall::instance().callLog().clear();
    setting->findChild<QSpinBox *>(QStringLiteral("spinBoxBrightness"))->setValue(55);
    QStringList requests;
    for (int i = 0; i <= methods.size(); ++i) {
        const auto event = peer.nextEvent(QStringLiteral("request"), 5000);
        QVERIFY(event);
        const QList<QByteArray> frames = ZbusPeer::frames(*event);
        const bool probe = frames.value(1) == "mmi.service";
        requests << QString::fromLatin1(frames.value(1)) + QLatin1Char(' ')
                        + (probe ? QString::fromLatin1(frames.value(2)) : describe(frames.value(2)));
    }
    QStringList expected;
    for (const QByteArray &method : methods)
        expected << QStringLiteral("mmi.service ::IBacklightService::") + QString::fromLatin1(method);
    expected << QStringLiteral("::IBacklightService::setBacklight {backlight:f32=0.550000011920929}");
    QCOMPARE(requests, expected);
    // The classic member on the list took it too, through its item.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ItemSetBrightness).size(), 1);

    // A device that does not answer is asked, the pass goes on, and the card is named.
    peer.command({{"reply", QJsonValue()}});
    MessageBoxAnswerer answers;
    setting->findChild<QSpinBox *>(QStringLiteral("spinBoxColorR_2"))->setValue(42);
    QVERIFY(peer.nextEvent(QStringLiteral("request"), 5000));
    QCOMPARE(SimWall::instance().read([](const SimWallModel &m) { return m.card(TestWall::uuidOf(1))->gainRed; }), 42);
    QCOMPARE(answers.seen, QStringList{QStringLiteral("tip|These cards did not take the setting: Card3 (192.0.2.103)")});
}

// Other pages' bus calls go to the bus card in use: after a pass that named other bus cards, the
// dialog names it again.
void tst_Groups::busCardInUseIsNamedAgain()
{
    QVERIFY(TestWall::load(TestWall::wall({card(1, 16, QStringLiteral("Halvar Pro"), false),
                                           card(2, 9, QStringLiteral("Halvar Pro"), false)})));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    store({1}, 'a', false, {entryOf(2)});
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    doubleClick(tree, groupRow(QStringLiteral("Group1")));
    SimWall::instance().callLog().clear();
    MessageBoxAnswerer answers;
    setting->findChild<QSpinBox *>(QStringLiteral("spinBoxColorG_2"))->setValue(12);
    // Card 2 has no device: its call goes unanswered.
    QCOMPARE(answers.seen, QStringList{QStringLiteral("tip|These cards did not take the setting: Card2 (192.0.2.102)")});
    QStringList named;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::SetRemoteIP))
        named << call.args.value(0).toString();
    QCOMPARE(named, (QStringList{"192.0.2.102", "192.0.2.101"}));
}

// Bus card 1 (with its device) in use; bus card 2 silent, bus card 3 with its device. Each of the
// six settings over a group of bus members: a member that cannot be named gets nothing, card 3 gets
// the value once (it reads back as the library reads it), the card in use gets nothing that was
// meant for a member, the user is told once of the silent member, and the bus points at the card
// in use again. A run of steps of a box (an arrow key held) goes out once, with its last value,
// also when the dialog is closed at once: before it is gone.
void tst_Groups::silentBusMember_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<int>("steps");  // arrow steps up to the value; none: the value is set
    QTest::addColumn<bool>("closed");
    for (const char *control : {"brightness", "contrast", "colour", "red", "green", "blue"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, one silent member").arg(QLatin1String(control))))
            << QString::fromLatin1(control) << QList<int>{2} << 0 << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, the first of two silent").arg(QLatin1String(control))))
            << QString::fromLatin1(control) << QList<int>{2, 3} << 0 << false;
    }
    for (const char *control : {"brightness", "contrast", "red"})
        QTest::newRow(qPrintable(QStringLiteral("%1, five arrow steps").arg(QLatin1String(control))))
            << QString::fromLatin1(control) << QList<int>{2, 3} << 5 << false;
    QTest::newRow("brightness, five arrow steps, dialog closed") << "brightness" << QList<int>{2, 3} << 5 << true;
    // The gain slider's own steps settle as the box's do.
    QTest::newRow("red slider, five arrow steps") << "red slider" << QList<int>{2, 3} << 5 << false;
    QTest::newRow("red slider, five arrow steps, dialog closed") << "red slider" << QList<int>{2, 3} << 5 << true;
    // One page step; the release comes while a box the press opened is up, and so never reaches
    // the slider.
    QTest::newRow("red slider, one click on the groove") << "red groove" << QList<int>{2, 3} << 0 << false;
}

void tst_Groups::silentBusMember()
{
    QFETCH(QString, control);
    QFETCH(QList<int>, members);
    QFETCH(int, steps);
    QFETCH(bool, closed);
    QVERIFY(TestWall::load(TestWall::wall({card(1, 16, QStringLiteral("Halvar Pro"), false),
                                           card(2, 9, QStringLiteral("Halvar Pro"), false),
                                           card(3, 16, QStringLiteral("Halvar Pro"), false)})));
    const std::unique_ptr<SimBusDevice> inUse = busDevice(1);
    const std::unique_ptr<SimBusDevice> other = busDevice(3);
    QVERIFY(inUse && other);
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCOMPARE(DAPI::SetRemoteIP(QStringLiteral("192.0.2.101")), DAPI::ER_Success);
    // An answer the device gives at once is not taken for silence on a busy machine.
    ControlAdapter::setTimeoutScale(8);
    const auto unscale = qScopeGuard([] { ControlAdapter::setTimeoutScale(1); });
    QList<QByteArray> entries;
    for (int index : members)
        entries << entryOf(index);
    store({1}, 'a', false, entries);
    GroupSetting *setting = dialog();
    doubleClick(setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget")), groupRow(QStringLiteral("Group1")));
    setAnswers(2, false);
    inUse->log().clear();
    other->log().clear();
    SimWall::instance().callLog().clear();

    const int value = 35;
    std::function<int(const SimSenderCard &)> field;
    if (control == QLatin1String("brightness"))
        field = [](const SimSenderCard &card) { return card.brightness; };
    else if (control == QLatin1String("contrast"))
        field = [](const SimSenderCard &card) { return card.contrast; };
    else if (control == QLatin1String("colour"))
        field = [](const SimSenderCard &card) { return card.colourTemperature == 3 ? value : 0; };
    else if (control.startsWith(QLatin1String("red")))
        field = [](const SimSenderCard &card) { return card.gainRed; };
    else if (control == QLatin1String("green"))
        field = [](const SimSenderCard &card) { return card.gainGreen; };
    else
        field = [](const SimSenderCard &card) { return card.gainBlue; };
    const auto held = [&](int index) {
        return SimWall::instance().read([&](const SimWallModel &m) { return field(*m.card(TestWall::uuidOf(index))); });
    };
    const int inUseBefore = held(1);

    MessageBoxAnswerer answers;
    if (control == QLatin1String("colour")) {
        pick(setting->findChild<QComboBox *>(QStringLiteral("comboBox")), 2);
    } else if (control == QLatin1String("red groove")) {
        auto *slider = setting->findChild<QSlider *>(QStringLiteral("hSliderColorR_2"));
        // The gains as "RGB" shows them.
        setting->findChild<QWidget *>(QStringLiteral("splitter_4"))->show();
        QTRY_VERIFY(slider->isVisible() && slider->width() > 2 * slider->height());
        {
            const QSignalBlocker quiet(slider);
            slider->setValue(value - slider->pageStep());
        }
        QWindow *window = setting->windowHandle();
        const QPoint at = slider->mapTo(setting, QPoint(slider->width() - 3, slider->height() / 2));
        bool released = false;
        const auto release = [&] {
            if (!std::exchange(released, true))
                QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        };
        // As the user lets go: once the press is handled, or when a box opened by it takes the window.
        const WhenBlocked blocked(setting, release);
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        release();
        QTRY_COMPARE(answers.seen.size(), 1);
        QCOMPARE(slider->value(), value);
        QCOMPARE(repeatActionOf(slider), QAbstractSlider::SliderNoAction);
    } else if (control == QLatin1String("red slider")) {
        auto *slider = setting->findChild<QSlider *>(QStringLiteral("hSliderColorR_2"));
        {
            const QSignalBlocker quiet(slider);
            slider->setValue(value - steps);
        }
        for (int step = 0; step < steps; ++step)
            QTest::keyClick(slider, Qt::Key_Right);
    } else {
        const QString name = control == QLatin1String("brightness") ? QStringLiteral("spinBoxBrightness")
                             : control == QLatin1String("contrast") ? QStringLiteral("spinBoxContrast")
                                                                    : QStringLiteral("spinBoxColor%1_2").arg(control.at(0).toUpper());
        auto *box = setting->findChild<QSpinBox *>(name);
        if (steps == 0) {
            box->setValue(value);
        } else {
            {
                const QSignalBlocker quiet(box);
                box->setValue(value - steps);
            }
            for (int step = 0; step < steps; ++step)
                QTest::keyClick(box, Qt::Key_Up);
        }
    }
    if (closed) {
        setting->close();
        QCOMPARE(held(3), value);
    }

    const bool withOther = members.contains(3);
    QTRY_COMPARE(answers.seen, QStringList{QStringLiteral("tip|These cards did not take the setting: Card2 (192.0.2.102)")});
    QCOMPARE(held(3), withOther ? value : held(2));
    QCOMPARE(settingRequests(*other).size(), withOther ? 1 : 0);
    QCOMPARE(settingRequests(*inUse), QStringList());
    QCOMPARE(held(1), inUseBefore);
    const QVector<SimCall> named = SimWall::instance().callLog().calls(SimOp::SetRemoteIP);
    QVERIFY(!named.isEmpty());
    QCOMPARE(named.last().args.value(0).toString(), QStringLiteral("192.0.2.101"));
}

// A run of brightness steps for Group1 (card 1, from 40) settles while something else happens in the
// dialog: it reaches card 1 with the value stepped to, and what happened meanwhile acts on the group it
// was meant for. Questions are answered only once the steps have settled.
void tst_Groups::stepsSettleForTheirGroup_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<int>("settled");  // card 1's brightness at the end
    // The colour is sent to Group1 between two steps: the second step goes on from the first.
    QTest::newRow("another control sent") << "colour" << 42;
    QTest::newRow("a step for Group2") << "step" << 41;
    QTest::newRow("Group2 deleted") << "delete" << 41;
    // Group2 is inline without a master: a contrast for it asks first; Yes deletes Group2.
    QTest::newRow("Group2 asked about") << "question" << 41;
    // A number being typed into another field stays while the run settles, and Enter sends it.
    QTest::newRow("contrast being typed") << "typed" << 41;
    // Closing the dialog drops a number still being typed; the run still goes out as it closes.
    QTest::newRow("contrast being typed, Escape") << "typed, Escape" << 41;
    QTest::newRow("contrast being typed, close button") << "typed, close button" << 41;
}

void tst_Groups::stepsSettleForTheirGroup()
{
    QFETCH(QString, meanwhile);
    QFETCH(int, settled);
    const bool question = meanwhile == QLatin1String("question");
    store({1}, 'a', false, {entryOf(1)});
    store({1}, 'b', question, {entryOf(question ? 2 : 4)});
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    auto *brightness = setting->findChild<QSpinBox *>(QStringLiteral("spinBoxBrightness"));
    auto *contrast = setting->findChild<QSpinBox *>(QStringLiteral("spinBoxContrast"));
    const auto brightnessOf = [](int index) {
        return SimWall::instance().read([index](const SimWallModel &m) { return m.card(TestWall::uuidOf(index))->brightness; });
    };
    const auto groupsOfCard1 = [] {
        return SimWall::instance().read([](const SimWallModel &m) {
            QStringList kept;
            for (const QByteArray &record : m.card(TestWall::uuidOf(1))->groups)
                kept << GroupRecords::groupKey(record.left(17));
            return kept;
        });
    };
    QStringList asked;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *add = qobject_cast<addGroup *>(modal)) {
            add->reject();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && brightnessOf(1) == settled) {
            asked << box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    answer.start(5);

    tree->setCurrentItem(groupRow(QStringLiteral("Group1")));
    const auto contrastOf1 = [] {
        return SimWall::instance().read([](const SimWallModel &m) { return m.card(TestWall::uuidOf(1))->contrast; });
    };
    const bool closing = meanwhile.startsWith(QLatin1String("typed,"));
    if (closing) {
        contrast->setValue(50);
        QCOMPARE(contrastOf1(), 50);
    }
    const int contrastCalls = calls(SimOp::ItemSetContrast);
    brightness->setValue(40);
    QCOMPARE(brightnessOf(1), 40);
    QTest::keyClick(brightness, Qt::Key_Up);
    if (meanwhile == QLatin1String("colour")) {
        pick(setting->findChild<QComboBox *>(QStringLiteral("comboBox")), 1);
        QTest::keyClick(brightness, Qt::Key_Up);
    } else if (meanwhile == QLatin1String("step")) {
        tree->setCurrentItem(groupRow(QStringLiteral("Group2")));
        QTest::keyClick(brightness, Qt::Key_Up);
        QTRY_COMPARE(brightnessOf(4), 0);
    } else if (meanwhile == QLatin1String("typed")) {
        contrast->setFocus();
        contrast->selectAll();
        QTest::keyClicks(contrast, QStringLiteral("55"));
    } else if (closing) {
        contrast->setFocus();
        contrast->selectAll();
        QTest::keyClicks(contrast, QStringLiteral("5"));
        if (meanwhile.endsWith(QLatin1String("Escape")))
            QTest::keyClick(contrast, Qt::Key_Escape);
        else
            setting->titleBar()->findChild<QToolButton *>(QStringLiteral("toolBtnClose"))->click();
        QVERIFY(setting->isHidden());
    } else if (meanwhile == QLatin1String("delete")) {
        tree->setCurrentItem(groupRow(QStringLiteral("Group2")));
        setting->slot_delGroup();
        QCOMPARE(asked, QStringList{QStringLiteral("Are you sure to delete group: Group2？")});
    } else {
        tree->setCurrentItem(groupRow(QStringLiteral("Group2")));
        setting->findChild<QSpinBox *>(QStringLiteral("spinBoxContrast"))->setValue(30);
        QCOMPARE(asked.size(), 1);
    }
    QTRY_COMPARE(brightnessOf(1), settled);
    if (meanwhile == QLatin1String("typed")) {
        QCOMPARE(contrast->text(), QStringLiteral("55"));
        QTest::keyClick(contrast, Qt::Key_Enter);
        QCOMPARE(contrastOf1(), 55);
    }
    if (closing) {
        QCOMPARE(calls(SimOp::ItemSetContrast), contrastCalls);
        QCOMPARE(contrastOf1(), 50);
        setting->show();
        QCOMPARE(contrast->text(), QStringLiteral("50"));
    }
    const bool group2Deleted = meanwhile == QLatin1String("delete") || question;
    QCOMPARE(groupsOfCard1(), group2Deleted ? QStringList{keyOf('a')} : (QStringList{keyOf('a'), keyOf('b')}));
}

// A wheel turned up and back over a field that shows no value of the group ends where it began:
// nothing goes to the group (0 would blank its cards). The contrast stepped after it shows when the
// brightness run would have settled.
void tst_Groups::stepsBackToNoValueSendNothing()
{
    store({1}, 'a', false, {entryOf(1)});
    GroupSetting *setting = dialog();
    setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"))->setCurrentItem(groupRow(QStringLiteral("Group1")));
    auto *brightness = setting->findChild<QSpinBox *>(QStringLiteral("spinBoxBrightness"));
    auto *contrast = setting->findChild<QSpinBox *>(QStringLiteral("spinBoxContrast"));
    QCOMPARE(brightness->text(), QStringLiteral("-"));
    QTest::keyClick(brightness, Qt::Key_Up);
    QTest::keyClick(brightness, Qt::Key_Down);
    QCOMPARE(brightness->text(), QStringLiteral("-"));
    QTest::keyClick(contrast, Qt::Key_Up);
    QTRY_COMPARE(calls(SimOp::ItemSetContrast), 1);
    QCOMPARE(calls(SimOp::ItemSetBrightness), 0);
    QCOMPARE(brightness->text(), QStringLiteral("-"));

    // A press held on the red groove pages down to no value; the dialog is closed before the button
    // is let go (the release never reaches it): nothing is sent, and the slider pages on no more.
    auto *red = setting->findChild<QSlider *>(QStringLiteral("hSliderColorR_2"));
    setting->findChild<QWidget *>(QStringLiteral("splitter_4"))->show();
    QTRY_VERIFY(red->isVisible() && red->width() > 2 * red->height());
    {
        const QSignalBlocker quiet(red);
        red->setValue(red->pageStep() / 2);
    }
    QTest::mousePress(setting->windowHandle(), Qt::LeftButton, {}, red->mapTo(setting, QPoint(1, red->height() / 2)));
    QCOMPARE(red->value(), red->minimum());
    setting->close();
    QCOMPARE(repeatActionOf(red), QAbstractSlider::SliderNoAction);
    QCOMPARE(calls(SimOp::ItemSetRGBGain), 0);
}

// A card that does not answer keeps the group: the user is told which, so that the group can be
// deleted again; a card that never held it is not named.
void tst_Groups::deletionNotTakenIsTold()
{
    store({1, 2}, 'a', false, {entryOf(1), entryOf(2)});
    store({1, 2}, 'b', false, {entryOf(4)});
    GroupSetting *setting = dialog();
    auto *tree = setting->findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
    setAnswers(2, false);
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        tree->setCurrentItem(groupRow(QStringLiteral("Group1")));
        setting->slot_delGroup();
        QTRY_COMPARE(answers.seen, (QStringList{QStringLiteral("tip|Are you sure to delete group: Group1？"),
                                                QStringLiteral("tip|These cards did not delete the group: Card2 "
                                                               "(192.0.2.102). Delete it again once they answer.")}));
    }
    // Once it answers, the group shows again and goes for good.
    setAnswers(2, true);
    setting->refreshGroupList();
    QVERIFY(groupRow(QStringLiteral("Group1")));
    {
        MessageBoxAnswerer answers({QMessageBox::Yes});
        groupRow(QStringLiteral("Group1"))->setSelected(true);
        groupRow(QStringLiteral("Group2"))->setSelected(true);
        setting->slot_multDelGroup();
        QCOMPARE(answers.seen.size(), 1);
    }
    QCOMPARE(tree->topLevelItemCount(), 0);
}

// A card that does not answer while a group is written holds no record of it (and, inline, no
// mark): the user is told which, so that the group can be set again; the others hold it.
void tst_Groups::recordNotTakenIsTold_data()
{
    QTest::addColumn<bool>("inlineGroup");
    QTest::addColumn<int>("silent");     // 0: every card answers
    QTest::addColumn<bool>("markRefused"); // the first master register written (the master's) times out
    QTest::addColumn<int>("told");
    QTest::newRow("plain group, a card outside it silent") << false << 2 << false << 2;
    QTest::newRow("inline group, its master silent") << true << 1 << false << 1;
    QTest::newRow("inline group, its master refusing the mark") << true << 0 << true << 1;
}

void tst_Groups::recordNotTakenIsTold()
{
    QFETCH(bool, inlineGroup);
    QFETCH(int, silent);
    QFETCH(bool, markRefused);
    QFETCH(int, told);
    setModel(4, QStringLiteral("Halvar Pro"));
    if (silent)
        setAnswers(silent, false);
    if (markRefused)
        SimWall::instance().faults().failNext(SimOp::ItemWriteRegister, SimFault::Timeout);
    addGroup dialog(nullptr);
    dialog.setAddMode(true);
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("listWidget"));
    click(list, 0);
    click(list, 3);
    dialog.findChild<QCheckBox *>(QStringLiteral("checkBox"))->setChecked(inlineGroup);
    MessageBoxAnswerer answers;
    dialog.slot_btnConfirm();
    QCOMPARE(answers.seen, QStringList{QStringLiteral("hint|These cards did not take the group: Card%1 (192.0.2.10%1). Set "
                                                      "the group again once they answer.")
                                           .arg(told)});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    for (int index = 1; index <= 5; ++index) {
        const int held = SimWall::instance().read([index](const SimWallModel &m) { return m.card(TestWall::uuidOf(index))->groups.size(); });
        QCOMPARE(held, index == silent ? 0 : 1);
    }
}

void tst_Groups::shellUsesTheDialog()
{
    const auto parts = Core::Internal::MainWindow::Parts::program();
    QVERIFY(parts.groupControl);
    GroupControl *control = parts.groupControl();
    QCOMPARE(control->dialog(), static_cast<QDialog *>(GroupSetting::instance()));
    QCOMPARE(control->dialog()->windowTitle(), QStringLiteral("组控"));
}

QTEST_MAIN(tst_Groups)
#include "tst_groups.moc"
