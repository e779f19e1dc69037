// window_run DESC ROOT: creates a described tree through the window's own run (« Créer la
// Structure », offscreen), timing the run from the press to its report, and the longest time the
// window went without painting meanwhile.
#include "Fakes.h"
#include "PaintGaps.h"
#include "TreeDescription.h"
#include "document/LayoutDocument.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"
#include "window/base/RunPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: window_run DESC ROOT\n", stderr);
        return 2;
    }
    FakePlatform fakes;
    QuimbelApp window(fakes.platform());
    window.show();
    QuimbelHomePage* page = window.homePage();
    page->document().reset(TreeDescription::parse(TreeDescription::readAll(argv[1])));
    fakes.chooser.answers.push_back(QString::fromLocal8Bit(argv[2]));
    page->selectDirectory();

    PaintGaps gaps(page->runPanel());
    QEventLoop loop;
    QObject::connect(page, &QuimbelHomePage::runFinished, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    gaps.start();
    page->createStructure();
    loop.exec();
    const qint64 runMs = clock.elapsed();
    gaps.stop();
    std::printf(
        "run %lld ms, longest time without a paint %lld ms: %s\n", static_cast<long long>(runMs),
        static_cast<long long>(gaps.longestMs()),
        qPrintable(page->runPanel()->text().replace(QLatin1Char('\n'), QLatin1String(" / "))));
    return page->runPanel()->text().startsWith(QStringLiteral("Structure créée")) ? 0 : 1;
}
