#include "../support/TestFiles.h"
#include "tree/CreationError.h"
#include "tree/FolderStructure.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace testfiles;

namespace
{

// A{B{inner.txt}, x.txt, after.txt}: made as A, A/B, A/B/inner.txt, A/x.txt, A/after.txt.
std::unique_ptr<FolderStructure> sampleTree()
{
    auto a = std::make_unique<FolderStructure>("A");
    a->addSubfolder("B").addFile("inner.txt");
    a->addFile("x.txt");
    a->addFile("after.txt");
    return a;
}

// Puts at `path` what the row names: a link into `outside` or a named pipe. False when this
// system cannot make it (wine reports links made that are not there).
[[nodiscard]] bool placeObstacle(const QByteArray& obstacle, const std::string& path,
                                 const std::string& outside)
{
    const std::string target = outside + (obstacle == "dangling link"    ? "/made.txt"
                                          : obstacle == "link to a file" ? "/kept.txt"
                                                                         : "");
#ifdef _WIN32
    if (obstacle == "named pipe")
        return false;
    const DWORD kind = obstacle == "link to a folder" ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0;
    std::error_code error;
    return CreateSymbolicLinkW(pathOf(path).c_str(), pathOf(target).make_preferred().c_str(),
                               kind | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           fs::is_symlink(fs::symlink_status(pathOf(path), error));
#else
    if (obstacle == "named pipe")
        return ::mkfifo(path.c_str(), 0666) == 0;
    return ::symlink(target.c_str(), path.c_str()) == 0;
#endif
}

#ifndef _WIN32
// Runs the creation in a child process that has become `user`: 0 when it succeeded, 1 when it
// threw, another value when the child could not run it.
int createAs(const passwd& user, const FolderStructure& folder, const std::string& parentPath)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(user.pw_gid) != 0 ||
            ::setuid(user.pw_uid) != 0)
            ::_exit(3);
        const Failure failure = failureOf([&] { folder.createInDirectory(parentPath); });
        ::_exit(failure.code ? 1 : 0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
#endif

} // namespace

class TestCreationSafety : public QObject
{
    Q_OBJECT

private slots:
    void somethingElseInTheWayIsNeverFollowed_data();
    void somethingElseInTheWayIsNeverFollowed();
    void existingFilesAreLeftAlone_data();
    void existingFilesAreLeftAlone();
    void namesWithControlCharactersAreRefused_data();
    void namesWithControlCharactersAreRefused();
    void refusedNamesSayWhy_data();
    void refusedNamesSayWhy();
    void chosenFolderLinkedToNothingSaysSo();
};

// A link or a named pipe where an entry goes stops the run at once with its path: nothing is
// made or changed where a link points, and no pipe is opened, which could wait for ever.
void TestCreationSafety::somethingElseInTheWayIsNeverFollowed_data()
{
    QTest::addColumn<QByteArray>("obstacle");
    QTest::addColumn<QByteArray>("place");
    QTest::addColumn<int>("expected");
    for (const char* place : {"A/x.txt", "A/B"}) {
        for (const char* link : {"dangling link", "link to a file", "link to a folder"})
            QTest::addRow("%s where %s goes", link, place)
                << QByteArray(link) << QByteArray(place) << int(CreationError::linkInTheWay);
        QTest::addRow("named pipe where %s goes", place)
            << QByteArray("named pipe") << QByteArray(place) << int(CreationError::pipeInTheWay);
    }
}

void TestCreationSafety::somethingElseInTheWayIsNeverFollowed()
{
    QFETCH(QByteArray, obstacle);
    QFETCH(QByteArray, place);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string parent = dir.path().toStdString() + "/root";
    const std::string outside = dir.path().toStdString() + "/outside";
    QVERIFY(QDir(dir.path()).mkpath("root/A") && QDir(dir.path()).mkpath("outside"));
    QVERIFY(writeFile(outside + "/kept.txt", "secret"));
    const std::string blocked = parent + "/" + utf8(place);
    if (!placeObstacle(obstacle, blocked, outside))
        QSKIP("this system cannot make it here (Windows: named pipes, or links without the "
              "right to make them)");

    const Failure failure = failureOf([&] { sampleTree()->createInDirectory(parent); });

    QCOMPARE(failure.path, QByteArray::fromStdString(blocked));
    QCOMPARE(failure.code, make_error_code(CreationError(expected)));
    QCOMPARE(treeListing(outside), QByteArrayList{"kept.txt"});
    QCOMPARE(contents(outside + "/kept.txt"), QByteArray("secret"));
    QVERIFY(!exists(parent + "/A/after.txt"));
}

// A file already there is left closed and untouched, whoever owns it, and the run goes on.
void TestCreationSafety::existingFilesAreLeftAlone_data()
{
    QTest::addColumn<bool>("otherUser");
    QTest::newRow("read-only file") << false;
    QTest::newRow("file of another user, in a folder the runner may not write") << true;
}

void TestCreationSafety::existingFilesAreLeftAlone()
{
    QFETCH(bool, otherUser);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure a("A");
    a.addSubfolder("ro").addFile("kept.txt");
    a.addFile("after.txt");
    QVERIFY(QDir(dir.path()).mkpath("A/ro"));
    const std::string kept = root + "/A/ro/kept.txt";
    QVERIFY(writeFile(kept, "contenu"));

    if (!otherUser) {
        QVERIFY(QFile::setPermissions(QString::fromStdString(kept),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QCOMPARE(failureOf([&] { a.createInDirectory(root); }).path, QByteArray("(no error)"));
    } else {
#ifdef _WIN32
        QSKIP("runs as another user through POSIX calls");
#else
        const passwd* nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || nobody == nullptr)
            QSKIP("needs root, to run the creation as nobody");
        // nobody may reach the tree and write in A, but not in A/ro, and may not write kept.txt.
        QVERIFY(::chmod(root.c_str(), 0755) == 0);
        QVERIFY(::chown((root + "/A").c_str(), nobody->pw_uid, nobody->pw_gid) == 0);
        QVERIFY(::chmod((root + "/A/ro").c_str(), 0755) == 0);
        QVERIFY(::chmod(kept.c_str(), 0644) == 0);
        QCOMPARE(createAs(*nobody, a, root), 0);
#endif
    }

    QCOMPARE(contents(kept), QByteArray("contenu"));
    QVERIFY(isFile(root + "/A/after.txt"));
}

// A control character would be cut off (NUL) or make a name nobody can type back: the name is
// refused before anything is made for it, on every system.
void TestCreationSafety::namesWithControlCharactersAreRefused_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("asFile");
    const struct {
        const char* tag;
        QByteArray control;
    } controls[] = {{"NUL", QByteArray(1, '\0')},
                    {"newline", "\n"},
                    {"tab", "\t"},
                    {"DEL", "\x7f"},
                    {"U+0085", "\xc2\x85"}};
    for (const auto& control : controls) {
        const QByteArray name = "ab" + control.control + "cd";
        QTest::addRow("%s in a folder name", control.tag) << name << false;
        QTest::addRow("%s in a file name", control.tag) << name << true;
    }
}

void TestCreationSafety::namesWithControlCharactersAreRefused()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, asFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure a("A");
    if (asFile) {
        a.addFile("before.txt");
        a.addFile(utf8(name));
    } else {
        a.addSubfolder("before");
        FolderStructure& refused = a.addSubfolder(utf8(name));
        refused.addSubfolder("inner");
        refused.addFile("f.txt");
    }
    a.addFile("after.txt");

