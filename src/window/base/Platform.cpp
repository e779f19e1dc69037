/*
 * Carries out the platform interfaces with the system's own means. Dialogs go to WindowsDialogs on
 * Windows and to QFileDialog elsewhere, whose empty string for a cancelled dialog becomes an empty
 * optional. The address calls answer through a zero-delay timer, so a callback runs from the event
 * loop, after the call that took it has returned.
 */
#include "Platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#ifdef Q_OS_WIN
#include "WindowsDialogs.h"
#endif

std::optional<QString> SystemFolderChooser::chooseDirectory(QWidget* parent, const QString& start)
{
#ifdef Q_OS_WIN
    return WindowsDialogs::chooseFolder(parent, start);
#else
    const QString path =
        QFileDialog::getExistingDirectory(parent, QString(), start, QFileDialog::ShowDirsOnly);
    if (path.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(path);
#endif
}

namespace
{

// Whether the system has a program registered for the address's scheme.
bool hasHandler(const QString& scheme)
{
#ifdef Q_OS_WIN
    // For « https » this reads HKEY_CLASSES_ROOT\https\shell\open\command; « Default » is
    // QSettings' name for a key's unnamed value.
    const QSettings classes(QStringLiteral("HKEY_CLASSES_ROOT\\") + scheme +
                                QStringLiteral("\\shell\\open\\command"),
                            QSettings::NativeFormat);
    return !classes.value(QStringLiteral("Default")).toString().isEmpty();
#elif defined(Q_OS_MACOS)
    Q_UNUSED(scheme);
    return true;
#else
    Q_UNUSED(scheme);
    // The scheme plays no part here: the answer is whether xdg-open is on the PATH.
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
#endif
}

} // namespace

void SystemUrlOpener::canOpen(const QUrl& url, std::function<void(bool)> answer)
{
    // An address without a host or with another scheme, such as a local folder's, is answered with
    // false before the system is asked; open makes no such check.
    const bool web =
        url.isValid() && !url.host().isEmpty() &&
        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    const bool yes = web && hasHandler(url.scheme());
    QTimer::singleShot(0, [answer = std::move(answer), yes] { answer(yes); });
}

void SystemUrlOpener::open(const QUrl& url, std::function<void(bool opened)> done)
{
    // The address and the callback are captured by value because the timer fires once the caller's
    // own are out of reach.
    QTimer::singleShot(0, [url, done = std::move(done)] { done(QDesktopServices::openUrl(url)); });
}

std::optional<QString> SystemFileDialogs::openFile(QWidget* parent, const QString& title,
                                                   const QString& filter)
{
#ifdef Q_OS_WIN
    return WindowsDialogs::openFile(parent, title, filter);
#else
    const QString path = QFileDialog::getOpenFileName(parent, title, QString(), filter);
    return path.isEmpty() ? std::nullopt : std::optional(path);
#endif
}

std::optional<QString> SystemFileDialogs::saveFile(QWidget* parent, const QString& title,
                                                   const QString& filter, const QString& suggested)
{
#ifdef Q_OS_WIN
    return WindowsDialogs::saveFile(parent, title, filter, suggested);
#else
    const QString path = QFileDialog::getSaveFileName(parent, title, suggested, filter);
    return path.isEmpty() ? std::nullopt : std::optional(path);
#endif
}
