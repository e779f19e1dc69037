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
        QTest::newRow("1920x1080 at 100 %") << QRect(0, 0, 1920, 1040) << QSize(960, 720);
        QTest::newRow("1366x768 at 100 %") << QRect(0, 0, 1366, 728) << QSize(960, 623);
        QTest::newRow("1366x768 at 125 %") << QRect(0, 0, 1093, 576) << QSize(960, 486);
        QTest::newRow("task bar on the left") << QRect(38, 0, 1055, 614) << QSize(949, 520);
        QTest::newRow("second screen, 1280x1024 at 150 %")
            << QRect(1920, 0, 853, 650) << QSize(767, 553);
        QTest::newRow("1280x720 at 150 %, below the least size")
            << QRect(0, 0, 853, 448) << QSize(767, WindowSize::minimum.height());
    }

    void fitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        const QRect contents = WindowSize::first(available);
        QCOMPARE(contents.size(), size);
        const QRect frame = contents.adjusted(0, -WindowSize::titleBar, 0, 0);
        QVERIFY(qAbs(frame.center().x() - available.center().x()) <= 1);
        QVERIFY(frame.top() >= available.top());
        if (frame.height() <= available.height()) {
            QVERIFY(qAbs(frame.center().y() - available.center().y()) <= 1);
            QVERIFY(available.contains(frame));
        }
    }
};

QTEST_GUILESS_MAIN(TestWindowSize)
#include "tst_windowsize.moc"