    const Failure failure = failureOf([&] { a.createInDirectory(root); });

    QCOMPARE(failure.path, QByteArray::fromStdString(root + "/A/" + utf8(name)));
    QCOMPARE(failure.code, make_error_code(CreationError::controlCharacterInName));
    QVERIFY(failure.code == std::errc::invalid_argument);
    QCOMPARE(treeListing(root + "/A"),
             QByteArrayList{asFile ? QByteArray("before.txt") : QByteArray("before")});
}

// Names the file systems cannot hold are refused for what they are, before anything is made
// for them: one component over 255 (bytes on Linux, UTF-16 units on Windows), and an empty
// file name, which names its folder itself. A name of 255 is made.
void TestCreationSafety::refusedNamesSayWhy_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("asFile");
    QTest::addColumn<int>("expected"); // 0: made
    const QByteArray longest(255, 'n');
    for (const bool asFile : {false, true}) {
        const char* kind = asFile ? "file" : "folder";
        QTest::addRow("%s name of 255", kind) << longest << asFile << 0;
        QTest::addRow("%s name of 256", kind)
            << longest + "n" << asFile << int(CreationError::nameTooLong);
        QTest::addRow("%s name of 256 after a short component", kind)
            << "p/" + longest + "n" << asFile << int(CreationError::nameTooLong);
#ifndef _WIN32
        QTest::addRow("%s name of 128 « é », 256 bytes", kind)
            << QString(128, u'é').toUtf8() << asFile << int(CreationError::nameTooLong);
#endif
    }
    QTest::newRow("empty file name") << QByteArray() << true << int(CreationError::emptyFileName);
}

void TestCreationSafety::refusedNamesSayWhy()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, asFile);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string root = dir.path().toStdString();
    FolderStructure a("A");
    a.addSubfolder("p");
    if (asFile)
        a.addFile(utf8(name));
    else
        a.addSubfolder(utf8(name));
    a.addFile("after.txt");

    const Failure failure = failureOf([&] { a.createInDirectory(root); });

    if (expected == 0) {
        QVERIFY(failure.path == "(no error)");
        QVERIFY(asFile ? isFile(root + "/A/" + utf8(name))
                       : isDirectory(root + "/A/" + utf8(name)));
        return;
    }
    QCOMPARE(failure.path, QByteArray::fromStdString(root + "/A/" + utf8(name)));
    QCOMPARE(failure.code, make_error_code(CreationError(expected)));
    QCOMPARE(treeListing(root + "/A"), QByteArrayList{"p"});
}

// A chosen folder that is a link to nothing is not taken for a file in the way.
void TestCreationSafety::chosenFolderLinkedToNothingSaysSo()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string chosen = dir.path().toStdString() + "/chosen";
    if (!placeObstacle("dangling link", chosen, dir.path().toStdString()))
        QSKIP("this system cannot make a link here");

    const Failure failure = failureOf([&] { sampleTree()->createInDirectory(chosen); });

    QCOMPARE(failure.path, QByteArray::fromStdString(chosen));
    QCOMPARE(failure.code, make_error_code(CreationError::danglingLink));
    QCOMPARE(treeListing(dir.path().toStdString()), QByteArrayList{"chosen"});
}

QTEST_GUILESS_MAIN(TestCreationSafety)
#include "tst_creationsafety.moc"
