#include "FolderTree.h"

#include "Announcer.h"
#include "DropIndicator.h"
#include "FileRow.h"
#include "FolderList.h"
#include "FolderWidget.h"
#include "layout/LayoutDocument.h"
#include "widgets/ExpansionTile.h"

#include <QApplication>
#include <algorithm>
#include <utility>

FolderTree::FolderTree(LayoutDocument& document, FolderList& roots)
    : document_(document), roots_(roots), announcer_(new Announcer(&roots)),
      dropIndicator_(new DropIndicator(&roots))
{
    QObject::connect(&document, &LayoutDocument::changed, &roots, [this] {
        for (const auto& [item, clear] : std::exchange(marks_, {}))
            if (item)
                clear();
    });
    // A folder taken out of the tree lives on in its undo command; its item waits, hidden,
    // until the command goes, so that an undo shows it again as it was, open state and all.
    QObject::connect(&document, &LayoutDocument::folderDiscarded, &roots,
                     [this](const FolderStructure* folder) { drop(folder); });
}

void FolderTree::drop(const FolderStructure* folder)
{
    const auto found = items_.find(folder);
    if (found == items_.end())
        return;
    if (FolderWidget* item = found->second) {
        takeBack(item);
        item->deleteLater();
    }
    items_.erase(found);
}

void FolderTree::clearOnNextEdit(QWidget* item, std::function<void()> clear)
{
    marks_.emplace_back(item, std::move(clear));
}

void FolderTree::announce(const QString& text) const
{
    announcer_->announce(text);
}

FolderWidget* FolderTree::find(const FolderStructure* folder)
{
    const auto found = items_.find(folder);
    if (found == items_.end())
        return nullptr;
    if (!found->second) {
        items_.erase(found);
        return nullptr;
    }
    return found->second.data();
}

void FolderTree::add(FolderWidget* item)
{
    items_[&item->structure()] = item;
}

void FolderTree::setAside(FolderWidget* item)
{
    item->hide();
    setAside_.emplace_back(item);
}

void FolderTree::takeBack(FolderWidget* item)
{
    const auto at = std::find(setAside_.begin(), setAside_.end(), item);
    if (at != setAside_.end())
        setAside_.erase(at);
}

void FolderTree::dropSetAside()
{
    std::erase_if(setAside_, [](const QPointer<FolderWidget>& item) { return !item; });
}

void FolderTree::forget(const FolderWidget* item)
{
    const auto found = items_.find(&item->structure());
    if (found != items_.end() && found->second.data() == item)
        items_.erase(found);
}

namespace
{

void appendVisible(const FolderList& list, std::vector<QWidget*>& out)
{
    for (FolderWidget* item : list.items()) {
        out.push_back(item->tile()->header());
        if (!item->isExpanded())
            continue;
        appendVisible(*item->subfolderList(), out);
        out.insert(out.end(), item->fileRows().begin(), item->fileRows().end());
    }
}

} // namespace

std::vector<QWidget*> FolderTree::visibleItems() const
{
    std::vector<QWidget*> items;
    appendVisible(roots_, items);
    return items;
}

void FolderTree::keepFocus(const std::function<void()>& edit) const
{
    const std::vector<QWidget*> before = visibleItems();
    const auto held = std::find(before.begin(), before.end(), QApplication::focusWidget());
    edit();
    if (held == before.end())
        return;
    const std::vector<QWidget*> after = visibleItems();
    if (std::find(after.begin(), after.end(), QApplication::focusWidget()) != after.end() ||
        after.empty())
        return;
    const auto at = std::min(std::size_t(held - before.begin()), after.size() - 1);
    after[at]->setFocus(Qt::OtherFocusReason);
}
