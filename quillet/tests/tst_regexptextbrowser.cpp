// The validated text browser: typed, input-method, pasted and dropped text against a validator.

#include "cuswidget/QRegExpTextBrowser.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QtTest>

#include <memory>

namespace {

// insertFromMimeData() is protected in QTextEdit. Making it public lets a test hand over dropped
// data directly, without simulating a drag.
class BrowserProbe : public QRegExpTextBrowser
{
public:
    using QRegExpTextBrowser::insertFromMimeData;
};

// Sends one key press and reports whether the browser accepted it.
bool press(QWidget *widget, int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A new key event starts out accepted, so press() returns false only when a handler explicitly
    // ignores the key. The event goes straight to the widget, which needs neither focus nor a
    // visible window.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

} // namespace

class tst_RegExpTextBrowser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedKeys_data();
    void typedKeys();
    void withoutValidator();
    void validatorDestroyed();
    void deleteRemovesOnce();
    void shortcutsActOnce_data();
    void shortcutsActOnce();
    void pasteAndDropValidated();
    void inputMethodCommit();

private:
    std::unique_ptr<BrowserProbe> m_browser;
    std::unique_ptr<QRegularExpressionValidator> m_validator;
};

// Runs before every test and every data row, so each starts with a new browser, an empty undo
// history and the validator attached.
void tst_RegExpTextBrowser::init()
{
    m_browser = std::make_unique<BrowserProbe>();
    m_browser->setReadOnly(false);
    m_browser->setUndoRedoEnabled(true); // a text browser starts without undo
    // The pattern takes hex digits and blanks, one or more. The test keeps ownership of the
    // validator; the browser is only handed a pointer.
    m_validator = std::make_unique<QRegularExpressionValidator>(
        QRegularExpression(QStringLiteral("^[A-Fa-f0-9 ]+$")));
    m_browser->setValidator(m_validator.get());
    QCOMPARE(m_browser->validator(), m_validator.get());
}

void tst_RegExpTextBrowser::cleanup()
{
    // The browser goes first, so its validator is still alive while it is destroyed.
    // validatorDestroyed() covers the opposite order.
    m_browser.reset();
    m_validator.reset();
}

void tst_RegExpTextBrowser::typedKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("document");

    QTest::newRow("hex digit") << int(Qt::Key_A) << "A" << true << "12A";
    QTest::newRow("blank") << int(Qt::Key_Space) << " " << true << "12 ";
    QTest::newRow("not hex") << int(Qt::Key_G) << "G" << false << "12";
    QTest::newRow("punctuation") << int(Qt::Key_Comma) << "," << false << "12";
    QTest::newRow("arrow has no text") << int(Qt::Key_Left) << "" << true << "12";
    // Backspace carries the control character "\b" as its text, which the pattern does not allow.
    // It must still work, so such keys cannot be judged like typed characters.
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << true << "1";
}

void tst_RegExpTextBrowser::typedKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, document);

    m_browser->setPlainText(QStringLiteral("12"));
    // setPlainText() leaves the cursor at the start; without this move the first row would give
    // "A12" instead of "12A".
    m_browser->moveCursor(QTextCursor::End);
    QCOMPARE(press(m_browser.get(), key, text), accepted);
    QCOMPARE(m_browser->toPlainText(), document);
}

void tst_RegExpTextBrowser::withoutValidator()
{
    m_browser->setValidator(nullptr);
    QVERIFY(press(m_browser.get(), Qt::Key_G, QStringLiteral("G")));
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("G"));
}

void tst_RegExpTextBrowser::validatorDestroyed()
{
    m_validator.reset();
    // The browser has to notice that its validator was deleted and report none. A pointer kept
    // past this moment would be used by the next key press.
    QCOMPARE(m_browser->validator(), nullptr);
    QVERIFY(press(m_browser.get(), Qt::Key_Z, QStringLiteral("z")));
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("z"));
}

void tst_RegExpTextBrowser::deleteRemovesOnce()
{
    m_browser->setPlainText(QStringLiteral("ABCD"));
    QTextCursor cursor = m_browser->textCursor();
    cursor.setPosition(1);
    // Selects only the "B", between positions 1 and 2. If the key were handled twice, "C" would go
    // as well and the result would be "AD" instead of "ACD".
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    m_browser->setTextCursor(cursor);
    QVERIFY(press(m_browser.get(), Qt::Key_Delete, QString()));
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("ACD"));

    // Without a selection Delete takes the next character, once.
    QVERIFY(press(m_browser.get(), Qt::Key_Delete, QString()));
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("AD"));
}

