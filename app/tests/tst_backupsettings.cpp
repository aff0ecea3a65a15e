/*
 * Drives the backup settings dialog through its own widgets and checks the pair lists, the greyed
 * ports and the settings it yields. A test sets a dialog up with setters followed by initUi(), or
 * with clicks and simulated drags, and reads the view back through numbers() and greyed(). The
 * backup map goes from zero-based backup port to zero-based source port while the lists show
 * one-based numbers, so {4, 0} stands for port 5 backing up port 1. The card in use is shared
 * state reached through DAPI, so init() loads the wall anew before each test row.
 */
#include "ConnectionTestKit.h"

#include "connection/BackUpSettingsDlg.h"

#include "VDLAbstractSCItem.h"

#include <cuswidget/MCCusListWidget.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace ConnectionTest;

using BackupMap = QMap<int, int>;

// The port backup settings: the view built from a wiring's backup map, dragging ports into the
// pair lists with the greying rules of each kind of backup, deleting, Auto, and what Save yields.
class tst_BackUpSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before each test function and again before each data row, so a row
    // may change the card in use without touching the next one.
    void init();
    void viewFromSettings_data();
    void viewFromSettings();
    void shownWithAndWithoutCard();
    void draggingInsideOneCard();
    void draggingBetweenCards();
    void movingBetweenPairLists();
    void deletingAMasterRow();
    void save_data();
    void save();
    void saveRefusesEmptyPairs();
    void resetAndResetData();

private:
    // Drags a port of the row into a pair list the way the list widgets handle it: a greyed port
    // cannot be picked up, the list refuses values it holds or filters, and reports the drop.
    static bool dropPort(BackUpSettingsDlg &dialog, MCCusListWidget *list, int number);
    // Moves the entry of a pair list into the other one as a move drag does: the drop reports the
    // dragged entry, then the source list takes its row out.
    static bool moveEntry(MCCusListWidget *from, MCCusListWidget *to, int number);
    // Gives the user-role values from top to bottom; the row matters, since a master and a backup
    // in the same row form a pair.
    static QStringList numbers(const QListWidget *list);
    // Gives the one-based numbers of the greyed ports in ascending order.
    static QList<int> greyed(const BackUpSettingsDlg &dialog);
    // The type the card being edited (the current one in use) carries.
    static int itemBackupType() { return DAPI::GetCurrentUsingItem()->getSendBakeType(); }
};

// Returns false as soon as one step of the drag would be refused, and true once the dialog has
// been told of the drop. The port itself stays in the row; the list receives a copy.
bool tst_BackUpSettings::dropPort(BackUpSettingsDlg &dialog, MCCusListWidget *list, int number)
{
    // The number must lie within 1 and the row's count: item() gives null outside it, and the next
    // line reads its flags.
    QListWidgetItem *port = dialog.m_portList->item(number - 1);
    if (!(port->flags() & Qt::ItemIsDragEnabled))
        return false;
    const QVariant value = port->data(Qt::UserRole);
    // This has to come before the filters are read, since the dialog sets them in answer to this
    // signal.
    emit list->sig_dragEnterData(value, list);
    if (list->allItemsData().contains(value) || list->dataFilters().contains(value))
        return false;
    // A new item is needed because a list item belongs to one list at a time; addItem() then hands
    // its ownership to the target list.
    auto *copy = new QListWidgetItem(port->text());
    copy->setData(Qt::UserRole, value);
    list->addItem(copy);
    // The copy is already in the list when the drop is reported, so a handler that recounts the
    // lists finds the new entry.
    emit list->sig_dropEventData(port, list, false);
    return true;
}

// Returns false when the number is not in the source list or the target refuses it; both lists
// then keep their entries.
bool tst_BackUpSettings::moveEntry(MCCusListWidget *from, MCCusListWidget *to, int number)
{
    const QVariant value = QString::number(number);
    // Looks for the row by its user-role value; reaching count() means there is no such entry.
    int row = 0;
    while (row < from->count() && from->item(row)->data(Qt::UserRole) != value)
        ++row;
    if (row == from->count())
        return false;
    emit to->sig_dragEnterData(value, to);
    if (to->allItemsData().contains(value) || to->dataFilters().contains(value))
        return false;
    auto *copy = new QListWidgetItem(value.toString());
    copy->setData(Qt::UserRole, value);
    to->addItem(copy);
    // The source entry must still exist here, because the signal carries a pointer to it. For a
    // moment the value stands in both lists.
    emit to->sig_dropEventData(from->item(row), to, false);
    // Removing the row deletes the entry, so it comes last. The dialog has to notice this removal
    // too, or a moved port would stay counted as used in both lists.
    from->model()->removeRow(row);
    return true;
}

