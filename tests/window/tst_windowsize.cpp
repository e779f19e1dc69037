#include "window/WindowSize.h"

#include <QTest>

// The window's first place on screens from a large desktop to a small laptop at 150 %: the
// preferred size where there is room, smaller where there is not but never below the least
// size, centred on the screen it opens on, title bar and all inside its free area (the title bar
// kept in reach where the window cannot fit).
class TestWindowSize : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("fits");
        QTest::newRow("1920x1080 at 100 %") << QRect(0, 0, 1920, 1040) << QSize(960, 720) << true;
        QTest::newRow("1366x768 at 100 %") << QRect(0, 0, 1366, 728) << QSize(960, 623) << true;
        QTest::newRow("1366x768 at 125 %, the least height")
            << QRect(0, 0, 1093, 576) << QSize(960, WindowSize::minimum.height()) << true;
        QTest::newRow("task bar on the left") << QRect(38, 0, 1055, 700) << QSize(949, 598) << true;
        QTest::newRow("second screen, 1280x1024 at 150 %")
            << QRect(1920, 0, 853, 650) << QSize(767, 553) << true;
        QTest::newRow("1280x720 at 150 %, below the least size")
            << QRect(0, 0, 853, 448) << QSize(767, WindowSize::minimum.height()) << false;
    }

    void fitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        QFETCH(bool, fits);
        const QRect contents = WindowSize::first(available);
        QCOMPARE(contents.size(), size);
        const QRect frame = contents.adjusted(0, -WindowSize::titleBar, 0, 0);
        QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
        QVERIFY(frame.top() >= available.top());
        QCOMPARE(available.contains(frame), fits);
        if (fits)
            QVERIFY(qAbs(frame.center().y() - available.center().y()) <= 1);
    }
};

QTEST_GUILESS_MAIN(TestWindowSize)
#include "tst_windowsize.moc"
