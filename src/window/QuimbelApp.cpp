/*
 * Holds the home page in a top-level window and ties it to what lies outside: the theme, the
 * title, the command line and the closing of the window. start() sorts the arguments, and
 * openArguments() and captureFolder() pass them to the page. Opening a layout and closing the
 * window both go through whenWorkStopped(), so what they do runs in a callback that may come
 * later. The title and the unsaved sign follow the document's signals.
 */
#include "QuimbelApp.h"

#include "ImportActions.h"
#include "QuimbelHomePage.h"
#include "WindowSize.h"
#include "document/LayoutDocument.h"
#include "layout/base/FolderArgument.h"
#include "layout/base/RawArguments.h"
#include "widgets/CrossFade.h"
#include "widgets/ReadingOrder.h"
#include "widgets/Theme.h"
#include "window/base/LayoutSession.h"
#include "window/base/MessageBar.h"

#include <QCloseEvent>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QVBoxLayout>

QuimbelApp::QuimbelApp(Platform platform, QWidget* parent)
    : QWidget(parent), homePage_(new QuimbelHomePage(
                           platform, [this] { toggleTheme(); }, this))
{
    Theme::apply(isDarkMode_);
    LayoutDocument& document = homePage_->document();
    connect(&document, &LayoutDocument::modifiedChanged, this, &QWidget::setWindowModified);
    connect(&document, &LayoutDocument::filePathChanged, this, &QuimbelApp::updateTitle);
    // The signal tells only later changes of the path, so the first title is set by hand.
    updateTitle();
    setMinimumSize(WindowSize::minimum);
    setGeometry(WindowSize::first(screen()->availableGeometry()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(homePage_);
}

void QuimbelApp::toggleTheme()
{
    crossFade(this, [this] {
        // Flipped before the two calls, so that the application and the page receive the same
        // value.
        isDarkMode_ = !isDarkMode_;
        Theme::apply(isDarkMode_);
        homePage_->setDarkMode(isDarkMode_);
    });
}

bool QuimbelApp::focusNextPrevChild(bool next)
{
    return focusInReadingOrder(this, next);
}

void QuimbelApp::openLayout(const QString& path)
{
    // The path is captured by value, as the callback may run after the caller's string is gone.
    homePage_->whenWorkStopped(QuimbelHomePage::Leaving::OpenLayout,
                               [this, path] { homePage_->session().openFile(path); });
}

namespace
{

QString shownPath(const QString& path)
{
    // Makes a relative path complete, since it has a meaning only against the current working
    // directory, and gives it the system's separators.
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

void QuimbelApp::start(const QStringList& arguments, const QByteArrayList& rawArguments)
{
    // One refusal stops the whole start: no layout is opened, no folder chosen and no capture
    // begun.
    if (const auto refusal = RawArguments::refusal(rawArguments)) {
        homePage_->messageBar()->showMessage(*refusal);
        return;
    }
    QCommandLineParser options;
    options.addPositionalArgument(QStringLiteral("modèle"),
                                  QStringLiteral("Le modèle (.quimbel) à ouvrir."));
    options.addPositionalArgument(QStringLiteral("dossier"),
                                  QStringLiteral("Le dossier où créer l'arborescence."));
    const QCommandLineOption capture(QStringLiteral("capturer"),
                                     QStringLiteral("Importe ce dossier dans un nouveau modèle."),
                                     QStringLiteral("dossier"));
    options.addOption(capture);
    // parse() only records an unknown option, where process() would end the program, so the window
    // still opens. It expects the program's name as the first argument and skips it.
    options.parse(arguments);
    openArguments(options.positionalArguments());
    if (options.isSet(capture))
        captureFolder(options.value(capture));
}

void QuimbelApp::openArguments(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& argument : arguments)
        paths << FolderArgument::read(argument);
    if (paths.isEmpty())
        return;
    // A single path is a place to create in only if it is an existing folder; otherwise, even when
    // it does not exist, it goes to openLayout(). Of two paths, the first is taken as the layout
    // without this test.
    if (paths.size() == 1 && QFileInfo(paths[0]).isDir()) {
        homePage_->chooseDirectory(shownPath(paths[0]));
        return;
    }
    openLayout(paths[0]);
    if (paths.size() < 2)
        return;
    if (QFileInfo(paths[1]).isDir())
        homePage_->chooseDirectory(shownPath(paths[1]));
    else
        homePage_->messageBar()->showMessage(
            QStringLiteral("Ce n'est pas un dossier : %1").arg(QDir::toNativeSeparators(paths[1])));
}

void QuimbelApp::captureFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        homePage_->imports()->captureFolder(shownPath(path));
    else
        homePage_->messageBar()->showMessage(
            QStringLiteral("Ce n'est pas un dossier : %1").arg(QDir::toNativeSeparators(path)));
}

void QuimbelApp::updateTitle()
{
    const QString& path = homePage_->document().filePath();
    // « [*] » in a title marks where the unsaved sign goes; doubled, it shows as typed.
    const QString name =
        homePage_->session().displayName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // A document with neither a file nor a model name shows the application's name alone. A layout
    // called « a[*]b » gives « a[*][*]b[*] — Quimbel », which reads « a[*]b » followed by the
    // unsaved sign when there are changes.
    setWindowTitle(path.isEmpty() && homePage_->document().modelName().isEmpty()
                       ? QStringLiteral("Quimbel[*]")
                       : name + QStringLiteral("[*] — Quimbel"));
}

// A run or a capture going is stopped first, then unsaved changes are settled: the window
// closes once they are saved or dropped.
void QuimbelApp::closeEvent(QCloseEvent* event)
{
    // A close with something to settle passes here twice. The first pass is refused and starts the
    // questions; their callback sets closeSettled_ and calls close() again, which is then
    // accepted. Without the flag, changes the user chose to drop could still count as modified and
    // bring the question back.
    if (closeSettled_ || (!homePage_->isWorking() && !homePage_->document().isModified())) {
        event->accept();
        return;
    }
    // Refused at once because the answers may come after this handler returns; if the callback
    // never comes, the window stays open.
    event->ignore();
    homePage_->whenWorkStopped(QuimbelHomePage::Leaving::Close, [this] {
        homePage_->session().whenChangesSettled([this] {
            closeSettled_ = true;
            close();
        });
    });
}
