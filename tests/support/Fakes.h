#pragma once

#include "window/base/Platform.h"

#include <QStringList>
#include <QTimer>
#include <deque>
#include <stdexcept>

// Stands in for the system's folder chooser: answers from a queue, or fails.
struct FakeChooser : FolderChooser {
    std::deque<std::optional<QString>> answers;
    bool fails = false;
    int opened = 0;
    QStringList starts; // where each opening started

    std::optional<QString> chooseDirectory(QWidget*, const QString& start = QString()) override
    {
        ++opened;
        starts.append(start);
        if (fails)
            throw std::runtime_error("folder chooser unavailable");
        if (answers.empty())
            return std::nullopt;
        const QString answer = answers.front().value_or(QString());
        const bool cancelled = !answers.front();
        answers.pop_front();
        return cancelled ? std::nullopt : std::optional(answer);
    }
};

// Stands in for the URL opener: answers later, as the real one does, and records what it was
// asked to open; `opens` is whether the system takes it.
struct FakeOpener : UrlOpener {
    enum class Answer { Yes, No, Throws };
    Answer answer = Answer::Yes;
    bool opens = true;
    QList<QUrl> asked;
    QList<QUrl> opened;

    void canOpen(const QUrl& url, std::function<void(bool)> reply) override
    {
        asked.append(url);
        if (answer == Answer::Throws)
            throw std::runtime_error("URL opener host unreachable");
        QTimer::singleShot(0,
                           [reply = std::move(reply), yes = answer == Answer::Yes] { reply(yes); });
    }

    void open(const QUrl& url, std::function<void(bool)> done) override
    {
        opened.append(url);
        QTimer::singleShot(0, [done = std::move(done), yes = opens] { done(yes); });
    }
};

// Stands in for the system's file dialogs: answers from a queue (nothing: cancelled), and
// records what was asked.
struct FakeFileDialogs : FileDialogs {
    std::deque<std::optional<QString>> answers;
    QStringList titles;
    QStringList suggested;

    std::optional<QString> openFile(QWidget*, const QString& title, const QString&) override
    {
        titles.append(title);
        return next();
    }

    std::optional<QString> saveFile(QWidget*, const QString& title, const QString&,
                                    const QString& suggestion) override
    {
        titles.append(title);
        suggested.append(suggestion);
        return next();
    }

private:
    std::optional<QString> next()
    {
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer = std::move(answers.front());
            answers.pop_front();
        }
        return answer;
    }
};

// All three stand-ins, as one platform.
struct FakePlatform {
    FakeChooser chooser;
    FakeOpener opener;
    FakeFileDialogs files;
    Platform platform() { return Platform{chooser, opener, files}; }
};
