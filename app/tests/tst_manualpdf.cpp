// A manual's PDF as a reader takes text out of it: file names, paths and commands (the text's code
// spans) come out exactly as written, in a fixed-pitch font, so that a copied path names the file.
// Read back with poppler's pdftotext and pdffonts.

#include "ManualPdf.h"
#include "StillPicture.h"
#include "WholeFile.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {
QByteArray run(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QByteArray();
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}
} // namespace

class tst_ManualPdf : public QObject
{
    Q_OBJECT

private slots:
    void codeComesOutAsWritten_data();
    void codeComesOutAsWritten();
    void failedWriteKeepsTheEarlierPdf();
    void pictureOnlyOfAStillWindow_data();
    void pictureOnlyOfAStillWindow();
    void waitEndsOverQuestions_data();
    void waitEndsOverQuestions();
    void closingLeavesADialogFreedMeanwhile();
    void makerSaysWhyAFolderCannotBeMade_data();
    void makerSaysWhyAFolderCannotBeMade();
};

void tst_ManualPdf::codeComesOutAsWritten_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");

    QTest::newRow("en, a settings file") << "en" << "It reads `~/.config/Hobrel.ini` first." << "~/.config/Hobrel.ini";
    QTest::newRow("en, a key file") << "en" << "Copy `simbus-ota-key-config.json` there." << "simbus-ota-key-config.json";
    QTest::newRow("zh_CN, a settings file") << "zh_CN" << QString::fromUtf8("它从 `~/.config/Hobrel.ini` 读取。")
                                           << "~/.config/Hobrel.ini";
}

void tst_ManualPdf::codeComesOutAsWritten()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, code);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString markdown = dir.filePath(QStringLiteral("manual.md"));
    QFile source(markdown);
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("## Section\n\n" + text.toUtf8() + "\n");
    source.close();
    const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
    QStringList said;
    QVERIFY2(ManualPdf::write(markdown, dir.path(), pdf, language, [&](const QString &line) { said << line; }),
             qPrintable(said.join(QLatin1Char('\n'))));

    const QString extracted = QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QVERIFY2(!extracted.isEmpty(), "pdftotext (poppler-utils) is not installed or read nothing");
    QVERIFY2(extracted.contains(code), qPrintable(extracted));
    const QByteArray fonts = run(QStringLiteral("pdffonts"), {pdf});
    QVERIFY2(fonts.contains("Mono"), fonts.constData());
}

// A PDF that cannot be written whole (a disk that fills part way) is reported, and the earlier PDF
// stays as it was with nothing left beside it.
void tst_ManualPdf::failedWriteKeepsTheEarlierPdf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString markdown = dir.filePath(QStringLiteral("manual.md"));
    QFile source(markdown);
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("## Section\n\nSome text.\n");
    source.close();
    const QString pdf = dir.filePath(QStringLiteral("manual.pdf"));
    QFile earlier(pdf);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("the earlier manual");
    earlier.close();

    WholeFile::setCutPaths({pdf});
    const auto uncut = qScopeGuard([] { WholeFile::setCutPaths({}); });
    QStringList said;
    QVERIFY(!ManualPdf::write(markdown, dir.path(), pdf, QStringLiteral("en"), [&](const QString &line) { said << line; }));
    QVERIFY2(said.join(QLatin1Char('\n')).contains(QStringLiteral("cannot write %1").arg(pdf)), qPrintable(said.join(QLatin1Char('\n'))));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("the earlier manual"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("manual.md"), QStringLiteral("manual.pdf")}));
}

namespace {
// Draws something new each time it is drawn, as a page that never settles.
class Restless : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(++m_drawn));
    }

private:
    int m_drawn = 0;
};

// Up to two questions asked in their own event loops while a wait runs, the second as the first is
// closed. A rescue closes them after 30 s, only so that a wait stuck behind one fails instead of
// hanging the test.
struct Questions
{
    explicit Questions(int count)
    {
        if (count > 1)
            QObject::connect(&first, &QDialog::rejected, &second, [this] {
                if (!rescue.isActive())
                    return;
                second.exec();
            });
        for (QDialog *dialog : {&first, &second})
            QObject::connect(dialog, &QDialog::rejected, dialog, [this] { ++answered; });
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, &rescue, [this] {
            rescued = first.isVisible() || second.isVisible();
            second.reject();
            first.reject();
        });
        rescue.start(30000);
    }
    void ask() { first.exec(); }
    // What the maker does at each look: closes what covers the page.
    static void closeAll() { closeDialogsOver(nullptr); }

    QDialog first;
    QDialog second;
    int answered = 0;
    bool rescued = false;
    QTimer rescue;
};
} // namespace

void tst_ManualPdf::pictureOnlyOfAStillWindow_data()
{
    QTest::addColumn<bool>("restless");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("questions");

    QTest::newRow("still") << false << false << true << 0;
    QTest::newRow("drawn anew each time") << true << false << false << 0;
    QTest::newRow("busy all along") << false << true << false << 0;
    // Questions opened in their own event loops while the page is looked at: `busy` still closes each.
    QTest::newRow("a question meanwhile") << false << false << true << 1;
    QTest::newRow("a question asked as another closes") << false << false << true << 2;
}

