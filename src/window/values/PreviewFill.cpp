#include "PreviewFill.h"

#include "layout/base/BackgroundTask.h"
#include "layout/filling/NameTemplate.h"
#include "tree/TreeWalk.h"
#include "widgets/Guard.h"

#include <algorithm>
#include <array>

namespace
{

// The items a fill makes at most (every optional folder made), counted from the names as
// written without filling them in; the count stops past `limit`.
qint64 itemsAtMost(const Folders& roots, qint64 limit)
{
    const auto copiesOf = [limit](const std::string& name) {
        return NameTemplate::isPlain(name)
                   ? qint64(1)
                   : std::min(limit + 1,
                              NameTemplate::parse(QString::fromStdString(name)).copies());
    };
    qint64 items = 0;
    walkTree(
        roots, qint64(1),
        [&](qint64 above, const FolderStructure& folder, std::size_t) {
            const qint64 copies = std::min(limit + 1, above * copiesOf(folder.name));
            items += copies;
            return WalkStep<qint64>{copies, items > limit ? WalkNext::stop : WalkNext::inside};
        },
        [&](qint64 above, const FolderStructure& folder, std::size_t index) {
            items = std::min(limit + 1, items + above * copiesOf(folder.files[index]));
        });
    return items;
}

PreviewFill::Result fillOf(const Folders& layout, const FillValues& values, NameCache& names)
{
    PreviewFill::Result result{FilledLayout::fill(layout, values, &names)};
    const ItemCounts counts = countFoldersAndFiles(result.filled.roots());
    result.folders = qint64(counts.folders);
    result.files = qint64(counts.files);
    return result;
}

} // namespace

PreviewFill::PreviewFill(const Folders& layout, Show show, QObject* parent)
    : QObject(parent), layout_(std::make_shared<const Folders>(copyOf(layout))),
      names_(std::make_shared<NameCache>()), inBackground_(itemsAtMost(layout, atOnce) > atOnce),
      show_(std::move(show))
{
}

PreviewFill::~PreviewFill() = default;

void PreviewFill::fill(const FillValues& values)
{
    if (!inBackground_)
        show_(fillOf(*layout_, values, *names_));
    else if (task_)
        next_ = values;
    else
        start(values);
}

void PreviewFill::start(const FillValues& values)
{
    result_ = std::make_shared<Result>();
    task_ =
        std::make_unique<BackgroundTask>([result = result_, layout = layout_, names = names_,
                                          values](const std::atomic<bool>&, std::atomic<qint64>&) {
            *result = fillOf(*layout, values, *names);
        });
    connect(task_.get(), &BackgroundTask::finished, this, [this] { guard([this] { finish(); }); });
    task_->start();
}

void PreviewFill::finish()
{
    const auto task = std::move(task_);
    const auto result = std::move(result_);
    task->rethrowFailure();
    if (next_) {
        start(*std::exchange(next_, std::nullopt));
        return;
    }
    show_(std::move(*result));
}
