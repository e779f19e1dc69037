#pragma once

#include "layout/base/BackgroundTask.h"

#include <QObject>
#include <functional>
#include <memory>

class QTimer;

// The window's long work (a run, an undo, a capture, a comparison, a check, reading a table or
// the library): one task at a time on a worker thread, a tick that shows its progress while the
// window keeps painting, the busy state, and an end that always runs. Once the work is over,
// `done` runs on the window's thread; an InputError that escapes the work or `done` is told
// through `tellError`, anything else goes to the diagnostic log; either way busyChanged(false)
// and finished() follow, so that nothing waiting for the work's end waits forever.
class LongWork : public QObject
{
    Q_OBJECT
public:
    using TellError = std::function<void(const QString& message)>;

    LongWork(TellError tellError, QObject* parent);
    ~LongWork() override;

    bool isRunning() const { return task_ != nullptr; }
    qint64 progress() const;
    // Starts `work`; `tick`, when given, runs at once and then every 25 ms until the end. A work
    // still going is cancelled and left to end by itself, unheard: the new one replaces it.
    void start(BackgroundTask::Work work, std::function<void()> tick, std::function<void()> done);
    void cancel();
    // Stops the work going and waits for its thread, without its end: for the window's end.
    void abandon();

signals:
    void busyChanged(bool busy);
    void finished();

private:
    void end(const std::function<void()>& done);

    TellError tellError_;
    QTimer* ticker_;
    std::function<void()> tick_;
    std::unique_ptr<BackgroundTask> task_;
};
