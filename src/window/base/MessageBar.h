#pragma once

#include <QQueue>
#include <QWidget>

class QLabel;
class QTimer;

// The transient message bar along the bottom of its parent: each message stays 4 seconds,
// and a message shown meanwhile waits for its turn.
class MessageBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int displayMs = 4000;

    explicit MessageBar(QWidget* parent);

    // Dark on the light page, light on the dark one.
    void setDarkMode(bool dark);
    void showMessage(const QString& text);
    QString currentMessage() const;
    const QQueue<QString>& waiting() const { return waiting_; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void next();
    void place();

    QLabel* label_;
    QTimer* timer_;
    QQueue<QString> waiting_;
    QColor color_;
};
