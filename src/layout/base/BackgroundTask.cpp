#include "BackgroundTask.h"

#include <QThread>

BackgroundTask::BackgroundTask(Work work, QObject* parent) : QObject(parent), work_(std::move(work))
{
}

BackgroundTask::~BackgroundTask()
{
    if (thread_) {
        cancel();
        thread_->wait();
    }
}

void BackgroundTask::start()
{
    thread_ = QThread::create([this] {
        try {
            work_(cancelled_, progress_);
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
    thread_->setParent(this);
    // Queued to this object's thread: the window hears of the end once the work is over.
    connect(thread_, &QThread::finished, this, &BackgroundTask::finished);
    thread_->start();
}

void BackgroundTask::rethrowFailure() const
{
    if (failure_)
        std::rethrow_exception(failure_);
}
