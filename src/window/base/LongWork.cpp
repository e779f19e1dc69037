#include "LongWork.h"

#include "layout/base/InputError.h"
#include "widgets/Guard.h"

#include <QTimer>

namespace
{

// The window repaints at least this often during long work, and the work pays next to nothing
// for it. Half the 50 ms the window may go without a paint: on a busy machine a tick and its
// paint come late by 10 ms and more.
constexpr int tickMs = 25;

} // namespace

LongWork::LongWork(TellError tellError, QObject* parent)
    : QObject(parent), tellError_(std::move(tellError)), ticker_(new QTimer(this))
{
    ticker_->setInterval(tickMs);
    connect(ticker_, &QTimer::timeout, this, [this] {
        if (tick_)
            guard(tick_);
    });
}

LongWork::~LongWork() = default;

qint64 LongWork::progress() const
{
    return task_ ? task_->progress() : 0;
}

void LongWork::start(BackgroundTask::Work work, std::function<void()> tick,
                     std::function<void()> done)
{
    if (task_) {
        // The older work hears it is cancelled between two steps and ends alone.
        BackgroundTask* older = task_.release();
        older->disconnect(this);
        older->cancel();
        connect(older, &BackgroundTask::finished, older, &QObject::deleteLater);
    }
    task_ = std::make_unique<BackgroundTask>(std::move(work));
    connect(task_.get(), &BackgroundTask::finished, this,
            [this, done = std::move(done)] { end(done); });
    tick_ = std::move(tick);
    emit busyChanged(true);
    if (tick_) {
        guard(tick_);
        ticker_->start();
    }
    task_->start();
}

void LongWork::cancel()
{
    if (task_)
        task_->cancel();
}

void LongWork::abandon()
{
    ticker_->stop();
    tick_ = nullptr;
    task_.reset();
}

void LongWork::end(const std::function<void()>& done)
{
    ticker_->stop();
    tick_ = nullptr;
    const std::unique_ptr<BackgroundTask> task = std::move(task_);
    guard([&] {
        try {
            task->rethrowFailure();
            if (done)
                done();
        } catch (const InputError& error) {
            if (tellError_)
                tellError_(error.message());
        }
    });
    // `done` may have started the next work.
    if (!task_)
        emit busyChanged(false);
    emit finished();
}
