/*
 * Elides over-long file names at a fixed pixel width and checks the result. Each data row gives a
 * name, a width and the end that must survive; the test measures with the font of file names and
 * checks width, end and ellipsis together.
 */
#include "widgets/ShownName.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"

#include <QFontMetrics>
#include <QTest>

// A name too long for its row gives way in its middle and keeps its extension.
class TestShownName : public QObject
{
    Q_OBJECT

private slots:
    void aLongNameKeepsItsExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("end");
        const QString longStem = QStringLiteral("rapport annuel ").repeated(12);
        QTest::newRow("fits, unchanged") << "plan.txt" << 300 << "plan.txt";
        QTest::newRow("file") << longStem + "final.pdf" << 300 << "final.pdf";
        QTest::newRow("two dots") << longStem + "archive.tar.gz" << 300 << "archive.tar.gz";
        // The one dot opens the name, so what follows it is no extension; the expected end is the
        // stem's last words, trailing space included.
        QTest::newRow("dot first, no extension") << "." + longStem << 300 << "rapport annuel ";
        QTest::newRow("no extension") << longStem + "fin" << 300 << "fin";
        QTest::newRow("no room for the extension") << longStem + ".pdf" << 30 << "";
    }

    void aLongNameKeepsItsExtension()
    {
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(QString, end);
        const QFontMetrics metrics(Typeface::font(Theme::fileText));

        const QString shown = ShownName::elided(metrics, name, width);

        QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
        QVERIFY2(shown.endsWith(end), qPrintable(shown));
        // Holds both ways: a name that fits must come back untouched, and one too wide must
        // change.
        QCOMPARE(shown == name, metrics.horizontalAdvance(name) <= width);
        if (shown != name)
            QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    }
};

QTEST_MAIN(TestShownName)
#include "tst_shownname.moc"