QStringList tst_BackUpSettings::numbers(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->data(Qt::UserRole).toString());
    return texts;
}

QList<int> tst_BackUpSettings::greyed(const BackUpSettingsDlg &dialog)
{
    QList<int> ports;
    for (int row = 0; row < dialog.m_portList->count(); ++row) {
        // The flags must equal drop-enabled exactly; a port that had lost its drag flag but kept
        // others would not count as greyed.
        if (dialog.m_portList->item(row)->flags() == Qt::ItemIsDropEnabled)
            ports.append(row + 1);
    }
    return ports;
}

// Loads a wall of one sender card with 20 ports. Save changes the backup type of the card in use,
// and saveRefusesEmptyPairs() relies on finding it at 0.
void tst_BackUpSettings::init()
{
    VDLConnection wiring;
    QVERIFY(loadWall({senderCard(1, wiring, 20)}));
}

// The types in these rows are 0 for off, 1 for pairs inside one card, 2 for this card as the
// backup card and 3 for it as the master card. The last column lists the texts of the checked
// radio buttons, separated by blanks.
void tst_BackUpSettings::viewFromSettings_data()
{
    QTest::addColumn<BackupMap>("backups");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("maxPorts");
    QTest::addColumn<QStringList>("masters");
    QTest::addColumn<QStringList>("backupPorts");
    QTest::addColumn<QList<int>>("greyedPorts");
    QTest::addColumn<QString>("checked");

    QTest::newRow("no backup") << BackupMap() << 0 << 20 << QStringList() << QStringList() << QList<int>() << "Internal Manual";
    // Keys 4 and 5 show as backups "5" and "6", values 0 and 1 as masters "1" and "2". Inside one
    // card a port can serve once, so all four are greyed.
    QTest::newRow("inside one card") << BackupMap{{4, 0}, {5, 1}} << 1 << 20 << QStringList{"1", "2"} << QStringList{"5", "6"}
                                     << QList<int>{1, 2, 5, 6} << "Internal Manual";
    QTest::newRow("one source backed up twice")
        << BackupMap{{6, 0}, {4, 0}} << 1 << 20 << QStringList{"1", "1"} << QStringList{"5", "5"} << QList<int>{1, 5} << "Internal Manual";
    // Between two cards the same number may be used on either side. Ports 1 and 5 stand in one
    // list each, so both can still be dragged and nothing is greyed.
    QTest::newRow("master card") << BackupMap{{4, 0}} << 3 << 20 << QStringList{"1"} << QStringList{"5"} << QList<int>() << "Between Master";
    // Key 0 and value 0 put port 1 in both lists, which uses it up even between two cards.
    QTest::newRow("backup card, port backs itself up")
        << BackupMap{{0, 0}} << 2 << 20 << QStringList{"1"} << QStringList{"1"} << QList<int>{1} << "Between Backup";
    // On a card of eight ports, ports 9 to 20 are greyed although no pair uses them.
    QList<int> beyond;
    for (int port = 9; port <= 20; ++port)
        beyond.append(port);
    QTest::newRow("eight ports") << BackupMap() << 0 << 8 << QStringList() << QStringList() << beyond << "Internal Manual";
}

