#pragma once

#include <QString>
#include <exception>

// Input that cannot be read (a damaged layout, a listing in an unknown shape, a name beyond
// the limits). The message is French, says what is wrong and where, and is shown as it is.
class InputError : public std::exception
{
public:
    explicit InputError(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};
