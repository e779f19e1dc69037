/*
 * Runs FolderCapture::capture() on real folders built in a temporary directory and checks the
 * captured tree, its message and its refusals. Most tests build the folder with the make helpers,
 * then compare outcome(), which flattens the tree into lines and adds the message, or gives the
 * refusal alone. Where permissions matter, the capture may run in a child process and return its
 * lines through a pipe. Tests of progress, cancelling and refused names call capture() directly,
 * as they need more than those lines. The last test checks the message from counts alone, without
 * touching the disk.
 */
#include "layout/base/InputError.h"
#include "layout/files/FolderCapture.h"
#include "layout/filling/FilledLayout.h"
#include "tree/TreeWalk.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace
{

// The name as it is, a U+FEFF at its start included (QString::fromStdString() drops one).
QString text(const std::string& name)
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(name);
}

// The captured tree, one line per entry in the order it holds them: a folder's path ends in
// "/", and its subfolders (each with everything inside) come before its files.
QStringList listing(const FolderStructure& root)
{
    QStringList lines;
    // The string returned for a folder is handed back as the parent of what it holds. The root
    // starts from an empty parent and gives "Racine/", then its subfolder "ok" gives "Racine/ok/"
    // and a file in it "Racine/ok/été.txt".
    walkTree(
        std::array{&root}, QString(),
        [&lines](const QString& parent, const FolderStructure& folder, std::size_t) {
            lines << parent + text(folder.name) + "/";
            return lines.last();
        },
        [&lines](const QString& parent, const FolderStructure& folder, std::size_t index) {
            lines << parent + text(folder.files[index]);
        });
    return lines;
}

// What a user would learn of a capture: the tree and the message, or why it was refused.
QStringList outcome(const QString& path)
{
    // The flag stays false for the whole call, so the result is read below without testing whether
    // the optional holds one: it is a cancelled capture that comes back empty.
    const std::atomic<bool> cancelled{false};
    try {
        const std::optional<CaptureResult> result = FolderCapture::capture(path, {}, cancelled);
        // The message is always the last line, after one line per entry. Tests that care only
        // about the order cut it off with mid().
        return listing(*result->root) << result->message();
    } catch (const InputError& error) {
        // Only InputError becomes a line of text; another exception leaves this function and
        // reaches the test.
        return {"refusé : " + error.message()};
    }
}

[[nodiscard]] bool makeFolder(const QString& path)
{
    // mkpath() makes missing parents too and succeeds on a folder that already exists, so callers
    // can list a folder and its subfolder in either order.
    return QDir().mkpath(path);
}

[[nodiscard]] bool makeFile(const QString& path)
{
    QFile file(path);
    // "contenu" is 7 bytes long, so a short write counts as a failure. The parent folder must
    // exist already, as open() does not make it.
    return file.open(QIODevice::WriteOnly) && file.write("contenu") == 7;
}

[[nodiscard]] bool makeFiles(const QString& folder, int count)
{
    // The files are f0 to f(count - 1); the first failure ends the loop.
    for (int i = 0; i < count; ++i) {
        if (!makeFile(QStringLiteral("%1/f%2").arg(folder).arg(i)))
            return false;
    }
    return true;
}

// Folders "d" inside each other, `levels` of them counting `base` itself.
[[nodiscard]] bool makeNested(const QString& base, int levels)
{
    QString path = base;
    // The loop starts at 1 because `base` is the first level: with 3 levels the path becomes
    // base/d/d. One mkpath() then makes the whole chain.
    for (int level = 1; level < levels; ++level)
        path += "/d";
    return makeFolder(path);
}

