#pragma once

#include "layout/filling/FillValues.h"
#include "layout/filling/FilledLayout.h"
#include "tree/FolderStructure.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class BackgroundTask;

// Fills a layout in for the preview of the form of values. A small layout is filled at once on
// the window's thread: a keystroke refills it faster than it is typed. A larger one is filled on
// a worker, one fill at a time; values given while one is going are filled once it ends, the
// latest only, so that typing never waits for a fill. Fills read a copy of the layout taken when
// the form opens: a change of the document under the form never reaches a fill going.
class PreviewFill : public QObject
{
    Q_OBJECT
public:
    // What a fill made, counted over the whole tree.
    struct Result {
        FilledLayout filled;
        qint64 folders = 0;
        qint64 files = 0;
    };
    using Show = std::function<void(Result result)>;

    // Layouts of at most this many items, repeats counted, are filled at once.
    static constexpr qint64 atOnce = 10000;

    PreviewFill(const Folders& layout, Show show, QObject* parent = nullptr);
    ~PreviewFill() override;

    // Fills the layout in with `values`; `show` is given the result, at once or later.
    void fill(const FillValues& values);
    bool isFilling() const { return task_ != nullptr; }

private:
    void start(const FillValues& values);
    void finish();

    std::shared_ptr<const Folders> layout_;
    // Each name is read at the first fill only; one fill at a time uses it.
    std::shared_ptr<NameCache> names_;
    bool inBackground_;
    Show show_;
    std::unique_ptr<BackgroundTask> task_;
    std::shared_ptr<Result> result_;
    std::optional<FillValues> next_;
};
