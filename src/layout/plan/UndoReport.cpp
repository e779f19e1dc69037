/*
 * Undoes a creation and puts the outcome into French for the user. run() hands the record an
 * observer that stores the count in one atomic and reads a stop request from another, so another
 * thread can follow and stop the undo without a lock. message() then works from the stored result
 * alone.
 */
#include "UndoReport.h"

#include "layout/base/FrenchText.h"
#include "layout/base/Sha256Digest.h"

#include <QDir>

namespace
{

// Passes the count on to the window and stops when asked to.
class UndoCounter : public UndoObserver
{
public:
    UndoCounter(const std::atomic<bool>& cancelled, std::atomic<qint64>& progress)
        : cancelled_(cancelled), progress_(progress)
    {
    }

    bool handled(std::size_t count) override
    {
        // Relaxed order is enough: a number and a flag pass here, and no other data is published
        // through them.
        progress_.store(qint64(count), std::memory_order_relaxed);
        return !cancelled_.load(std::memory_order_relaxed);
    }

    std::unique_ptr<ContentDigest> digest() override { return Sha256Digest::make(); }

private:
    // Both atomics are held by reference and must outlive the counter, which lives only as long as
    // run().
    const std::atomic<bool>& cancelled_;
    std::atomic<qint64>& progress_;
};

} // namespace

UndoReport UndoReport::run(CreationRecord& record, const std::atomic<bool>& cancelled,
                           std::atomic<qint64>& progress)
{
    UndoCounter counter(cancelled, progress);
    return {record.undo(&counter)};
}

QString UndoReport::message() const
{
    const QString removed =
        FrenchText::count(qint64(result.removed), QStringLiteral("élément supprimé"),
                          QStringLiteral("éléments supprimés"));
    // Entries left over choose the first form: 3 removed and 2 left give « Annulation arrêtée : 3
    // éléments supprimés, 2 laissés ».
    QString text =
        stopped()
            ? QStringLiteral("Annulation arrêtée : %1, %2")
                  .arg(removed, FrenchText::count(qint64(result.left), QStringLiteral("laissé"),
                                                  QStringLiteral("laissés")))
            : QStringLiteral("Création annulée : %1").arg(removed);
    if (result.kept > 0)
        text += QStringLiteral(" ; %1").arg(
            FrenchText::count(qint64(result.kept), QStringLiteral("élément conservé car modifié"),
                              QStringLiteral("éléments conservés car modifiés")));
    // fromStdString() reads the path as UTF-8.
    for (const std::string& path : result.changed)
        text += QStringLiteral("\n%1 — modifié depuis la création : gardé")
                    .arg(QDir::toNativeSeparators(QString::fromStdString(path)));
    return text;
}
