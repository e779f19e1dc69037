/*
 * Builds the folder tree one entry behind its input. add() checks a new entry against the pending
 * one, places the pending one, then stores the new one in its place. finish() places the last
 * entry as childless and moves the roots out, so it comes after the final add(). place() settles
 * folder or file and keeps open_ as the path from a root to the latest folder.
 */
#include "ListingBuilder.h"

#include "layout/base/InputError.h"
#include "layout/base/Limits.h"
#include "layout/base/ListingLines.h"

namespace
{

QString shown(const std::string& name)
{
    return ListingLines::quoted(QString::fromStdString(name));
}

std::string nameOf(QStringView name, int line)
{
    if (name.isEmpty())
        ListingLines::refuse(line, QStringLiteral("un nom est vide"));
    std::string utf8 = name.toUtf8().toStdString();
    // The limit counts UTF-8 bytes, not characters: "é" takes two.
    if (utf8.size() > Limits::maxNameBytes)
        ListingLines::refuse(line, QStringLiteral("le nom %1 dépasse %2 octets")
                                       .arg(ListingLines::quoted(name))
                                       .arg(Limits::maxNameBytes));
    return utf8;
}

} // namespace

void ListingBuilder::add(int level, QStringView name, Kind kind, int line)
{
    Entry next{level, nameOf(name, line), kind, line};
    // With nothing pending, -1 makes a first entry deeper than level 0 fail the check below.
    const int previousLevel = pending_ ? pending_->level : -1;
    if (level > previousLevel + 1)
        ListingLines::refuse(line, QStringLiteral("%1 est plus d'un niveau en dessous de la ligne "
                                                  "qui le précède")
                                       .arg(shown(next.name)));
    if (pending_) {
        const bool isChild = level == previousLevel + 1;
        if (isChild && pending_->kind == Kind::File)
            ListingLines::refuse(line,
                                 QStringLiteral("%1 est un fichier, il ne peut pas contenir %2")
                                     .arg(shown(pending_->name), shown(next.name)));
        // Must run before pending_ is overwritten, since place() moves the name out of it.
        place(*pending_, isChild);
    }
    pending_ = std::move(next);
}

Folders ListingBuilder::finish()
{
    if (pending_)
        place(*pending_, false);
    if (roots_.empty())
        throw InputError(QStringLiteral("Liste illisible : elle ne contient aucun dossier."));
    return std::move(roots_);
}

// Cutting open_ to the entry's level closes deeper folders: after folders at levels 0, 1 and 2, an
// entry at level 1 leaves only the root open, which becomes its parent.
void ListingBuilder::place(Entry& entry, bool hasChildren)
{
    const bool isFolder =
        entry.kind == Kind::Folder || (entry.kind == Kind::FolderIfParent && hasChildren);
    // add() lets a level exceed the previous one by one only, and only below a folder, so the
    // parent of this entry is always open.
    open_.resize(size_t(entry.level));
    if (!isFolder) {
        if (open_.empty())
            ListingLines::refuse(entry.line, QStringLiteral("%1 est un fichier ; le premier niveau "
                                                            "ne peut contenir que des dossiers")
                                                 .arg(shown(entry.name)));
        open_.back()->addFile(std::move(entry.name));
        return;
    }
    // Folders may sit at levels 0 to maxDepth - 1; a file may sit one deeper.
    if (entry.level >= Limits::maxDepth)
        ListingLines::refuse(
            entry.line, QStringLiteral("plus de %1 niveaux de dossiers").arg(Limits::maxDepth));
    // roots_ owns each root through a pointer, so the address kept in open_ survives the growth of
    // roots_.
    if (open_.empty())
        open_.push_back(
            roots_.emplace_back(std::make_unique<FolderStructure>(std::move(entry.name))).get());
    else
        open_.push_back(&open_.back()->addSubfolder(std::move(entry.name)));
}
