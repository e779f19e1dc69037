/*
 * Runs one creation of trees on disk and words its outcome in French. run() counts the entries,
 * then hands createFolders a Counter that writes straight into the report as entries come in; what
 * createFolders throws becomes failure fields instead of reaching the caller. message() and
 * summary() read only those fields afterwards. The cancel flag and the progress count belong to
 * the caller and are atomic, so another thread can set one and read the other during the run.
 */
#include "CreationReport.h"

#include "layout/base/FailureReason.h"
#include "layout/base/FrenchText.h"
#include "layout/base/Sha256Digest.h"

#include <QDir>
#include <new>

namespace
{

QString fromUtf8(const std::filesystem::path& path)
{
    // path::string() would go through the ANSI code page on Windows, where some names cannot be
    // expressed; UTF-8 keeps them all. The cast is there because u8string() holds char8_t, which
    // fromUtf8 is not given directly.
    const std::u8string text = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()), qsizetype(text.size()));
}

// Counts each entry and passes it on to the record; stops when asked to.
class Counter : public CreationObserver
{
public:
    // Keeps references only, so the report, the flag and the progress count must outlive it.
    Counter(CreationReport& report, const std::atomic<bool>& cancelled,
            std::atomic<qint64>& progress)
        : report_(report), cancelled_(cancelled), progress_(progress)
    {
    }

    void started(const std::string& chosenDirectory) override
    {
        report_.record.started(chosenDirectory);
    }

    bool handled(const CreationEntry& entry) override
    {
        if (entry.leading) { // made on the way to a folder named p/q: undone, not counted
            report_.record.handled(entry);
            return !cancelled_.load(std::memory_order_relaxed);
        }
        // An entry already there counts as present whatever its kind, so done stays equal to
        // present + foldersMade + filesMade.
        if (!entry.created)
            ++report_.present;
        else if (entry.kind == CreationEntry::Kind::folder)
            ++report_.foldersMade;
        else
            ++report_.filesMade;
        report_.record.handled(entry);
        // The new count is published, 1 after the first entry. Relaxed order is enough because a
        // reader gets a number from it, not access to the report.
        progress_.store(++report_.done, std::memory_order_relaxed);
        return !cancelled_.load(std::memory_order_relaxed);
    }

    std::unique_ptr<ContentDigest> digest() override { return Sha256Digest::make(); }
    bool writing() override { return !cancelled_.load(std::memory_order_relaxed); }

private:
    CreationReport& report_;
    const std::atomic<bool>& cancelled_;
    std::atomic<qint64>& progress_;
};

// A content's source that cannot be read: « source illisible (…/Lettre.docx) : fichier
// introuvable ».
QString sourceFailure(const std::filesystem::filesystem_error& error)
{
    // Comparing with std::errc matches by meaning, so the system's own codes for a missing file
    // are recognised too.
    const QString reason = error.code() == std::errc::no_such_file_or_directory
                               ? QStringLiteral("fichier introuvable")
                               : ::failureReason(error.code());
    return QStringLiteral("source illisible (%1) : %2")
        .arg(QDir::toNativeSeparators(fromUtf8(error.path2())), reason);
}

} // namespace

CreationReport CreationReport::run(const Folders& folders, const QString& parentPath,
                                   const std::atomic<bool>& cancelled,
                                   std::atomic<qint64>& progress,
                                   const std::optional<FileIdentity>& chosenIdentity)
{
    const std::vector<const FolderStructure*> roots = treesOf(folders);
    CreationReport report;
    // Set before anything is created, so that an interrupted run can still say out of how many.
    report.total = qint64(countEntries(roots));
    Counter counter(report, cancelled, progress);
    try {
        // When createFolders throws, this assignment never happens: cancelled stays false, while
        // the counts and the record keep what was reached.
        report.cancelled =
            !createFolders(roots, parentPath.toStdString(), &counter, chosenIdentity);
    } catch (const std::filesystem::filesystem_error& error) {
        // Can be empty when the error carries no path; message() then gives the reason alone.
        report.failedPath = QDir::toNativeSeparators(fromUtf8(error.path1()));
        // A second path marks a content's source that failed, path1 being the entry it was for.
        // The :: is needed because the bare name is the field here.
        report.failureReason =
            error.path2().empty() ? ::failureReason(error.code()) : sourceFailure(error);
    } catch (const std::bad_alloc&) {
        report.failureReason = QStringLiteral("mémoire insuffisante");
    } catch (const std::exception& error) {
        report.failureReason = QString::fromLocal8Bit(error.what());
    }
    return report;
}

// The failure is tested before the cancellation. With 12 entries handled of 40, a cancelled run
// reads « Création interrompue après 12 éléments sur 40 ».
QString CreationReport::message() const
{
    if (!failedPath.isEmpty())
        return QStringLiteral("Échec de la création : %1 — %2").arg(failedPath, failureReason);
    if (!failureReason.isEmpty())
        return QStringLiteral("Échec de la création (%1)").arg(failureReason);
    if (cancelled)
        return QStringLiteral("Création interrompue après %1 sur %2")
            .arg(FrenchText::count(done, QStringLiteral("élément"), QStringLiteral("éléments")),
                 FrenchText::number(total));
    return QStringLiteral("Structure créée avec succès !");
}

QString CreationReport::summary() const
{
    // French keeps the singular for 0 and 1: one folder and no file give « créé », one folder and
    // one file make 2 and give « créés ».
    const bool oneMade = foldersMade + filesMade == 1;
    QString text = QStringLiteral("%1 et %2 %3")
                       .arg(FrenchText::count(foldersMade, QStringLiteral("dossier"),
                                              QStringLiteral("dossiers")),
                            FrenchText::count(filesMade, QStringLiteral("fichier"),
                                              QStringLiteral("fichiers")),
                            oneMade || foldersMade + filesMade == 0 ? QStringLiteral("créé")
                                                                    : QStringLiteral("créés"));
    if (present > 0)
        text += QStringLiteral(" ; %1").arg(FrenchText::count(
            present, QStringLiteral("déjà présent"), QStringLiteral("déjà présents")));
    return text;
}

QString CreationReport::ofTrees(std::size_t trees, const QString& rest)
{
    return FrenchText::count(qint64(trees), QStringLiteral("arborescence"),
                             QStringLiteral("arborescences")) +
           QStringLiteral(" : ") + rest;
}
