// contents [ROUNDS] [FOLDER]: files with contents copied from their sources, in a fresh temporary
// folder under FOLDER (the system's temporary folder by default), ROUNDS rounds (default 9).
// It writes 1,000 files of 100 KiB of random bytes into « sources », and a layout of one folder
// whose 1,000 files are linked to them (`"source"`), as a layout file beside its sources reads
// them. Each round creates the layout (CreationReport::run, as the window and quimbel-cli create
// do: each file made exclusively, its bytes copied with copy_file_range and their SHA-256 kept
// for the undo) and, in turn, runs `cp -r sources copie` on the same disk, the whole process
// timed from spawn to exit; each copy is removed after its round. Prints the medians as
// « copy 1,000 files of 100 KiB: X ms (cp -r Y ms) ».
#include "layout/plan/CreationReport.h"
#include "tree/FolderStructure.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace
{

constexpr int fileCount = 1000;
constexpr qsizetype fileSize = 100 * 1024;

using Milliseconds = std::chrono::duration<double, std::milli>;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "contents: %s\n", what);
    std::exit(1);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QString nameOf(int index)
{
    return QStringLiteral("fichier %1.bin").arg(index, 4, 10, QLatin1Char('0'));
}

void writeSources(const QString& folder)
{
    if (!QDir().mkpath(folder))
        fail("cannot make the sources' folder");
    QByteArray bytes(fileSize, Qt::Uninitialized);
    for (int i = 0; i < fileCount; ++i) {
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                              bytes.size() / 4);
        QFile file(folder + u'/' + nameOf(i));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            fail("cannot write a source");
    }
}

// The layout as LayoutFile reads it from `folder`: each source below that folder.
Folders linkedLayout(const QString& folder)
{
    Folders roots;
    FolderStructure& copy = *roots.emplace_back(std::make_unique<FolderStructure>("copie"));
    for (int i = 0; i < fileCount; ++i) {
        auto content = std::make_shared<FileContent>();
        content->kind = FileContent::Kind::source;
        content->source = (QStringLiteral("sources/") + nameOf(i)).toStdString();
        content->folder = folder.toStdString();
        copy.addFile(nameOf(i).toStdString(), std::move(content));
    }
    return roots;
}

double timedRun(const Folders& roots, const QString& target)
{
    const std::atomic<bool> cancelled{false};
    std::atomic<qint64> progress{0};
    const auto start = std::chrono::steady_clock::now();
    const CreationReport report = CreationReport::run(roots, target, cancelled, progress);
    const double elapsed = Milliseconds(std::chrono::steady_clock::now() - start).count();
    if (!report.succeeded() || report.filesMade != fileCount)
        fail(qPrintable(report.message()));
    return elapsed;
}

double timedCp(const std::string& from, const std::string& to)
{
    const char* arguments[] = {"cp", "-r", from.c_str(), to.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, "cp", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0)
        fail("cannot start cp");
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail("cp failed");
    return Milliseconds(std::chrono::steady_clock::now() - start).count();
}

void removeAll(const QString& path)
{
    std::error_code error;
    std::filesystem::remove_all(path.toStdString(), error);
    if (error)
        fail("cannot remove a copy");
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    if (rounds < 1)
        fail("usage: contents [ROUNDS] [FOLDER]");
    QTemporaryDir temp(argc > 2
                           ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/contents-XXXXXX")
                           : QDir::tempPath() + QStringLiteral("/contents-XXXXXX"));
    if (!temp.isValid())
        fail("cannot make the temporary folder");
    writeSources(temp.filePath(QStringLiteral("sources")));
    const Folders roots = linkedLayout(temp.path());
    const QString runTarget = temp.filePath(QStringLiteral("run"));
    const QString cpTarget = temp.filePath(QStringLiteral("copie"));
    std::vector<double> runs;
    std::vector<double> copies;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with the other, so that neither always finds the disk warmer.
        for (int turn = 0; turn < 2; ++turn) {
            if ((round + turn) % 2 == 0) {
                runs.push_back(timedRun(roots, runTarget));
                removeAll(runTarget);
            } else {
                copies.push_back(timedCp(temp.filePath(QStringLiteral("sources")).toStdString(),
                                         cpTarget.toStdString()));
                removeAll(cpTarget);
            }
        }
    }
    std::printf("copy 1,000 files of 100 KiB: %.0f ms (cp -r %.0f ms)\n", median(runs),
                median(copies));
    return 0;
}