void tst_BackUpSettings::viewFromSettings()
{
    QFETCH(BackupMap, backups);
    QFETCH(int, type);
    QFETCH(int, maxPorts);
    QFETCH(QStringList, masters);
    QFETCH(QStringList, backupPorts);
    QFETCH(QList<int>, greyedPorts);
    QFETCH(QString, checked);

    BackUpSettingsDlg dialog(nullptr, 0, 20);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Back Up"));
    QCOMPARE(dialog.m_portList->count(), 20);
    QVERIFY(dialog.m_update->isHidden());
    // The setters come before initUi(), which builds the view from them. isBackUpOn() follows from
    // the type already, before the view is built.
    dialog.setMaxPortCount(maxPorts);
    dialog.setBackUpInfoList(backups);
    dialog.setCurrentBackUpType(type);
    QCOMPARE(dialog.isBackUpOn(), type != 0);
    dialog.initUi();

    QCOMPARE(numbers(dialog.m_masterList), masters);
    QCOMPARE(numbers(dialog.m_backupList), backupPorts);
    QCOMPARE(greyed(dialog), greyedPorts);
    // Each entry of the three lists, greyed or not, must have an icon that can be drawn at 40 by
    // 40.
    const QList<const QListWidget *> lists{dialog.m_portList, dialog.m_masterList, dialog.m_backupList};
    for (const QListWidget *list : lists) {
        for (int row = 0; row < list->count(); ++row)
            QVERIFY(!list->item(row)->icon().pixmap(40, 40).isNull());
    }
    QCOMPARE(dialog.m_switch->isChecked(), type != 0);
    QCOMPARE(dialog.m_masterList->isEnabled(), type != 0);
    const QStringList expected = checked.split(QLatin1Char(' '));
    QStringList actual;
    // The buttons are asked in the order type, role, operation, so the expected texts must keep
    // that order. A button in a hidden frame is left out even if checked: for type 3 that gives
    // "Between Master" without Auto or Manual. isHidden() suits a dialog that is not shown, as
    // isVisible() would be false throughout.
    for (QRadioButton *radio : {dialog.m_internal, dialog.m_between, dialog.m_master, dialog.m_backup, dialog.m_auto, dialog.m_manual}) {
        if (radio->isChecked() && (radio->parentWidget()->isHidden() == false))
            actual.append(radio->text());
    }
    QCOMPARE(actual, expected);
    // Role and operation exclude each other: types 2 and 3 show the role frame, types 0 and 1 the
    // operation frame.
    QCOMPARE(dialog.m_roleFrame->isHidden(), type < 2);
    QCOMPARE(dialog.m_operationFrame->isHidden(), type >= 2);
    // Only ports in use are remembered for restoring; ports beyond the card stay greyed.
    QCOMPARE(dialog.m_disabledPorts.size(), maxPorts == 20 ? greyedPorts.size() : 0);
}

void tst_BackUpSettings::shownWithAndWithoutCard()
{
    VDLConnection wiring;
    QVERIFY(loadWall({senderCard(1, wiring, 8)}));
    BackUpSettingsDlg dialog(nullptr, 1, 8);
    dialog.show();
    QVERIFY(dialog.m_switch->isEnabled());
    QVERIFY(dialog.m_masterList->isEnabled());
    // Rows count from zero, so row 7 is port 8, the last one of this card, and row 8 the first to
    // be hidden.
    QVERIFY(!dialog.m_portList->item(7)->isHidden());
    QVERIFY(dialog.m_portList->item(8)->isHidden());
    QVERIFY(dialog.m_portList->item(19)->isHidden());
    // Without this the second show() would do nothing, as a visible widget gets no new show event.
    dialog.hide();

    // The same dialog is shown again with no card to edit: its controls are disabled, and the
    // ports hidden for the eight-port card have to come back.
    QVERIFY(loadWall({senderCard(1, wiring, 8)}, 0));
    dialog.show();
    QVERIFY(!dialog.m_switch->isEnabled());
    QVERIFY(!dialog.m_masterList->isEnabled());
    QVERIFY(!dialog.m_portFrame->isEnabled());
    QVERIFY(!dialog.m_portList->item(19)->isHidden());
}

