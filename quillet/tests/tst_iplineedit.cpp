// The IPv4 editor: setText and text, typing and stepping across the four fields, painted dots.

#include "cuswidget/QIPLineEdit.h"

#include <QApplication>
#include <QtTest>

namespace {

// The result follows the order of the editor's child list, and the tests index it 0 to 3 from left
// to right. Searching direct children only leaves out line edits nested deeper.
QList<QLineEdit *> fieldsOf(QIPLineEdit *editor)
{
    return editor->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// Gives the raw text of the fields, so a typed "00" shows here as "00", while the editor's own
// text() would give "0".
QStringList textsOf(QIPLineEdit *editor)
{
    QStringList texts;
    for (const QLineEdit *field : fieldsOf(editor))
        texts.append(field->text());
    return texts;
}

} // namespace

class tst_IPLineEdit : public QObject
{
    Q_OBJECT

private slots:
    void structure();
    void setText_data();
    void setText();
    void typing_data();
    void typing();
    void textHasPlainOctets_data();
    void textHasPlainOctets();
    void dots();
};

void tst_IPLineEdit::structure()
{
    QIPLineEdit editor;
    QVERIFY(editor.isReadOnly());
    const QList<QLineEdit *> fields = fieldsOf(&editor);
    QCOMPARE(fields.size(), 4);
    for (const QLineEdit *field : fields) {
        QCOMPARE(field->maxLength(), 3);
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->alignment(), Qt::AlignCenter);
    }
    // With nothing entered, the four empty octets are still joined by three periods, so the text
    // of a blank editor is not an empty string.
    QCOMPARE(editor.text(), QStringLiteral("..."));
}

void tst_IPLineEdit::setText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("address") << "192.0.2.10" << "192.0.2.10";
    QTest::newRow("leading zeros") << "010.001.2.3" << "10.1.2.3";
    QTest::newRow("three groups") << "192.0.2" << "10.0.0.1";
    // One octet out of range rejects the whole text; it is not cut to 192.0.2.25.
    QTest::newRow("octet above 255") << "192.0.2.256" << "10.0.0.1";
    QTest::newRow("empty") << "" << "10.0.0.1";
    QTest::newRow("words") << "gateway" << "10.0.0.1";
    QTest::newRow("padded by blanks") << " 192.0.2.10 " << "192.0.2.10";
    QTest::newRow("more dotted parts") << "192.0.2.10.5" << "192.0.2.10";
    // The first four groups are taken and the rest is dropped.
    QTest::newRow("two addresses") << "1.2.3.4.5.6.7.8" << "1.2.3.4";
    QTest::newRow("inside a sentence") << "ip=192.0.2.7;" << "192.0.2.7";
}

void tst_IPLineEdit::setText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QIPLineEdit editor;
    // Starting from a known address makes "rejected, nothing changed" differ from "cleared", which
    // would read "...".
    editor.setText(QStringLiteral("10.0.0.1"));
    editor.setText(text);
    QCOMPARE(editor.text(), expected);
    QCOMPARE(textsOf(&editor).size(), 4);
}

void tst_IPLineEdit::typing_data()
{
    QTest::addColumn<QStringList>("start");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("keys"); // '<' Left, '>' Right, '\b' Backspace
    QTest::addColumn<QStringList>("result");
    QTest::addColumn<int>("focusField");
    QTest::addColumn<QString>("selected");

    const QStringList empty{"", "", "", ""};
    // 2 and 5 are accepted, then 6 would make 256, so it is dropped. Focus stays in the first
    // field.
    QTest::newRow("256 refused") << empty << 0 << 0 << "256" << QStringList{"25", "", "", ""} << 0 << "";
    // 3 and 0 are accepted and 5 would make 305, so it is dropped as well, but here focus moves on
    // and the 7 waiting in the next field is selected.
    QTest::newRow("third digit moves on") << QStringList{"", "7", "", ""} << 0 << 0 << "305"
                                          << QStringList{"30", "7", "", ""} << 1 << "7";
    // The key that hits a full field only moves focus: the 1 is not carried over into the second
    // field.
    QTest::newRow("full field moves on") << QStringList{"192", "", "", ""} << 0 << 3 << "1"
                                         << QStringList{"192", "", "", ""} << 1 << "";
    // 250 is a complete octet, yet focus stays where it is.
    QTest::newRow("zero after 25") << QStringList{"25", "", "", ""} << 0 << 2 << "0"
                                   << QStringList{"250", "", "", ""} << 0 << "";
    QTest::newRow("zero after 00") << QStringList{"00", "", "", ""} << 0 << 2 << "0"
                                   << QStringList{"00", "", "", ""} << 0 << "";
    // At cursor 0 the key would give 012, so it is refused.
    QTest::newRow("zero before 12") << QStringList{"12", "", "", ""} << 0 << 0 << "0"
                                    << QStringList{"12", "", "", ""} << 0 << "";
    QTest::newRow("period at the end") << QStringList{"192", "", "", ""} << 0 << 3 << ".1"
                                       << QStringList{"192", "1", "", ""} << 1 << "";
    // At cursor 1 the period is ignored; it moves on only from the end of the field, as in the row
    // above.
    QTest::newRow("period inside a field") << QStringList{"192", "", "", ""} << 0 << 1 << "."
                                           << QStringList{"192", "", "", ""} << 0 << "";
    // 10, 0 and 0 are shorter than three digits, so here the periods make the three moves.
    QTest::newRow("typing a whole address") << empty << 0 << 0 << "10.0.0.1"
                                            << QStringList{"10", "0", "0", "1"} << 3 << "";
    QTest::newRow("right at the end of the last field") << QStringList{"", "", "", "9"} << 3 << 1 << ">"
                                                        << QStringList{"", "", "", "9"} << 3 << "";
    QTest::newRow("left at the start") << QStringList{"1", "2", "", ""} << 1 << 0 << "<"
                                       << QStringList{"1", "2", "", ""} << 0 << "";
    QTest::newRow("left at the start of the first") << QStringList{"1", "", "", ""} << 0 << 0 << "<"
                                                    << QStringList{"1", "", "", ""} << 0 << "";
    // The first Backspace only steps back to the field with 12; the second one deletes the 2.
    QTest::newRow("backspace on an empty field") << QStringList{"12", "", "", ""} << 1 << 0 << "\b\b"
                                                 << QStringList{"1", "", "", ""} << 0 << "";
    QTest::newRow("backspace at the start of the first") << QStringList{"12", "", "", ""} << 0 << 0 << "\b"
                                                         << QStringList{"12", "", "", ""} << 0 << "";
}

