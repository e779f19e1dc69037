/*
 * Brings layouts into the document and gives the document out as indented text. Pasted and file
 * listings meet in addListing(), which parses the bytes, lets the user settle undecided leaves,
 * and ends in insertListing(). A folder capture runs in LongWork, fills a shared result, and is
 * inserted by finishCapture(). Imports are appended after the existing top-level folders in a
 * single insertFolders() call. Both ways out first check that the text can be read back.
 */
#include "ImportActions.h"

#include "document/LayoutDocument.h"
#include "layout/base/FrenchText.h"
#include "layout/base/InputError.h"
#include "layout/base/InputFile.h"
#include "layout/base/KeptFile.h"
#include "layout/base/Limits.h"
#include "layout/base/OutputError.h"
#include "layout/files/FolderCapture.h"
#include "layout/files/IndentedNames.h"
#include "layout/files/Listing.h"
#include "tree/TreeWalk.h"
#include "widgets/Guard.h"
#include "widgets/MaterialButton.h"
#include "window/base/ConfirmDialog.h"
#include "window/base/LongWork.h"
#include "window/base/MessageBar.h"
#include "window/base/RunPanel.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

namespace
{

const QString textFilter = QStringLiteral("Listes (*.txt);;Tous les fichiers (*)");

// « 3 dossiers et 5 fichiers ajoutés »
QString addedText(const Folders& roots)
{
    const ItemCounts counts = countFoldersAndFiles(roots);
    const auto folders = qint64(counts.folders);
    const auto files = qint64(counts.files);
    // French keeps the singular for zero and one: 0 folders and 1 file give « ajouté », 3 and 5
    // give « ajoutés ».
    return FrenchText::foldersAndFiles(folders, files) +
           (folders + files > 1 ? QStringLiteral(" ajoutés") : QStringLiteral(" ajouté"));
}

// Text is given out only when it reads back as the same layout; if not, the message names
// what stops it.
bool fitsInText(const Folders& folders, MessageBar& messages)
{
    // check() answers by throwing, which becomes a yes or no here; exceptions of other types pass
    // through to the caller.
    try {
        IndentedNames::check(folders);
        return true;
    } catch (const OutputError& error) {
        messages.showMessage(error.message());
        return false;
    }
}

constexpr qsizetype refusalsShown = 5;

// The message, then the names the capture refused, a few of them: the console lists them all.
QStringList refusalLines(const CaptureResult& result)
{
    const QStringList refusals = result.refusals();
    // Up to five refusals are listed in full. Beyond that, four names are shown and the last line
    // counts the rest: 7 refusals give four names, then « … et 3 autres ». The names thus never
    // take more than five lines.
    if (refusals.size() <= refusalsShown)
        return QStringList{result.message()} + refusals;
    const qsizetype others = refusals.size() - (refusalsShown - 1);
    return QStringList{result.message()} + refusals.first(refusalsShown - 1) +
           QStringList{QStringLiteral("… et %1").arg(
               FrenchText::count(others, QStringLiteral("autre"), QStringLiteral("autres")))};
}

} // namespace

// The document, the message bar and the panel are kept by reference and must outlive this object.
// The window is its parent and LongWork its child, so Qt deletes both with the window.
ImportActions::ImportActions(LayoutDocument& document, Platform platform, MessageBar& messages,
                             RunPanel& panel, QWidget* window)
    : QObject(window), document_(document), platform_(platform), messages_(messages), panel_(panel),
      window_(window),
      work_(new LongWork([&messages](const QString& error) { messages.showMessage(error); }, this))
{
    connect(work_, &LongWork::busyChanged, this, &ImportActions::busyChanged);
    connect(work_, &LongWork::finished, this, &ImportActions::captureFinished);
    // This connection lasts as long as the object, so a cancel request from the panel reaches
    // work_->cancel() even when no capture is running.
    connect(&panel_, &RunPanel::cancelRequested, this, &ImportActions::cancelCapture);
}

ImportActions::~ImportActions() = default;

bool ImportActions::isCapturing() const
{
    return work_->isRunning();
}

void ImportActions::cancelCapture()
{
    work_->cancel();
}

void ImportActions::captureFolder()
{
    if (const auto path = platform_.chooser.chooseDirectory(window_))
        captureFolder(*path);
}

void ImportActions::captureFolder(const QString& path)
{
    // A second request is dropped while a capture runs: it would replace captured_, which
    // finishCapture() reads at the end.
    if (isCapturing())
        return;
    // Each capture gets a new, empty holder. The work keeps its own share of the pointer, so the
    // place it writes to exists for as long as the work does.
    captured_ = std::make_shared<std::optional<CaptureResult>>();
    work_->start(
        [result = captured_, path](const std::atomic<bool>& cancelled,
                                   std::atomic<qint64>& progress) {
            *result = FolderCapture::capture(
                path, [&progress](qint64 read) { progress = read; }, cancelled);
        },
        [this] {
            // The work gives a running count and no total, so the text says only how many elements
            // have been read so far.
            panel_.showProgress(
                QStringLiteral("Lecture du dossier : %1 lus")
                    .arg(FrenchText::count(work_->progress(), QStringLiteral("élément"),
                                           QStringLiteral("éléments"))),
                0, 0);
        },
        [this] { finishCapture(); });
}