// Inside one card a port serves once, as master or as backup, so a single drop greys it for both
// lists.
void tst_BackUpSettings::draggingInsideOneCard()
{
    BackUpSettingsDlg dialog(nullptr, 1, 20);
    QVERIFY(dialog.m_internal->isChecked());
    QVERIFY(dropPort(dialog, dialog.m_masterList, 3));
    QCOMPARE(greyed(dialog), QList<int>{3});
    // Entries cannot be dragged out of the master list here, as the other list belongs to the same
    // card.
    QVERIFY(!dialog.m_masterList->dragEnabled());
    // This fails on the greyed flag, before any signal is sent; the filter of the backup list
    // therefore needs its own check below.
    QVERIFY(!dropPort(dialog, dialog.m_backupList, 3));
    // A value that is already a master is refused by the backup list even when dragged from elsewhere.
    emit dialog.m_backupList->sig_dragEnterData(QStringLiteral("3"), dialog.m_backupList);
    QVERIFY(dialog.m_backupList->dataFilters().contains(QStringLiteral("3")));

    QVERIFY(dropPort(dialog, dialog.m_backupList, 7));
    QCOMPARE(greyed(dialog), (QList<int>{3, 7}));
    QCOMPARE(numbers(dialog.m_masterList), QStringList{"3"});
    QCOMPARE(numbers(dialog.m_backupList), QStringList{"7"});
}

// Between two cards the lists name ports of different cards, so a port is greyed only once its
// number stands in both.
void tst_BackUpSettings::draggingBetweenCards()
{
    BackUpSettingsDlg dialog(nullptr, 1, 20);
    dialog.m_between->click();
    QVERIFY(dialog.m_between->isChecked());
    QVERIFY(!dialog.m_roleFrame->isHidden());
    QVERIFY(dialog.m_operationFrame->isHidden());
    QVERIFY(dropPort(dialog, dialog.m_masterList, 3));
    QCOMPARE(greyed(dialog), QList<int>());
    // Port 3 is still draggable; the refusal comes from the master list, which holds it already.
    QVERIFY(!dropPort(dialog, dialog.m_masterList, 3));
    QVERIFY(dropPort(dialog, dialog.m_backupList, 3));
    QCOMPARE(greyed(dialog), QList<int>{3});
}

void tst_BackUpSettings::movingBetweenPairLists()
{
    // Between two cards, master card: port 5 backs up port 1; port 5 is made a master too.
    BackUpSettingsDlg dialog(nullptr, 1, 20);
    dialog.setBackUpInfoList({{4, 0}});
    dialog.setCurrentBackUpType(3);
    dialog.initUi();
    QVERIFY(dropPort(dialog, dialog.m_masterList, 5));
    QCOMPARE(greyed(dialog), QList<int>{5});

    // Master "1" moved into the backup list: 1 stands only there, 5 still in both lists.
    QVERIFY(moveEntry(dialog.m_masterList, dialog.m_backupList, 1));
    QCOMPARE(numbers(dialog.m_masterList), QStringList{"5"});
    QCOMPARE(numbers(dialog.m_backupList), (QStringList{"5", "1"}));
    QCOMPARE(greyed(dialog), QList<int>{5});

    // Reset (which makes every greyed port usable first) gives back the saved pair with every port usable.
    dialog.m_reset->click();
    QCOMPARE(numbers(dialog.m_masterList), QStringList{"1"});
    QCOMPARE(numbers(dialog.m_backupList), QStringList{"5"});
    QCOMPARE(greyed(dialog), QList<int>());
}