#ifndef Q_OS_WIN
// Root reads every folder whatever its permissions: the capture then runs in a child process
// that becomes "nobody" and sends back its outcome through a pipe.
[[nodiscard]] bool outcomeAsUnprivileged(const QString& path, QStringList& lines)
{
    // An ordinary user is already held back by permissions, so no child process is needed.
    if (geteuid() != 0) {
        lines = outcome(path);
        return true;
    }
    const passwd* nobody = getpwnam("nobody");
    int channel[2];
    // Both are checked before the fork, so a failure here leaves no child to wait for.
    if (nobody == nullptr || pipe(channel) != 0)
        return false;
    // If fork() fails, the parent branch still runs: with its write end closed, the read ends at
    // once with nothing, and `child > 0` below turns that into false.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The order matters: setuid() comes last because, once the process is no longer root, it
        // may not change its groups. The && chain stops at the first failure.
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
                             setuid(nobody->pw_uid) == 0;
        // If privileges could not be dropped, the capture does not run at all: as root it would
        // read the locked folder and give a misleading outcome.
        const QByteArray text = dropped ? outcome(path).join('\n').toUtf8() : QByteArray();
        const bool sent = write(channel[1], text.constData(), size_t(text.size())) == text.size();
        // _exit() ends the child on the spot. Returning instead would carry on the test in a
        // second process, whose QTemporaryDir would delete the folder still used by the parent.
        // The exit status is 0 only if the capture ran unprivileged and its whole text was
        // written.
        _exit(dropped && sent ? 0 : 1);
    }
    // The parent's copy of the write end has to be closed before reading: while it is open, the
    // pipe has no end and readAll() would wait forever.
    close(channel[1]);
    QFile received;
    const bool opened = received.open(channel[0], QIODevice::ReadOnly, QFile::AutoCloseHandle);
    // The pipe is emptied before waitpid(). The other way round, a text larger than the pipe's
    // buffer would block the child in write() while the parent waited for it to exit.
    const QByteArray text = opened ? received.readAll() : QByteArray();
    int status = 0;
    // WEXITSTATUS() means something only once WIFEXITED() holds, that is, if the child was not
    // ended by a signal.
    const bool succeeded = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                           WEXITSTATUS(status) == 0;
    // Splitting an empty text still gives one empty line, so the caller must look at the returned
    // value before using the lines.
    lines = QString::fromUtf8(text).split('\n');
    return opened && succeeded;
}

[[nodiscard]] bool makeLink(const QString& target, const QString& link)
{
    // The target need not exist, which is how the test of links gets its broken one.
    return QFile::link(target, link);
}

// Paths as bytes, for names that are not UTF-8.
[[nodiscard]] bool makeRawFolder(const QByteArray& path)
{
    // Unlike makeFolder(), this makes a single level and fails if the folder exists, so parents
    // must come first in the caller's list.
    return mkdir(path.constData(), 0755) == 0;
}

[[nodiscard]] bool makeRawFile(const QByteArray& path)
{
    // O_EXCL makes an existing name an error: if the file system took two different byte names for
    // the same one, the second call would fail instead of hiding it.
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    return fd >= 0 && close(fd) == 0;
}
#endif

} // namespace

class TestFolderCapture : public QObject
{
    Q_OBJECT

private slots:
    void capturesNamesInFileManagerOrder()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + "/Projet été";
        // The names are created out of order, so that the expected order has to come from the
        // capture's sorting.
        for (const char* folder : {"10 Archives", "2 Brouillons", "Zèbre", "avion", "Bateau",
                                   ".cache", "2 Brouillons/vide"})
            QVERIFY(makeFolder(root + "/" + QString::fromUtf8(folder)));
        for (const char* file : {"page10.txt", "Page3.txt", "page2.txt", "a.txt", "Élève.txt",
                                 "eleve.txt", ".cachée", ".cache/config", "10 Archives/2024 €.pdf"})
            QVERIFY(makeFile(root + "/" + QString::fromUtf8(file)));