void tst_IPLineEdit::typing()
{
    QFETCH(QStringList, start);
    QFETCH(int, field);
    QFETCH(int, cursor);
    QFETCH(QString, keys);
    QFETCH(QStringList, result);
    QFETCH(int, focusField);
    QFETCH(QString, selected);

    QIPLineEdit editor;
    editor.show();
    // Keys are sent to the application's focus widget, which is null until one of its windows is
    // active, so activation has to come before focus and typing.
    QApplication::setActiveWindow(&editor);
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    const QList<QLineEdit *> fields = fieldsOf(&editor);
    // The fields are filled directly, as the editor's setText() would reject the incomplete
    // addresses of these rows.
    for (int i = 0; i < 4; ++i)
        fields[i]->setText(start[i]);
    fields[field]->setFocus();
    // QLineEdit::setText() leaves the cursor at the end of the text, so the wanted position is set
    // after it.
    fields[field]->setCursorPosition(cursor);
    QTRY_COMPARE(QApplication::focusWidget(), fields[field]);

    for (const QChar key : keys) {
        // Looked up again for each key, because the key before may have moved the focus to a
        // neighbouring field.
        QWidget *target = QApplication::focusWidget();
        if (key == QLatin1Char('<'))
            QTest::keyClick(target, Qt::Key_Left);
        else if (key == QLatin1Char('>'))
            QTest::keyClick(target, Qt::Key_Right);
        else if (key == QLatin1Char('\b'))
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClick(target, key.toLatin1());
    }
    QCOMPARE(textsOf(&editor), result);
    QCOMPARE(QApplication::focusWidget(), fields[focusField]);
    // Tells a move that selects the target's text, as "305" does with the 7, from one that only
    // places the cursor.
    QCOMPARE(fields[focusField]->selectedText(), selected);
}

void tst_IPLineEdit::textHasPlainOctets_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("text");
    QTest::newRow("08 typed") << QStringList{"192", "168", "1", "08"} << "192.168.1.8";
    QTest::newRow("00 typed") << QStringList{"00", "0", "1", "255"} << "0.0.1.255";
    QTest::newRow("010 set") << QStringList{"192", "168", "010", "1"} << "192.168.10.1";
    // An empty field does not become 0: 10, empty, 07, empty reads "10..7.".
    QTest::newRow("empty fields stay empty") << QStringList{"10", "", "07", ""} << "10..7.";
}

// The card gets each octet as the number its field shows: a leading zero would read as octal there.
void tst_IPLineEdit::textHasPlainOctets()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, text);
    QIPLineEdit editor;
    const QList<QLineEdit *> edits = fieldsOf(&editor);
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(fields[i]);
    QCOMPARE(editor.text(), text);
}

// White dots in the middle of the 10-px gaps after the first three fields.
void tst_IPLineEdit::dots()
{
    QIPLineEdit editor;
    QPalette dark = editor.palette();
    // With a black base, a white pixel can only come from a dot.
    dark.setColor(QPalette::Base, Qt::black);
    editor.setPalette(dark);
    editor.resize(200, 30);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const QImage image = editor.grab().toImage();
    const QList<QLineEdit *> fields = fieldsOf(&editor);
    const int y = editor.height() / 2;
    for (int i = 0; i < 3; ++i) {
        // QRect::right() is left + width - 1, so one more gives the first pixel of the gap.
        const int gapStart = fields[i]->geometry().right() + 1;
        QCOMPARE(QColor(image.pixel(gapStart + 5, y)), QColor(Qt::white));
        // One pixel into the gap must not be white: the dot is a small mark in the middle and does
        // not fill the gap.
        QVERIFY(QColor(image.pixel(gapStart + 1, y)) != QColor(Qt::white));
    }
}

QTEST_MAIN(tst_IPLineEdit)
#include "tst_iplineedit.moc"