// Deletion works by row: masters 1 and 2 face backups 5 and 6, so removing master 2 takes backup 6
// with it after a question.
void tst_BackUpSettings::deletingAMasterRow()
{
    BackUpSettingsDlg dialog(nullptr, 1, 20);
    QVERIFY(dropPort(dialog, dialog.m_masterList, 1));
    QVERIFY(dropPort(dialog, dialog.m_masterList, 2));
    QVERIFY(dropPort(dialog, dialog.m_backupList, 5));
    QVERIFY(dropPort(dialog, dialog.m_backupList, 6));
    QCOMPARE(greyed(dialog), (QList<int>{1, 2, 5, 6}));

    dialog.m_masterList->item(1)->setSelected(true);
    {
        // The block limits each answerer to one click, so the No given here cannot answer the next
        // question.
        MessageBoxAnswerer answerer(QMessageBox::No);
        dialog.m_delete->click();
        QCOMPARE(answerer.texts, QStringList{QStringLiteral(
                                     "Deleting the source network port will also delete the backup network port. Do you want to confirm the deletion?")});
        QCOMPARE(answerer.titles, QStringList{QStringLiteral("tip")});
    }
    // After No both the rows and the selection remain, which is why the second click needs no new
    // selection.
    QCOMPARE(numbers(dialog.m_masterList), (QStringList{"1", "2"}));
    {
        MessageBoxAnswerer answerer(QMessageBox::Yes);
        dialog.m_delete->click();
    }
    QCOMPARE(numbers(dialog.m_masterList), QStringList{"1"});
    QCOMPARE(numbers(dialog.m_backupList), QStringList{"5"});
    QCOMPARE(greyed(dialog), (QList<int>{1, 5}));
    // Port 2 can be dragged again, so the deletion has given it back to the row.
    QVERIFY(dropPort(dialog, dialog.m_masterList, 2));

    // Backup items alone go without a question.
    dialog.m_backupList->item(0)->setSelected(true);
    // Prepared to answer No: if a question did come up, it would be recorded in texts and the
    // backup would stay.
    MessageBoxAnswerer none(QMessageBox::No);
    dialog.m_delete->click();
    QVERIFY(none.texts.isEmpty());
    QCOMPARE(numbers(dialog.m_backupList), QStringList());
    QCOMPARE(greyed(dialog), (QList<int>{1, 2}));
}

// The first word of setUp picks the mode; the numbers after it go into the master list up to "/"
// and into the backup list from there. "type" is what the dialog reports, "itemType" what the card
// in use carries, and for types 2 and 3 the two are exchanged.
void tst_BackUpSettings::save_data()
{
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<BackupMap>("backups");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("itemType");
    QTest::addColumn<bool>("secondCardCurrent");

    // Pairs are formed row by row: 5 backs up 1 and 6 backs up 2. Master 3 has no partner and is
    // left out.
    QTest::newRow("three masters, two backups") << "internal 1 2 3 / 5 6" << true << BackupMap{{4, 0}, {5, 1}} << 1 << 1 << false;
    // Five ports give two masters, 1 and 2, and backups 3, 4 and 5. Port 5 has no master opposite
    // it, so the map ends with 4 backing up 2.
    QTest::newRow("auto with five ports") << "auto" << true << BackupMap{{2, 0}, {3, 1}} << 1 << 1 << false;
    QTest::newRow("this card the backup card") << "backup 1 2 / 1 2" << true << BackupMap{{0, 0}, {1, 1}} << 2 << 3 << false;
    QTest::newRow("this card the master card") << "master 4 / 9" << true << BackupMap{{8, 3}} << 3 << 2 << false;
    QTest::newRow("switched off") << "off" << false << BackupMap() << 0 << 0 << false;
    QTest::newRow("backup card, second of two in use") << "backup 1 2 / 1 2" << true << BackupMap{{0, 0}, {1, 1}} << 2 << 3
                                                       << true;
}