        // Numbers compare by value (2 before 10, page2 before page10), case does not separate
        // "avion" from "Bateau", and "eleve" comes just before "Élève". Names starting with a dot
        // come first. The message counts the captured folder itself: 7 folders made inside it give
        // 8.
        QCOMPARE(outcome(root), QStringList({
                                    "Projet été/",
                                    "Projet été/.cache/",
                                    "Projet été/.cache/config",
                                    "Projet été/2 Brouillons/",
                                    "Projet été/2 Brouillons/vide/",
                                    "Projet été/10 Archives/",
                                    "Projet été/10 Archives/2024 €.pdf",
                                    "Projet été/avion/",
                                    "Projet été/Bateau/",
                                    "Projet été/Zèbre/",
                                    "Projet été/.cachée",
                                    "Projet été/a.txt",
                                    "Projet été/eleve.txt",
                                    "Projet été/Élève.txt",
                                    "Projet été/page2.txt",
                                    "Projet été/Page3.txt",
                                    "Projet été/page10.txt",
                                    "8 dossiers et 9 fichiers importés",
                                }));
    }

    // Small folders and big ones are sorted in different ways; both give the same order.
    void naturalOrderAtAnySize_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("12 files") << 12;
        QTest::newRow("40 files") << 40;
    }

    void naturalOrderAtAnySize()
    {
        QFETCH(int, count);
        QTemporaryDir dir;
        QStringList expected{"Lot/"};
        // Odd numbers give "fichier 1" and even ones "Fichier 2". A sort by case would put all the
        // capitals first, and a plain text sort would put 10 before 2; either would break the
        // expected list.
        for (int i = 1; i <= count; ++i)
            expected << QStringLiteral("Lot/%1ichier %2").arg(i % 2 == 0 ? "F" : "f").arg(i);
        QVERIFY(makeFolder(dir.path() + "/Lot"));
        // Files are made from last to first, so a listing in order of creation would not pass.
        // Index 0 is the folder "Lot/" itself, hence the stop at 1.
        for (qsizetype i = expected.size() - 1; i >= 1; --i)
            QVERIFY(makeFile(dir.path() + "/" + expected.at(i)));

        const QStringList lines = outcome(dir.path() + "/Lot");

        // The message is cut off, leaving the folder's line and the files.
        QCOMPARE(lines.mid(0, lines.size() - 1), expected);
    }

    // Names that differ only in case sort as equals; they still come out the same way whatever
    // order the file system lists them in.
    void caseTwinsInAFixedOrder_data() { naturalOrderAtAnySize_data(); }

    void caseTwinsInAFixedOrder()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows file names ignore case");
#else
        QFETCH(int, count);
        QTemporaryDir dir;
        QStringList expected{"Lot/"};
        // Each turn adds two names, so count / 2 turns give `count` files: 12 gives the pairs 1 to
        // 6. In each pair the capitals are expected first, while the number still decides between
        // pairs.
        for (int i = 1; i <= count / 2; ++i)
            expected << QStringLiteral("Lot/NOTE %1").arg(i)
                     << QStringLiteral("Lot/note %1").arg(i);
        QVERIFY(makeFolder(dir.path() + "/Lot"));
        for (qsizetype i = expected.size() - 1; i >= 1; --i)
            QVERIFY(makeFile(dir.path() + "/" + expected.at(i)));

        const QStringList lines = outcome(dir.path() + "/Lot");

        QCOMPARE(lines.mid(0, lines.size() - 1), expected);
#endif
    }

    void rootIsNamedAfterTheFolder_data()
    {
        QTest::addColumn<QString>("given");
        QTest::newRow("plain") << QStringLiteral("/Année");
        QTest::newRow("trailing separator") << QStringLiteral("/Année/");
        // The last part of this path is "..", which is no name for a folder. The path has to be
        // resolved first, and "vide" must exist for that.
        QTest::newRow("through its parent") << QStringLiteral("/Année/vide/..");
    }

    void rootIsNamedAfterTheFolder()
    {
        QFETCH(QString, given);
        QTemporaryDir dir;
        QVERIFY(makeFolder(dir.path() + "/Année/vide"));

        // In French 0 takes the singular, hence "0 fichier".
        QCOMPARE(outcome(dir.path() + given),
                 QStringList({"Année/", "Année/vide/", "2 dossiers et 0 fichier importés"}));
    }

    // Braces hold variables in a layout's names: a captured name doubles its own, so that the
    // layout, filled in, makes that very name again. Messages name the entry as it is on disk.
    void bracesInNamesAreDoubled()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + "/Racine {2027}";
        QVERIFY(makeFolder(root + "/Notes {brouillon}/{{déjà}}"));
        QVERIFY(makeFolder(root + "/vide }{"));
        QVERIFY(makeFile(root + "/a}b.txt"));
        QVERIFY(makeFile(root + "/Notes {brouillon}/{x}.txt"));
        const QStringList onDisk{"Racine {2027}/",
                                 "Racine {2027}/Notes {brouillon}/",
                                 "Racine {2027}/Notes {brouillon}/{{déjà}}/",
                                 "Racine {2027}/Notes {brouillon}/{x}.txt",
                                 "Racine {2027}/vide }{/",
                                 "Racine {2027}/a}b.txt"};
        const std::atomic<bool> cancelled{false};
        Folders captured;
        // The root is moved out of the result into the list of folders that fill() takes.
        captured.push_back(std::move(FolderCapture::capture(root, {}, cancelled)->root));
        // The way back: fill() gets no values for variables, yet "{{x}}.txt" must become "{x}.txt"
        // again, as a doubled brace stands for one plain brace.
        QCOMPARE(listing(*FilledLayout::fill(captured, {}).roots().front()), onDisk);

        // Each brace is doubled on its own, even where the name already has two: "{{déjà}}"
        // becomes "{{{{déjà}}}}", and the lone pair "}{" becomes "}}{{".
        QCOMPARE(outcome(root), QStringList({
                                    "Racine {{2027}}/",
                                    "Racine {{2027}}/Notes {{brouillon}}/",
                                    "Racine {{2027}}/Notes {{brouillon}}/{{{{déjà}}}}/",
                                    "Racine {{2027}}/Notes {{brouillon}}/{{x}}.txt",
                                    "Racine {{2027}}/vide }}{{/",
                                    "Racine {{2027}}/a}}b.txt",
                                    "4 dossiers et 2 fichiers importés",
                                }));
