#pragma once

#include <QObject>
#include <atomic>
#include <exception>
#include <functional>

class QThread;

// Long work (a creation run, a folder capture) on a worker thread of its own, so that the
// window keeps painting. The work reads `cancelled` between steps and counts its progress;
// the window polls progress() and learns of the end through finished(), on its own thread.
class BackgroundTask : public QObject
{
    Q_OBJECT
public:
    using Work =
        std::function<void(const std::atomic<bool>& cancelled, std::atomic<qint64>& progress)>;

    explicit BackgroundTask(Work work, QObject* parent = nullptr);
    // Cancels a work still running and waits for it.
    ~BackgroundTask() override;

    void start();
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    qint64 progress() const { return progress_; }
    // After finished(): rethrows what escaped the work, if anything did.
    void rethrowFailure() const;

signals:
    void finished();

private:
    Work work_;
    std::atomic<bool> cancelled_ = false;
    std::atomic<qint64> progress_ = 0;
    std::exception_ptr failure_;
    QThread* thread_ = nullptr;
};
