// The result of a comparison of 200 trees of 100 differences each (20,000 lines) in the view
// the window shows it in: the time from show() until the view has been painted, then a jump to
// the middle of the list and a page down, each until painted. The report is made in memory: the
// comparison itself is timed by bench/many. Run it with QT_QPA_PLATFORM=offscreen.
// Usage: comparison_view
#include "layout/compare/ComparisonReport.h"
#include "widgets/Theme.h"
#include "widgets/Typeface.h"
#include "window/compare/ComparisonView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTreeView>
#include <cstdio>

namespace
{

constexpr int trees = 200;
constexpr int differencesPerTree = 100;

ComparisonReport largeReport()
{
    ComparisonReport report;
    for (int t = 0; t < trees; ++t) {
        const QString name = QStringLiteral("Client %1").arg(t + 1);
        TreeComparison& tree = report.trees.emplace_back(TreeComparison{name, {}, {}, nullptr});
        for (int d = 0; d < differencesPerTree; ++d)
            tree.add({Difference::Kind(d % Difference::kindCount),
                      name + QStringLiteral("/Dossier %1/Fichier %2.txt").arg(d / 10).arg(d),
                      d % Difference::kindCount == int(Difference::Kind::nameDiffers)
                          ? QStringLiteral("fichier %1.txt").arg(d)
                          : QString()});
    }
    return report;
}

double paintedAfter(QWidget* view, const std::function<void()>& act)
{
    QElapsedTimer timer;
    timer.start();
    act();
    QCoreApplication::sendPostedEvents();
    view->repaint();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    Typeface::chooseFontEngine();
    QApplication app(argc, argv);
    Theme::apply(false);
    const ComparisonReport report = largeReport();
    ComparisonView view;
    view.resize(900, 600);
    view.show();
    QCoreApplication::processEvents();
    QScrollBar* scroll = view.list()->verticalScrollBar();
    const double shown =
        paintedAfter(&view, [&] { view.showReport(report, QStringLiteral("/srv/clients")); });
    const double middle = paintedAfter(&view, [&] { scroll->setValue(scroll->maximum() / 2); });
    const double page =
        paintedAfter(&view, [&] { scroll->setValue(scroll->value() + scroll->pageStep()); });
    std::printf("comparison view %d trees x %d differences: shown %.1f ms, to the middle %.1f ms, "
                "page down %.1f ms\n",
                trees, differencesPerTree, shown, middle, page);
    return 0;
}