#ifndef Q_OS_WIN
        // This file is added only after the comparisons above, which expect 2 files and no
        // refusal. Its name ends in the byte FF, so the path is built from bytes.
        QVERIFY(makeRawFile(QFile::encodeName(root) + "/Notes {brouillon}/{{déjà}}/x\377"));
        const std::optional<CaptureResult> result = FolderCapture::capture(root, {}, cancelled);
        QVERIFY(result.has_value());
        QCOMPARE(result->refusals(), QStringList({"Nom refusé, ce n'est pas du texte valide : " +
                                                  root + "/Notes {brouillon}/{{déjà}}/x\\xFF"}));
#endif
    }

    void linksAreNotFollowed()
    {
#ifdef Q_OS_WIN
        QSKIP("symbolic links need privileges on Windows");
#else
        QTemporaryDir dir;
        const QString root = dir.path() + "/Racine";
        // "sous-dossier" will hold a link back to the root: a capture that followed links would go
        // round without end.
        QVERIFY(makeFolder(root + "/dossier/sous-dossier"));
        QVERIFY(makeFolder(dir.path() + "/ailleurs"));
        QVERIFY(makeFile(root + "/fichier.txt"));
        QVERIFY(makeLink(root + "/fichier.txt", root + "/lien vers fichier"));
        QVERIFY(makeLink(root + "/dossier", root + "/lien vers dossier"));
        QVERIFY(makeLink(dir.path() + "/ailleurs", root + "/dossier/lien vers ailleurs"));
        QVERIFY(makeLink(root, root + "/dossier/sous-dossier/boucle"));
        QVERIFY(makeLink(root + "/disparu", root + "/lien cassé"));

        // A link to a file is kept as a file, and so is one whose target is missing, which makes 3
        // files with fichier.txt. The 3 links to folders, one in the root and two deeper down, are
        // left out and only counted.
        QCOMPARE(outcome(root), QStringList({
                                    "Racine/",
                                    "Racine/dossier/",
                                    "Racine/dossier/sous-dossier/",
                                    "Racine/fichier.txt",
                                    "Racine/lien cassé",
                                    "Racine/lien vers fichier",
                                    "3 dossiers et 3 fichiers importés ; 3 liens vers des "
                                    "dossiers ignorés",
                                }));
#endif
    }

    // A name on Linux is bytes. Bytes that are not UTF-8 are no text: any text made of them
    // would be another name, and two such names could become one. The entry is left out, with
    // all it holds, and named; the rest comes in.
    void namesThatAreNotTextAreRefused()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names are UTF-16; their own case is below");