// A page's picture is taken once it stands still; a page that never does gives no picture, not a
// half-drawn one.
void tst_ManualPdf::pictureOnlyOfAStillWindow()
{
    QFETCH(bool, restless);
    QFETCH(bool, busy);
    QFETCH(bool, taken);
    QFETCH(int, questions);

    std::unique_ptr<QWidget> widget(restless ? new Restless : new QWidget);
    widget->resize(120, 80);
    Questions asked(questions);
    if (questions > 0)
        QTimer::singleShot(0, &asked.first, [&asked] { asked.ask(); });
    const QImage picture = stillPicture(widget.get(), 150, taken ? 20000 : 1000, [busy] {
        Questions::closeAll();
        return busy;
    });
    QVERIFY2(!asked.rescued, "the question stayed open over the wait");
    QCOMPARE(!picture.isNull(), taken);
    if (taken)
        QCOMPARE(picture.size(), widget->grab().size());
}

void tst_ManualPdf::waitEndsOverQuestions_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("clickAsks");
    QTest::addColumn<int>("awaited");
    QTest::addColumn<bool>("met");

    QTest::newRow("a question meanwhile") << 1 << 0 << 1 << true;
    QTest::newRow("a question asked as another closes") << 2 << 0 << 2 << true;
    QTest::newRow("a question asked by the click") << 1 << 1 << 1 << true;
    QTest::newRow("never met, a question meanwhile") << 1 << 0 << 1 << false;
    // The click goes on asking after what the wait waits for holds (a page that opens, then asks).
    QTest::newRow("met at once, the click asks twice in turn") << 1 << 2 << 0 << true;
}

// The maker's wait for a card or a page, after the click that asks for it, closes the questions
// asked meanwhile (even by the click itself, also after what it waits for holds) and ends within its
// time.
void tst_ManualPdf::waitEndsOverQuestions()
{
    QFETCH(int, questions);
    QFETCH(int, clickAsks);
    QFETCH(int, awaited);
    QFETCH(bool, met);

    Questions asked(questions);
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, &button, [&] {
        for (int i = 0; i < clickAsks; ++i)
            asked.ask();
    });
    if (clickAsks == 0)
        QTimer::singleShot(0, &asked.first, [&asked] { asked.ask(); });
    const bool done = waitFor(
        [&] {
            Questions::closeAll();
            return met && asked.answered >= awaited;
        },
        met ? 20000 : 1000, [&button] { button.click(); });
    QVERIFY2(!asked.rescued, "the question stayed open over the wait");
    QCOMPARE(done, met);
}

// Closing what covers the window, a dialog freed as another closes (a window that takes its companion
// with it) is not touched again.
void tst_ManualPdf::closingLeavesADialogFreedMeanwhile()
{
    QWidget window;
    QPointer<QDialog> one = new QDialog;
    QPointer<QDialog> other = new QDialog;
    // Whichever closes first frees the other.
    QObject::connect(one, &QDialog::rejected, [&other] { delete other.data(); });
    QObject::connect(other, &QDialog::rejected, [&one] { delete one.data(); });
    one->show();
    other->show();
    closeDialogsOver(&window);
    QVERIFY(one.isNull() != other.isNull());
    QVERIFY(!(one ? one : other)->isVisible());
    delete one.data();
    delete other.data();
}

void tst_ManualPdf::makerSaysWhyAFolderCannotBeMade_data()
{
    QTest::addColumn<QString>("option");

    QTest::newRow("the PDFs' folder") << "--out";
    QTest::newRow("the pictures' folder") << "--pictures";
}

// A folder the maker cannot make (a file stands in its way) is named with the reason, before any
// picture is taken, and the run fails.
void tst_ManualPdf::makerSaysWhyAFolderCannotBeMade()
{
    QFETCH(QString, option);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile inTheWay(dir.filePath(QStringLiteral("file")));
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    const QString blocked = dir.filePath(QStringLiteral("file/folder"));
    QStringList arguments{QStringLiteral("--language"), QStringLiteral("en"), QStringLiteral("--text"), dir.path(),
                          QStringLiteral("--pictures"), dir.filePath(QStringLiteral("pictures")), QStringLiteral("--out"),
                          dir.filePath(QStringLiteral("out"))};
    arguments[arguments.indexOf(option) + 1] = blocked;

    QProcess maker;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(QLatin1String(name), dir.path());
    maker.setProcessEnvironment(environment);
    maker.start(QStringLiteral(MANUALMAKER), arguments);
    QVERIFY2(maker.waitForFinished(30000), "the maker went on without its folder");
    const QString said = QString::fromLocal8Bit(maker.readAllStandardError());
    QCOMPARE(maker.exitCode(), 1);
    QVERIFY2(said.contains(blocked + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOTDIR))), qPrintable(said));
}

QTEST_MAIN(tst_ManualPdf)
#include "tst_manualpdf.moc"
