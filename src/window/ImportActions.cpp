#include "ImportActions.h"

#include "MessageBar.h"
#include "RunPanel.h"
#include "layout/BackgroundTask.h"
#include "layout/FolderCapture.h"
#include "layout/FrenchText.h"
#include "layout/InputError.h"
#include "layout/LayoutDocument.h"
#include "layout/Limits.h"
#include "layout/Listing.h"
#include "widgets/Guard.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTimer>

namespace
{

const QString textFilter = QStringLiteral("Listes (*.txt);;Tous les fichiers (*)");
constexpr int progressTickMs = 50;

void countEntries(const FolderStructure& root, qint64& folders, qint64& files)
{
    std::vector<const FolderStructure*> pending{&root};
    while (!pending.empty()) {
        const FolderStructure* folder = pending.back();
        pending.pop_back();
        ++folders;
        files += qint64(folder->files.size());
        for (const auto& child : folder->subfolders)
            pending.push_back(child.get());
    }
}

// « 3 dossiers et 5 fichiers ajoutés »
QString addedText(const LayoutDocument::Folders& roots)
{
    qint64 folders = 0;
    qint64 files = 0;
    for (const auto& root : roots)
        countEntries(*root, folders, files);
    return QStringLiteral("%1 et %2 %3")
        .arg(FrenchText::count(folders, QStringLiteral("dossier"), QStringLiteral("dossiers")),
             FrenchText::count(files, QStringLiteral("fichier"), QStringLiteral("fichiers")),
             folders + files > 1 ? QStringLiteral("ajoutés") : QStringLiteral("ajouté"));
}

} // namespace

ImportActions::ImportActions(LayoutDocument& document, Platform platform, MessageBar& messages,
                             RunPanel& panel, QWidget* window)
    : QObject(window), document_(document), platform_(platform), messages_(messages), panel_(panel),
      window_(window), ticker_(new QTimer(this))
{
    ticker_->setInterval(progressTickMs);
    connect(ticker_, &QTimer::timeout, this, [this] {
        panel_.showProgress(QStringLiteral("Lecture du dossier : %1 lus")
                                .arg(FrenchText::count(task_->progress(), QStringLiteral("élément"),
                                                       QStringLiteral("éléments"))),
                            0, 0);
    });
    connect(&panel_, &RunPanel::cancelRequested, this, [this] {
        if (task_)
            task_->cancel();
    });
}

ImportActions::~ImportActions() = default;

void ImportActions::captureFolder()
{
    if (const auto path = platform_.chooser.chooseDirectory(window_))
        captureFolder(*path);
}

void ImportActions::captureFolder(const QString& path)
{
    if (task_)
        return;
    captured_ = std::make_shared<std::optional<CaptureResult>>();
    task_ = std::make_unique<BackgroundTask>(
        [result = captured_, path](const std::atomic<bool>& cancelled,
                                   std::atomic<qint64>& progress) {
            *result = FolderCapture::capture(
                path, [&progress](qint64 read) { progress = read; }, cancelled);
        });
    connect(task_.get(), &BackgroundTask::finished, this,
            [this] { guard([this] { finishCapture(); }); });
    emit busyChanged(true);
    ticker_->start();
    task_->start();
}

void ImportActions::finishCapture()
{
    ticker_->stop();
    panel_.clear();
    const auto task = std::move(task_);
    emit busyChanged(false);
    try {
        task->rethrowFailure();
        if (!captured_->has_value()) {
            messages_.showMessage(QStringLiteral("Importation annulée : rien n'a été ajouté."));
        } else {
            CaptureResult& result = **captured_;
            LayoutDocument::Folders added;
            added.push_back(std::move(result.root));
            document_.insertFolders(nullptr, document_.folders().size(), std::move(added),
                                    QStringLiteral("Importer un dossier"));
            messages_.showMessage(result.message());
        }
    } catch (const InputError& error) {
        messages_.showMessage(error.message());
    }
    captured_.reset();
    emit captureFinished();
}

void ImportActions::addListing(const QByteArray& bytes, const QString& description)
{
    try {
        LayoutDocument::Folders folders = Listing::read(bytes);
        const QString text = addedText(folders);
        document_.insertFolders(nullptr, document_.folders().size(), std::move(folders),
                                description);
        messages_.showMessage(text);
    } catch (const InputError& error) {
        messages_.showMessage(error.message());
    }
}

void ImportActions::pasteList()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        messages_.showMessage(QStringLiteral("Le presse-papiers ne contient aucune liste."));
        return;
    }
    addListing(text.toUtf8(), QStringLiteral("Coller une liste"));
}

void ImportActions::importList()
{
    const auto path =
        platform_.files.openFile(window_, QStringLiteral("Importer une liste"), textFilter);
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        messages_.showMessage(QStringLiteral("Impossible d'ouvrir %1 : %2")
                                  .arg(QDir::toNativeSeparators(*path), file.errorString()));
        return;
    }
    addListing(file.read(Limits::maxInputBytes + 1), QStringLiteral("Importer une liste"));
}

void ImportActions::copyAsText()
{
    QGuiApplication::clipboard()->setText(Listing::writeIndented(document_.folders()));
    messages_.showMessage(QStringLiteral("Modèle copié comme texte."));
}

void ImportActions::exportList()
{
    const auto path = platform_.files.saveFile(window_, QStringLiteral("Exporter une liste"),
                                               textFilter, QStringLiteral("modèle.txt"));
    if (!path)
        return;
    QSaveFile file(*path);
    const QByteArray bytes = Listing::writeIndented(document_.folders()).toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        messages_.showMessage(
            QStringLiteral("Liste exportée : %1").arg(QDir::toNativeSeparators(*path)));
    else
        messages_.showMessage(QStringLiteral("Échec de l'enregistrement : %1 (%2)")
                                  .arg(QDir::toNativeSeparators(*path), file.errorString()));
}