void tst_BackUpSettings::save()
{
    QFETCH(QString, setUp);
    QFETCH(bool, accepted);
    QFETCH(BackupMap, backups);
    QFETCH(int, type);
    QFETCH(int, itemType);
    QFETCH(bool, secondCardCurrent);
    // The second card is made the current one, to tell the card being edited from the first one in
    // use.
    if (secondCardCurrent) {
        QVERIFY(loadWall({senderCard(1, VDLConnection(), 20), senderCard(2, VDLConnection(), 20)}));
        QVERIFY(connectCard(cardUuid(2)));
    }

    BackUpSettingsDlg dialog(nullptr, 1, 5);
    // The starting pair, port 8 backing up port 7, occurs in none of the expected maps, so a
    // leftover of it after Save would show.
    dialog.setBackUpInfoList({{7, 6}});
    dialog.setCurrentBackUpType(1);
    dialog.initUi();
    QSignalSpy acceptedSpy(&dialog, &QDialog::accepted);
    QSignalSpy rejectedSpy(&dialog, &QDialog::rejected);

    const QStringList words = setUp.split(QLatin1Char(' '));
    if (words.first() == QLatin1String("auto")) {
        dialog.m_auto->click();
        QCOMPARE(numbers(dialog.m_masterList), (QStringList{"1", "2"}));
        QCOMPARE(numbers(dialog.m_backupList), (QStringList{"3", "4", "5"}));
        QVERIFY(!dialog.m_portFrame->isEnabled());
    } else if (words.first() == QLatin1String("off")) {
        // The starting type 1 has switched backup on, so one click turns it off. Saving then ends
        // the dialog as rejected, with an empty map and type 0.
        dialog.m_switch->click();
        QVERIFY(!dialog.m_typeFrame->isEnabled());
    } else {
        // The rows below drag ports up to 9, more than the five the dialog was made with.
        dialog.setMaxPortCount(20);
        dialog.initUi();
        if (words.first() != QLatin1String("internal")) {
            // The lists must be free of the starting pair before the drops, as the expected maps
            // hold the dropped pairs alone.
            dialog.m_between->click();
            (words.first() == QLatin1String("backup") ? dialog.m_backup : dialog.m_master)->click();
        } else {
            dialog.m_manual->click();
        }
        MCCusListWidget *list = dialog.m_masterList;
        for (const QString &word : words.mid(1)) {
            if (word == QLatin1String("/"))
                list = dialog.m_backupList;
            else
                QVERIFY(dropPort(dialog, list, word.toInt()));
        }
    }
    dialog.m_save->click();
    QCOMPARE(acceptedSpy.size(), accepted ? 1 : 0);
    QCOMPARE(rejectedSpy.size(), accepted ? 0 : 1);
    QCOMPARE(dialog.backUpInfoList(), backups);
    QCOMPARE(dialog.currentBackUpType(), type);
    QCOMPARE(dialog.isBackUpOn(), accepted);
    QCOMPARE(itemBackupType(), itemType);
    // The first card in use is not the one edited: it keeps its type.
    if (secondCardCurrent)
        QCOMPARE(int(DAPI::GetUsingItemList().first()->getSendBakeType()), 0);
}

// A master without a backup makes no pair, so Save shows a message and keeps the dialog open; the
// earlier settings and the type on the card stay as they were.
void tst_BackUpSettings::saveRefusesEmptyPairs()
{
    BackUpSettingsDlg dialog(nullptr, 1, 20);
    dialog.setBackUpInfoList({{4, 0}});
    dialog.setCurrentBackUpType(1);
    dialog.m_manual->click();
    QVERIFY(dropPort(dialog, dialog.m_masterList, 2));
    QSignalSpy acceptedSpy(&dialog, &QDialog::accepted);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    dialog.m_save->click();
    QCOMPARE(answerer.texts, QStringList{QStringLiteral("Invalid backup data.")});
    QCOMPARE(answerer.titles, QStringList{QStringLiteral("tip")});
    QCOMPARE(acceptedSpy.size(), 0);
    QCOMPARE(dialog.backUpInfoList(), (BackupMap{{4, 0}}));
    QCOMPARE(dialog.currentBackUpType(), 1);
    QCOMPARE(itemBackupType(), 0);
}

// The Reset button brings the view back to the saved settings, whereas resetData() clears the
// settings themselves.
void tst_BackUpSettings::resetAndResetData()
{
    BackUpSettingsDlg dialog(nullptr, 1, 20);
    dialog.setBackUpInfoList({{4, 0}});
    dialog.setCurrentBackUpType(1);
    dialog.initUi();
    dialog.m_manual->click();
    QVERIFY(dropPort(dialog, dialog.m_masterList, 9));
    dialog.m_reset->click();
    QCOMPARE(numbers(dialog.m_masterList), QStringList{"1"});
    QCOMPARE(numbers(dialog.m_backupList), QStringList{"5"});
    QCOMPARE(greyed(dialog), (QList<int>{1, 5}));

    dialog.resetData();
    QVERIFY(!dialog.isBackUpOn());
    QCOMPARE(dialog.currentBackUpType(), 0);
    QVERIFY(dialog.backUpInfoList().isEmpty());
    QVERIFY(dialog.m_disabledPorts.isEmpty());
    // Rebuilds the view from the cleared settings; the ports greyed for the old pair must be
    // usable again.
    dialog.initUi();
    QCOMPARE(greyed(dialog), QList<int>());
    QVERIFY(!dialog.m_switch->isChecked());
}

QTEST_MAIN(tst_BackUpSettings)
#include "tst_backupsettings.moc"
