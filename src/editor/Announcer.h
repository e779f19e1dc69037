#pragma once

#include <QWidget>

// Says what an edit did to whoever listens with a screen reader: a widget without size whose
// name changes, which assistive technology hears as a change of that name. It shows nothing.
class Announcer : public QWidget
{
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    void announce(const QString& text);
};
