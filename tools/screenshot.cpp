// Renders the real window with a sample tree to PNG files, for the README and for looking at
// both themes, with and without the name dialog, and a long tree scrolled: screenshot OUT_DIR
#include "Fakes.h"
#include "editor/FolderEditor.h"
#include "editor/FolderList.h"
#include "editor/FolderWidget.h"
#include "editor/NameDialog.h"
#include "widgets/MaterialButton.h"
#include "window/QuimbelApp.h"
#include "window/QuimbelHomePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTimer>

namespace
{

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    FakePlatform fakes;
    QuimbelApp window(fakes.platform());
    window.resize(900, 680);
    window.show();
    QuimbelHomePage* page = window.homePage();
    page->addFolder();
    page->addFolder();
    auto& year = const_cast<FolderStructure&>(*page->folders()[0]);
    year.name = "Année scolaire 2027";
    auto& term = year.addSubfolder("Trimestre 1");
    term.addSubfolder("Élèves de 3e");
    term.addFile("Plan de cours.docx");
    year.addSubfolder("Trimestre 2");
    year.addFile("Lisez-moi.txt");
    page->editor()->redisplay();
    FolderList* list = page->folderList();
    list->reveal(year)->setExpanded(true);
    list->reveal(*year.subfolders[0])->setExpanded(true);
    settle(300);

    for (const char* theme : {"light", "dark"}) {
        window.grab().save(out + QStringLiteral("/quimbel-") + QLatin1String(theme) +
                           QStringLiteral(".png"));
        list->reveal(year)->editFolder();
        settle(300);
        window.grab().save(out + QStringLiteral("/quimbel-") + QLatin1String(theme) +
                           QStringLiteral("-dialog.png"));
        window.findChild<NameDialog*>()->cancelButton()->click();
        window.toggleTheme();
        settle(400);
    }
    page->createStructure();
    settle(100);
    window.grab().save(out + QStringLiteral("/quimbel-message.png"));
    auto& term2 = const_cast<FolderStructure&>(*page->folders()[0]->subfolders[1]);
    for (int i = 0; i < 12; ++i) {
        term2.addSubfolder("Semaine " + std::to_string(i + 1)).addFile("Notes.txt");
        term2.addFile("Fiche " + std::to_string(i + 1) + ".pdf");
    }
    page->editor()->redisplay();
    list->reveal(term2)->setExpanded(true);
    list->reveal(*term2.subfolders[2])->setExpanded(true);
    settle(300);
    list->verticalScrollBar()->setValue(333);
    settle(100);
    window.grab().save(out + QStringLiteral("/quimbel-long-light.png"));
    window.toggleTheme();
    settle(400);
    window.grab().save(out + QStringLiteral("/quimbel-long-dark.png"));
    return 0;
}
