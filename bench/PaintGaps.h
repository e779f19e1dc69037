#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWidget;

// Notes the longest time the watched widget went without a paint, from start() to stop(): the
// gaps between two paints, and those from start() to the first and from the last to stop().
class PaintGaps : public QObject
{
public:
    explicit PaintGaps(QWidget* watched);
    void start();
    void stop();
    qint64 longestMs() const { return longest_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    QElapsedTimer clock_;
    qint64 longest_ = 0;
};
