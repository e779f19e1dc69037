// Names with variables at scale: filling in and checking 100,000 names against checking the same
// names written plainly (FillTiming.h), and the form of values refilling its preview at every
// keystroke.
// A layout of 10,000 items, then one of 999,999, every name holding the form's one text field, is
// opened in the real window's form (timed from « Créer la Structure » until the form is painted);
// each keystroke in the field (typed, then erased) is timed from the key until the window has
// been repainted. A layout past PreviewFill::atOnce items is refilled on a worker, so there the
// keystroke's time is the window's, not the fill's. Run it with QT_QPA_PLATFORM=offscreen.
// Usage: variables
#include "Fakes.h"
#include "FillTiming.h"
#include "editor/FolderEditor.h"
#include "widgets/FloatingLabelField.h"
#include "widgets/Typeface.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"
#include "window/values/ValuesForm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace
{

struct Figures {
    double median;
    double p95;
};

Figures figures(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]};
}

// What a keystroke leaves for the event loop, handled as the loop would, then one synchronous
// paint of the whole window.
void settle(QWidget* window)
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    window->repaint();
    QCoreApplication::processEvents();
}

// Breadth first: each folder gets 3 subfolders and 6 files until the tree holds `items`; every
// name holds the field « Client ».
void fillTree(QuimbelHomePage* page, int items)
{
    const int roots = items / 1000 + 1;
    for (int i = 0; i < roots; ++i)
        page->addFolder();
    std::deque<FolderStructure*> waiting;
    for (const auto& root : page->folders()) {
        auto* folder = const_cast<FolderStructure*>(root.get());
        folder->name = "{saisie=Client=Durand} " + std::to_string(waiting.size());
        waiting.push_back(folder);
    }
    for (int count = roots; count < items; count += 9) {
        FolderStructure* folder = waiting.front();
        waiting.pop_front();
        for (int i = 0; i < 3; ++i)
            waiting.push_back(
                &folder->addSubfolder("Dossier " + std::to_string(count + i) + " {saisie=Client}"));
        for (int i = 0; i < 6; ++i)
            folder->addFile("{saisie=Client} fichier-" + std::to_string(count + 3 + i) + ".txt");
    }
}

void key(QWidget* target, int code, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

void formPreview(int items, int keystrokes)
{
    FakePlatform fakes;
    QuimbelApp window(fakes.platform());
    window.resize(900, 700);
    window.show();
    QuimbelHomePage* page = window.homePage();
    fillTree(page, items);
    page->editor()->redisplay();
    QTemporaryDir disk;
    fakes.chooser.answers.push_back(disk.path());
    page->selectDirectory();
    QElapsedTimer opening;
    opening.start();
    page->createStructure();
    auto* form = window.findChild<ValuesForm*>();
    QLineEdit* field = form->findChild<FloatingLabelField*>()->lineEdit();
    field->setFocus();
    field->end(false);
    settle(&window);
    const double openMs = double(opening.nsecsElapsed()) / 1e6;

    std::vector<double> ms;
    const QString typed = QStringLiteral("Martin");
    for (int i = 0; i < keystrokes; ++i) {
        const int at = i % (2 * int(typed.size()));
        const bool typing = at < typed.size();
        QElapsedTimer clock;
        clock.start();
        if (typing)
            key(field, Qt::Key_unknown, typed.mid(at, 1));
        else
            key(field, Qt::Key_Backspace, QString());
        settle(&window);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const Figures f = figures(ms);
    std::printf("form at %d items: opened in %.0f ms; a keystroke: median %.1f ms, p95 %.1f ms\n",
                items, openMs, f.median, f.p95);
    form->cancel();
}

} // namespace

int main(int argc, char* argv[])
{
    Typeface::chooseFontEngine();
    QApplication app(argc, argv);
    std::puts(qPrintable(fillTiming(15)));
    formPreview(10000, 200);
    formPreview(999999, 30);
    return 0;
}
