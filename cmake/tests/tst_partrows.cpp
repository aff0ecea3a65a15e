// A QtTest program with awkward rows, run in parts by run_test_part.sh from test_run_test_part.py:
// every row it runs is appended to $PART_LOG as "<function>|<tag>"; the row named by $PART_FAIL
// fails and the one named by $PART_CRASH aborts.
#include <QFile>
#include <QtTest>

#include <cstdlib>

class PartRows : public QObject {
    Q_OBJECT

    static void ran(const char *function)
    {
        const char *tag = QTest::currentDataTag();
        const QByteArray row = QByteArray(function) + '|' + (tag ? tag : "");
        QFile log(qEnvironmentVariable("PART_LOG"));
        if (!log.open(QIODevice::Append))
            qFatal("cannot open the row log");
        log.write(row + '\n');
        log.close();
        if (row == qgetenv("PART_CRASH"))
            std::abort();
        if (row == qgetenv("PART_FAIL"))
            QFAIL("this row fails on purpose");
    }

private slots:
    void withoutData() { ran("withoutData"); }

    void awkward_data()
    {
        QTest::addColumn<int>("unused");
        for (const char *tag : {"with blanks", "a \"quoted\" word", "it's", "colon: a:b", "non-ASCII \xc3\xbc \xe6\xa0\xa1",
                                " leading blank", "trailing blank ", "*?[glob]", "back\\slash", "$HOME", "-dash", "last"})
            QTest::newRow(tag) << 0;
    }
    void awkward() { ran("awkward"); }

    // Rows that "function:tag" cannot pick alone: the second of two with one tag, and an empty tag.
    void sameTag_data()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("twice") << 0;
        QTest::newRow("other") << 0;
        QTest::newRow("twice") << 0;
    }
    void sameTag() { ran("sameTag"); }

    void emptyTag_data()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("before") << 0;
        QTest::newRow("") << 0;
        QTest::newRow("after") << 0;
    }
    void emptyTag() { ran("emptyTag"); }

    void single_data()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("only") << 0;
    }
    void single() { ran("single"); }

    void alsoWithoutData() { ran("alsoWithoutData"); }
};

QTEST_GUILESS_MAIN(PartRows)
#include "tst_partrows.moc"