void tst_RegExpTextBrowser::shortcutsActOnce_data()
{
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("validated");
    QTest::addColumn<QString>("document");
    // Both halves expect the same documents because every text used is valid under the pattern;
    // the validator must not alter how the shortcuts behave.
    for (const bool validated : {true, false}) {
        const char *suffix = validated ? " validated" : " free";
        // Pasting "12 AB" after "AB " gives "AB 12 AB". A second paste from the same key press
        // would add another "12 AB" at the end.
        QTest::addRow("paste%s", suffix) << "paste" << validated << "AB 12 AB";
        QTest::addRow("undo%s", suffix) << "undo" << validated << "AB 1";
        QTest::addRow("cut%s", suffix) << "cut" << validated << "";
    }
}

// The result matches a plain text edit given the same keys: one paste, one undo step.
void tst_RegExpTextBrowser::shortcutsActOnce()
{
    QFETCH(QString, shortcut);
    QFETCH(bool, validated);
    QFETCH(QString, document);

    if (!validated)
        m_browser->setValidator(nullptr);
    QApplication::clipboard()->setText(QStringLiteral("12 AB"));
    QTextEdit reference;
    // The same steps run on a plain QTextEdit, so the expected text is itself checked against Qt's
    // own behaviour.
    for (QTextEdit *edit : {static_cast<QTextEdit *>(m_browser.get()), &reference}) {
        edit->setPlainText(QStringLiteral("AB "));
        edit->moveCursor(QTextCursor::End);
        if (shortcut == QLatin1String("paste")) {
            // With Ctrl held the key's text is a control character, not a letter. A validator
            // applied to it would refuse the shortcut.
            press(edit, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        } else if (shortcut == QLatin1String("undo")) {
            press(edit, Qt::Key_1, QStringLiteral("1"));
            edit->moveCursor(QTextCursor::Start); // ends the typing group, so each undo is one step
            press(edit, Qt::Key_2, QStringLiteral("2"));
            // The document is "2AB 1" before this key. One undo removes the "2" and leaves "AB 1";
            // two would leave "AB ".
            press(edit, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
        } else {
            edit->selectAll();
            press(edit, Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier);
        }
        QCOMPARE(edit->toPlainText(), document);
    }
}

void tst_RegExpTextBrowser::pasteAndDropValidated()
{
    QApplication::clipboard()->setText(QStringLiteral("XYZ"));
    m_browser->setPlainText(QStringLiteral("AB"));
    m_browser->moveCursor(QTextCursor::End);
    // The pattern accepts none of the letters in "XYZ", so the key press must leave the document
    // as it was.
    press(m_browser.get(), Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("AB"));

    QMimeData dropped;
    dropped.setText(QStringLiteral("hello"));
    // The text is refused as a whole, not filtered: the "e" in "hello" is a valid hex digit, yet
    // nothing is inserted.
    m_browser->insertFromMimeData(&dropped);
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("AB"));
    dropped.setText(QStringLiteral(" 0F"));
    m_browser->insertFromMimeData(&dropped);
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("AB 0F"));
}

// Input methods deliver finished text in an event of their own, not as key presses, so the
// validator has to be applied on that path too.
void tst_RegExpTextBrowser::inputMethodCommit()
{
    m_browser->setPlainText(QStringLiteral("AB"));
    m_browser->moveCursor(QTextCursor::End);
    QInputMethodEvent refused;
    refused.setCommitString(QStringLiteral("文字"));
    QApplication::sendEvent(m_browser.get(), &refused);
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("AB"));

    // A fresh event with valid text shows that the refusal did not block later input: "C" is added
    // after "AB".
    QInputMethodEvent accepted;
    accepted.setCommitString(QStringLiteral("C"));
    QApplication::sendEvent(m_browser.get(), &accepted);
    QCOMPARE(m_browser->toPlainText(), QStringLiteral("ABC"));
}

QTEST_MAIN(tst_RegExpTextBrowser)
#include "tst_regexptextbrowser.moc"