#else
        QTemporaryDir dir;
        const QByteArray root = QFile::encodeName(dir.path()) + "/Racine";
        // In octal, so that no letter after them is taken in: \377 is the byte FF, and
        // \357\273\277 U+FEFF, a name that is text.
        for (const QByteArray& folder : {root, root + "/bad\377dir", root + "/bad\377dir/dedans",
                                         root + "/ok", root + "/ok/\x1B[2K \xC3"})
            QVERIFY2(makeRawFolder(folder), folder.constData());
        for (const QByteArray& file :
             {root + "/x\xFE.txt", root + "/x\xFD.txt", root + "/bad\377dir/a.txt",
              root + "/ok/\xC3(", root + "/ok/été.txt", root + "/\357\273\277début.txt"})
            QVERIFY2(makeRawFile(file), file.constData());
        const std::atomic<bool> cancelled{false};

        const std::optional<CaptureResult> result =
            FolderCapture::capture(dir.path() + "/Racine", {}, cancelled);

        QVERIFY(result.has_value());
        // Five entries are refused: the folder bad\xFFdir, the two x files and two entries in
        // "ok". What bad\xFFdir holds, "dedans" and "a.txt", is neither listed nor counted.
        QCOMPARE(listing(*result->root) << result->message(),
                 QStringList({"Racine/", "Racine/ok/", "Racine/ok/été.txt",
                              "Racine/" + QString(QChar(0xFEFF)) + "début.txt",
                              "2 dossiers et 2 fichiers importés ; 5 noms refusés (texte "
                              "invalide)"}));
        // Compared as bytes, not through text(), to show that the three bytes of U+FEFF are still
        // at the start of the stored name.
        QCOMPARE(result->root->files, std::vector<std::string>{"\357\273\277début.txt"});
        const QString shown = dir.path() + "/Racine/";
        // The root's refusals come before those of its subfolder "ok". FD is expected before FE
        // although the file with FE was created first, so the order does not follow creation.
        QCOMPARE(result->refusals(),
                 QStringList(
                     {"Nom refusé, ce n'est pas du texte valide : " + shown + "bad\\xFFdir",
                      "Nom refusé, ce n'est pas du texte valide : " + shown + "x\\xFD.txt",
                      "Nom refusé, ce n'est pas du texte valide : " + shown + "x\\xFE.txt",
                      "Nom refusé, ce n'est pas du texte valide : " + shown + "ok/\\x1B[2K \\xC3",
                      "Nom refusé, ce n'est pas du texte valide : " + shown + "ok/\\xC3("}));