void ImportActions::finishCapture()
{
    panel_.clear();
    // The optional stays empty when the capture ended without a result, which is taken as a
    // cancellation; the document has not been touched yet.
    if (!captured_->has_value()) {
        messages_.showMessage(QStringLiteral("Importation annulée : rien n'a été ajouté."));
        return;
    }
    CaptureResult& result = **captured_;
    Folders added;
    // The tree is moved out, not copied. From here on, result serves only for its message and its
    // refusals.
    added.push_back(std::move(result.root));
    // The current number of top-level folders, given as the position, puts the new one after them.
    document_.insertFolders(nullptr, document_.folders().size(), std::move(added),
                            QStringLiteral("Importer un dossier"));
    messages_.showMessage(result.message());
    if (!result.refusedNames.isEmpty())
        panel_.showReport(refusalLines(result), {});
}

void ImportActions::addListing(const QByteArray& bytes, const QString& description)
{
    try {
        QString encodingNote;
        bool leavesUndecided = false;
        // Leaves without a mark are first read as files. If that stays undecided, this reading is
        // kept for the answer « Fichiers », and the bytes go along so that « Dossiers » can parse
        // them again. An InputError ends the import before anything is inserted.
        Folders folders =
            Listing::read(bytes, &encodingNote, Listing::BareLeaves::Files, &leavesUndecided);
        if (leavesUndecided)
            askBareLeaves(bytes, std::move(folders), encodingNote, description);
        else
            insertListing(std::move(folders), encodingNote, description);
    } catch (const InputError& error) {
        messages_.showMessage(error.message());
    }
}

void ImportActions::insertListing(Folders folders, const QString& encodingNote,
                                  const QString& description)
{
    // Counted before the folders are moved into the document, after which this variable no longer
    // holds them.
    QString text = addedText(folders);
    if (!encodingNote.isEmpty())
        text += QStringLiteral(" — ") + encodingNote;
    document_.insertFolders(nullptr, document_.folders().size(), std::move(folders), description);
    messages_.showMessage(text);
}

// A listing of GNU tree without -F whose count did not tell the empty folders from the files.
// « Fichiers », the reading of old, has the focus; Escape adds nothing.
void ImportActions::askBareLeaves(const QByteArray& bytes, Folders asFiles,
                                  const QString& encodingNote, const QString& description)
{
    // The shared pointer lets the click handler move the folders out; captured by value, they
    // would be const inside the lambda and would have to be copied.
    auto files = std::make_shared<Folders>(std::move(asFiles));
    ConfirmDialog* dialog = ConfirmDialog::ask(
        window_, QStringLiteral("Les éléments sans extension sont-ils des dossiers ?"),
        QStringLiteral("Cette sortie de tree ne marque pas les dossiers (tree sans -F), et son "
                       "total ne permet pas de les reconnaître. Ce qui contient quelque chose "
                       "reste un dossier ; « Transformer en dossier » ou « Transformer en "
                       "fichier » corrige ensuite un élément."),
        QStringLiteral("Dossiers"), QStringLiteral("Fichiers"),
        [this, bytes, encodingNote, description] {
            // The same bytes are read again, so the encoding note of the first reading still holds
            // and none is asked for. The bytes are captured by value because the answer comes
            // after this method has returned.
            insertListing(Listing::read(bytes, nullptr, Listing::BareLeaves::Folders), encodingNote,
                          description);
        });
    connect(dialog->cancelButton(), &QAbstractButton::clicked, this,
            [this, files, encodingNote, description] {
                guard([&] { insertListing(std::move(*files), encodingNote, description); });
            });
    connect(dialog, &DialogOverlay::dismissed, this, [this] {
        messages_.showMessage(QStringLiteral("Importation annulée : rien n'a été ajouté."));
    });
}

void ImportActions::pasteList()
{
    const QString text = QGuiApplication::clipboard()->text();
    // A clipboard holding only spaces or line breaks counts as empty.
    if (text.trimmed().isEmpty()) {
        messages_.showMessage(QStringLiteral("Le presse-papiers ne contient aucune liste."));
        return;
    }
    // Encoded as UTF-8 so that pasted text goes through the same byte reader as a file.
    addListing(text.toUtf8(), QStringLiteral("Coller une liste"));
}

void ImportActions::importList()
{
    const auto path =
        platform_.files.openFile(window_, QStringLiteral("Importer une liste"), textFilter);
    if (!path)
        return;
    QByteArray bytes;
    try {
        // The size limit is handed to the reader, and an InputError ends the import with its
        // message before the document is touched.
        bytes = InputFile::read(*path, Limits::maxInputBytes);
    } catch (const InputError& error) {
        messages_.showMessage(error.message());
        return;
    }
    addListing(bytes, QStringLiteral("Importer une liste"));
}

void ImportActions::copyAsText()
{
    // Checked before the clipboard is written, so a refused layout leaves its content as it was.
    if (!fitsInText(document_.folders(), messages_))
        return;
    QGuiApplication::clipboard()->setText(Listing::writeIndented(document_.folders()));
    messages_.showMessage(QStringLiteral("Modèle copié comme texte."));
}

// Refused before the file is chosen.
void ImportActions::exportList()
{
    if (!fitsInText(document_.folders(), messages_))
        return;
    const auto path = platform_.files.saveFile(window_, QStringLiteral("Exporter une liste"),
                                               textFilter, QStringLiteral("modèle.txt"));
    if (!path)
        return;
    try {
        // The text is written as UTF-8. The success message below is reached only when the write
        // has not thrown.
        KeptFile::write(*path, Listing::writeIndented(document_.folders()).toUtf8());
    } catch (const OutputError& error) {
        messages_.showMessage(error.message());
        return;
    }
    messages_.showMessage(
        QStringLiteral("Liste exportée : %1").arg(QDir::toNativeSeparators(*path)));
}
