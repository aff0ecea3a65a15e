// A manual's PDF as a reader takes text out of it: file names, paths and commands (the text's code
// spans) come out exactly as written, in a fixed-pitch font, so that a copied path names the file.
// Read back with poppler's pdftotext and pdffonts.

#include "ManualPdf.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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

QTEST_MAIN(tst_ManualPdf)
#include "tst_manualpdf.moc"