#endif
    }

    // On Windows a name is UTF-16 units, and half of a pair is no text either.
    void halfOfAUtf16PairIsRefused()
    {
#ifndef Q_OS_WIN
        QSKIP("names are UTF-16 on Windows only");
#else
        QTemporaryDir dir;
        const QString root = dir.path() + "/Racine";
        QVERIFY(makeFolder(root) && makeFile(root + "/a.txt"));
        // The lone D800 is put in as a wchar_t, which is one UTF-16 unit on Windows, and the path
        // goes to CreateFileW() as it is.
        const std::wstring half =
            QDir::toNativeSeparators(root + "/x").toStdWString() + L'\xD800' + L".txt";
        const HANDLE file = CreateFileW(half.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            QSKIP("this file system takes no half of a UTF-16 pair in a name");
        CloseHandle(file);
        // Creating the file does not prove that its name was kept. The stored name is read back,
        // and only if it is still invalid UTF-16 is there anything to test; otherwise the test is
        // skipped.
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW(half.c_str(), &found);
        const bool kept =
            search != INVALID_HANDLE_VALUE && !QStringView(found.cFileName).isValidUtf16();
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
        if (!kept)
            QSKIP("this file system changes half of a UTF-16 pair in a name");
        const std::atomic<bool> cancelled{false};

        const std::optional<CaptureResult> result = FolderCapture::capture(root, {}, cancelled);

        QVERIFY(result.has_value());
        QCOMPARE(listing(*result->root) << result->message(),
                 QStringList({"Racine/", "Racine/a.txt",
                              "1 dossier et 1 fichier importés ; 1 nom refusé (texte invalide)"}));
        QCOMPARE(result->refusals(),
                 QStringList({"Nom refusé, ce n'est pas du texte valide : " +
                              QDir::toNativeSeparators(root + "/") + "x\\uD800.txt"}));
#endif
    }

    void unreadableFolders_data()
    {
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QStringList>("expected");
        // "Privé" holds a folder and a file, but neither can be seen: it stays in the tree as an
        // empty folder, counts among the 3 folders and is reported as unreadable.
        QTest::newRow("subfolder kept empty")
            << QStringLiteral("Racine/Privé")
            << QStringList({"Racine/", "Racine/Privé/", "Racine/Public/", "Racine/Public/a.txt",
                            "3 dossiers et 1 fichier importés ; 1 dossier illisible"});
        QTest::newRow("captured folder refused")
            << QStringLiteral("Racine")
            << QStringList({"refusé : Impossible de lire le dossier « %1/Racine » : "
                            "accès refusé."});
    }

    void unreadableFolders()
    {
#ifdef Q_OS_WIN
        QSKIP("folder permissions are POSIX ones here");
#else
        QFETCH(QString, locked);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString root = dir.path() + "/Racine";
        QVERIFY(makeFolder(root + "/Privé/dedans"));
        QVERIFY(makeFile(root + "/Privé/secret.txt"));
        QVERIFY(makeFolder(root + "/Public"));
        QVERIFY(makeFile(root + "/Public/a.txt"));
        const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadOther | QFile::ExeOther;
        // QTemporaryDir opens its folder to its owner only. Without read and enter rights for
        // others, "nobody" could not even reach "Racine", and both rows would fail for the wrong
        // reason.
        QVERIFY(QFile::setPermissions(dir.path(), readable));
        // An empty set takes every right away, the owner's too. It comes after the contents are
        // made, since nothing could be added afterwards.
        QVERIFY(QFile::setPermissions(dir.path() + "/" + locked, {}));

        QStringList lines;
        const bool ran = outcomeAsUnprivileged(root, lines);
        // Rights are given back before `ran` and the lines are checked: a failed check returns
        // from the test at once, and QTemporaryDir could not then empty a locked folder.
        QVERIFY(QFile::setPermissions(dir.path() + "/" + locked, readable));
        QVERIFY2(ran, "the capture could not run as an unprivileged user");
        QCOMPARE(lines, expected.replaceInStrings("%1", dir.path()));
#endif
    }

    void missingOrNotAFolderIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("absent") << QStringLiteral("il n'existe pas");
        QTest::newRow("a file") << QStringLiteral("fichier.txt")
                                << QStringLiteral("ce n'est pas un dossier");
    }

    void missingOrNotAFolderIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(makeFile(dir.path() + "/fichier.txt"));
        const QString path = dir.path() + "/" + name;

        // Both values go into one arg() call, which fills %1 and %2 in a single pass; with two
        // calls in a row, a "%2" inside the path would be replaced as well.
        QCOMPARE(outcome(path),
                 QStringList({QStringLiteral("refusé : Impossible de lire le dossier « %1 » : %2.")
                                  .arg(QDir::toNativeSeparators(path), reason)}));
    }

    void depthIsLimited_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("accepted");
        // The two rows sit on either side of the limit, and the captured folder counts as a level:
        // 256 including it is accepted, one more is refused.
        QTest::newRow("256 levels") << 256 << true;
        QTest::newRow("257 levels") << 257 << false;
    }

    void depthIsLimited()
    {
        QFETCH(int, levels);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        QVERIFY(makeNested(dir.path() + "/d", levels));
        // A file at the first level can be read long before the depth limit is met. In the refused
        // row it must still not appear, as the refusal is the only line expected.
        QVERIFY(makeFile(dir.path() + "/d/premier niveau.txt"));

        const QStringList lines = outcome(dir.path() + "/d");
        const QString refusal =
            QStringLiteral("refusé : Le dossier « %1 » a plus de 256 niveaux de dossiers : rien "
                           "n'a été importé.")
                .arg(QDir::toNativeSeparators(dir.path() + "/d"));
        if (accepted) {
            // One line per folder, one for the file and one for the message: 256 + 2 = 258.
            // Subfolders come before files, so the deepest folder is at index 255, with a path of
            // "d/" repeated 256 times.
            QCOMPARE(lines.size(), levels + 2);
            QCOMPARE(lines.at(levels - 1), QString("d/").repeated(levels));
            QCOMPARE(lines.last(), QStringLiteral("256 dossiers et 1 fichier importés"));
        } else {
            QCOMPARE(lines, QStringList({refusal}));
        }
    }

    void reportsProgress()
    {
        QTemporaryDir dir;
        // The temporary directory itself is captured: its 3 folders and their 600 files each make
        // 1,803 entries, the root not being counted among them.
        for (const char* folder : {"/A", "/B", "/C"})
            QVERIFY(makeFolder(dir.path() + folder) && makeFiles(dir.path() + folder, 600));
        std::vector<qint64> reports;
        const std::atomic<bool> cancelled{false};

        const auto result = FolderCapture::capture(
            dir.path(), [&](qint64 entries) { reports.push_back(entries); }, cancelled);

        QVERIFY(result.has_value());
        QCOMPARE(result->files, qint64(1800));
        // A report once 1,000 more entries have been read: after the root (3 entries) and A
        // (603) not yet, after B (1,203) one, after C (1,803) not again.
        QCOMPARE(reports, std::vector<qint64>({1203}));
    }

    void cancelledCaptureGivesNothing()
    {
        QTemporaryDir dir;
        // A fourth folder is needed here: with three, there would be just one report anyway, and a
        // capture that ignored the flag could not be told from one that stopped.
        for (const char* folder : {"/A", "/B", "/C", "/D"})
            QVERIFY(makeFolder(dir.path() + folder) && makeFiles(dir.path() + folder, 600));
        std::atomic<bool> cancelled{false};
        int reports = 0;

        const auto result = FolderCapture::capture(
            dir.path(),
            [&](qint64) {
                ++reports;
                // The flag is raised from inside the first report, so the capture is certainly
                // under way when it changes.
                cancelled = true;
            },
            cancelled);

        // Had it gone on after B (1,204 entries), D (2,404) would have been reported too.
        QVERIFY(!result.has_value());
        QCOMPARE(reports, 1);
    }

    void message_data()
    {
        QTest::addColumn<qint64>("folders");
        QTest::addColumn<qint64>("files");
        QTest::addColumn<qint64>("unreadable");
        QTest::addColumn<qint64>("links");
        QTest::addColumn<QString>("expected");
        // The noun follows each count on its own, while "importés" stays plural even with 1 and 0.
        QTest::newRow("singular for 0 and 1") << qint64(1) << qint64(0) << qint64(0) << qint64(0)
                                              << QStringLiteral("1 dossier et 0 fichier importés");
        QTest::newRow("plural from 2") << qint64(2) << qint64(3) << qint64(0) << qint64(0)
                                       << QStringLiteral("2 dossiers et 3 fichiers importés");
        QTest::newRow("thousands grouped")
            << qint64(1234) << qint64(5678) << qint64(2) << qint64(0)
            << QStringLiteral("1 234 dossiers et 5 678 fichiers importés ; 2 dossiers illisibles");
        // Both extra parts are present, unreadable folders first and then links, each after " ; ".
        // A count of 0 leaves its part out, as the other rows show. Digits are grouped by three
        // from the right: 1234567 gives "1 234 567".
        QTest::newRow("one of each left out")
            << qint64(100000) << qint64(1234567) << qint64(1) << qint64(1)
            << QStringLiteral("100 000 dossiers et 1 234 567 fichiers importés ; 1 dossier "
                              "illisible ; 1 lien vers un dossier ignoré");
        QTest::newRow("links only")
            << qint64(3) << qint64(999) << qint64(0) << qint64(12)
            << QStringLiteral(
                   "3 dossiers et 999 fichiers importés ; 12 liens vers des dossiers ignorés");
    }

    void message()
    {
        QFETCH(qint64, folders);
        QFETCH(qint64, files);
        QFETCH(qint64, unreadable);
        QFETCH(qint64, links);
        QFETCH(QString, expected);
        // The counts are set by hand and no tree is given, so message() must work from the counts
        // alone. The count of refused names is left at its default, which must add nothing to the
        // text.
        CaptureResult result;
        result.folders = folders;
        result.files = files;
        result.unreadableFolders = unreadable;
        result.folderLinks = links;

        QCOMPARE(result.message(), expected);
    }
};

// The generated main() starts a QCoreApplication without a GUI, so the tests run without a
// display.
QTEST_GUILESS_MAIN(TestFolderCapture)
#include "tst_foldercapture.moc"
