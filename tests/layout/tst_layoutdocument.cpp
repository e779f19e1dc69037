/*
 * Puts a LayoutDocument through its edits and checks the tree, the undo stack and the signals
 * afterwards. Five of the six tests start from the same small tree, which fill() builds through
 * the document's own commands, so the stack already holds six of them when the edits under test
 * begin. shape() turns a tree into one line of text, so a whole state can be compared before an
 * edit, after it, after undo and after redo. Some tests keep pointers to folders across an undo,
 * because the folder that comes back has to be the same object.
 */
#include "document/LayoutDocument.h"
#include "tree/TreeWalk.h"

#include <QTest>

namespace
{

// The tree as one line: names, a question after "?", subfolders in (), files in [].
QString shape(const Folders& folders)
{
    QString out;
    // The number handed down from parent to child is not used, so 0 will do. Files are written by
    // the last callback, once the subfolders are closed, which is why the file callback in between
    // is empty.
    walkTree(
        folders, 0,
        [&out](int, const FolderStructure& folder, std::size_t index) {
            // A space goes between siblings and not before the first one: roots A and D, both
            // empty, give "A()[] D()[]".
            out += (index > 0 ? " " : "") + QString::fromStdString(folder.name);
            if (!folder.question.empty())
                out += "?" + QString::fromStdString(folder.question);
            out += "(";
            return 0;
        },
        [](int, const FolderStructure&, std::size_t) {},
        [&out](int, const FolderStructure& folder) {
            QStringList files;
            for (const auto& file : folder.files)
                files << QString::fromStdString(file);
            out += ")[" + files.join(',') + "]";
        });
    return out;
}

// A (B[x,y] C) D
void fill(LayoutDocument& document)
{
    // Four folders and two files make six commands, the 6 that later tests expect on the undo
    // stack.
    document.addFolder(nullptr, "A");
    document.addFolder(nullptr, "D");
    // The folder is owned through a unique_ptr, so this reference stays good while other folders
    // are added around it.
    FolderStructure& a = *document.folders()[0];
    document.addFolder(&a, "B");
    document.addFolder(&a, "C");
    document.addFile(*a.subfolders[0], "x");
    document.addFile(*a.subfolders[0], "y");
}

// How many times `signal` of `document` was emitted since the counter was made.
template <typename Signal> std::shared_ptr<int> counter(LayoutDocument& document, Signal signal)
{
    // The connected lambda holds its own share of the count, so the number outlives this function
    // and can still be raised after the caller has dropped its pointer.
    auto count = std::make_shared<int>(0);
    QObject::connect(&document, signal, [count] { ++*count; });
    return count;
}

} // namespace

// Every edit is one command: undo gives back exactly the state before, redo the state after.
class TestLayoutDocument : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the private slots as tests, and takes the rows of a test from the slot of the
    // same name ending in _data.
    void undoAndRedoEachEdit_data();
    void undoAndRedoEachEdit();
    void deletedFolderComesBackAsTheSameObject();
    void moveRefusedIntoItself();
    void questionStaysWithItsFolder();
    void folderBecomesAFileOnlyWhenNothingIsLost();
    void unsavedMarkFollowsTheHistory();
};

using Edit = std::function<void(LayoutDocument&)>;
// Lets an Edit be stored in a QTest data column, which relies on Qt's metatype system.
Q_DECLARE_METATYPE(Edit)

void TestLayoutDocument::undoAndRedoEachEdit_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("after");

    // Rows are built before their document exists, so these helpers look the folder up in whatever
    // document they are given. They are captured by value because the edits run after this
    // function has returned.
    const auto a = [](LayoutDocument& d) -> FolderStructure& { return *d.folders()[0]; };
    const auto b = [a](LayoutDocument& d) -> FolderStructure& { return *a(d).subfolders[0]; };
    QTest::newRow("add root") << Edit([](LayoutDocument& d) { d.addFolder(nullptr, "E"); })
                              << "A(B()[x,y] C()[])[] D()[] E()[]";
    QTest::newRow("add subfolder") << Edit([b](LayoutDocument& d) { d.addFolder(&b(d), "Z"); })
                                   << "A(B(Z()[])[x,y] C()[])[] D()[]";
    QTest::newRow("add file") << Edit([a](LayoutDocument& d) { d.addFile(a(d), "z"); })
                              << "A(B()[x,y] C()[])[z] D()[]";
    QTest::newRow("rename folder") << Edit([b](LayoutDocument& d) { d.renameFolder(b(d), "Bé"); })
                                   << "A(Bé()[x,y] C()[])[] D()[]";
    QTest::newRow("ask a question")
        << Edit([b](LayoutDocument& d) { d.setQuestion(b(d), "Avec x ?"); })
        << "A(B?Avec x ?()[x,y] C()[])[] D()[]";
    QTest::newRow("rename file") << Edit([b](LayoutDocument& d) { d.renameFile(b(d), 1, "w"); })
                                 << "A(B()[x,w] C()[])[] D()[]";
    QTest::newRow("remove subtree")
        << Edit([b](LayoutDocument& d) { d.removeFolder(b(d)); }) << "A(C()[])[] D()[]";
    QTest::newRow("remove root") << Edit([](LayoutDocument& d) { d.removeFolder(*d.folders()[1]); })
                                 << "A(B()[x,y] C()[])[]";
    QTest::newRow("remove file") << Edit([b](LayoutDocument& d) { d.removeFile(b(d), 0); })
                                 << "A(B()[y] C()[])[] D()[]";
    QTest::newRow("move folder to the roots")
        << Edit([b](LayoutDocument& d) { QVERIFY(d.moveFolder(b(d), nullptr, 0)); })
        << "B()[x,y] A(C()[])[] D()[]";
    // The index counts the siblings left once the folder is taken out: B leaves [B, C], and
    // position 1 in the remaining [C] puts it last. Counted before the removal, 1 would leave the
    // order as it was.
    QTest::newRow("move folder among siblings")
        << Edit([b](LayoutDocument& d) { QVERIFY(d.moveFolder(b(d), &*d.folders()[0], 1)); })
        << "A(C()[] B()[x,y])[] D()[]";
    QTest::newRow("move file") << Edit([a, b](LayoutDocument& d) {
        d.moveFile(b(d), 1, *d.folders()[1], 0);
    }) << "A(B()[x] C()[])[] D()[y]";
    // Two folders go in as one command: P lands at index 1, Q after it, and D moves from 1 to 3.
    // The test sees a single changed signal and a single undo removes both.
    QTest::newRow("insert folders") << Edit([](LayoutDocument& d) {
        Folders pasted;
        pasted.push_back(std::make_unique<FolderStructure>("P"));
        pasted.back()->addFile("p");
        pasted.push_back(std::make_unique<FolderStructure>("Q"));
        d.insertFolders(nullptr, 1, std::move(pasted), "Coller");
    }) << "A(B()[x,y] C()[])[] P()[p] Q()[] D()[]";
    QTest::newRow("file into folder")
        << Edit([b](LayoutDocument& d) { d.turnFileIntoFolder(b(d), 0); })
        << "A(B(x()[])[y] C()[])[] D()[]";
    QTest::newRow("empty folder into file")
        << Edit([a](LayoutDocument& d) { QVERIFY(d.turnFolderIntoFile(*a(d).subfolders[1])); })
        << "A(B()[x,y])[C] D()[]";
}

void TestLayoutDocument::undoAndRedoEachEdit()
{
    QFETCH(Edit, edit);
    QFETCH(QString, after);
    LayoutDocument document;
    fill(document);
    const QString before = shape(document.folders());
    // Connected after fill(), so the signals of the six commands that build the tree are not
    // counted.
    const auto changed = counter(document, &LayoutDocument::changed);

    edit(document);
    QCOMPARE(shape(document.folders()), after);
    QCOMPARE(*changed, 1);
    document.undoStack()->undo();
    QCOMPARE(shape(document.folders()), before);
    document.undoStack()->redo();
    QCOMPARE(shape(document.folders()), after);
    // One signal for the edit, one for the undo and one for the redo.
    QCOMPARE(*changed, 3);
}

void TestLayoutDocument::deletedFolderComesBackAsTheSameObject()
{
    LayoutDocument document;
    fill(document);
    FolderStructure& a = *document.folders()[0];
    const FolderStructure* b = a.subfolders[0].get();

    // The pointer is still needed after this call, so the removal must keep the folder alive and
    // not destroy it.
    document.removeFolder(*b);
    document.undoStack()->undo();
    QCOMPARE(a.subfolders[0].get(), b);
    QCOMPARE(b->files, (std::vector<std::string>{"x", "y"}));
    // A second round trip, since the redo must also keep the object for the next undo and not just
    // drop it.
    document.undoStack()->redo();
    QCOMPARE(a.subfolders.size(), size_t(1));
    document.undoStack()->undo();
    QCOMPARE(a.subfolders[0].get(), b);
}

void TestLayoutDocument::moveRefusedIntoItself()
{
    LayoutDocument document;
    fill(document);
    FolderStructure& a = *document.folders()[0];
    const QString before = shape(document.folders());
    // Refused for the folder itself and for one of its descendants: either would cut A off from
    // the roots and make it its own ancestor.
    QVERIFY(!document.moveFolder(a, &a, 0));
    QVERIFY(!document.moveFolder(a, a.subfolders[0].get(), 0));
    QCOMPARE(shape(document.folders()), before);
    // Still the six commands of fill(): a refused move leaves nothing to undo.
    QCOMPARE(document.undoStack()->count(), 6);
}

// The question belongs to the folder: it goes where the folder goes, comes back with it, and
// only a change of it is an edit.
void TestLayoutDocument::questionStaysWithItsFolder()
{
    LayoutDocument document;
    fill(document);
    FolderStructure& a = *document.folders()[0];
    FolderStructure& b = *a.subfolders[0];
    document.setQuestion(b, "Avec x ?");
    const int edits = document.undoStack()->count();
    // Setting the question it already has must not add a command, or the user would meet an undo
    // step that changes nothing.
    document.setQuestion(b, "Avec x ?");
    QCOMPARE(document.undoStack()->count(), edits);

    // Index 2 is the end of the root list, after A and D.
    QVERIFY(document.moveFolder(b, nullptr, 2));
    QCOMPARE(shape(document.folders()), "A(C()[])[] D()[] B?Avec x ?()[x,y]");
    document.undoStack()->undo();
    // The undo above has put B back into A, and `b` still refers to it because the same object was
    // moved both ways.
    document.removeFolder(b);
    document.undoStack()->undo();
    QCOMPARE(shape(document.folders()), "A(B?Avec x ?()[x,y] C()[])[] D()[]");

    // Marks the present state as saved, so that the modified flag checked below can come from the
    // change of question alone.
    document.markSaved(QStringLiteral("/tmp/a.quimbel"));
    // An empty question means that there is none, so shape() leaves out the "?" altogether.
    document.setQuestion(b, "");
    QCOMPARE(shape(document.folders()), "A(B()[x,y] C()[])[] D()[]");
    QVERIFY(document.isModified());
    document.undoStack()->undo();
    QCOMPARE(b.question, "Avec x ?");
}

// A file holds nothing, so only an empty folder may become one; a root may not, as files sit in
// folders. Undone, the very folder comes back.
void TestLayoutDocument::folderBecomesAFileOnlyWhenNothingIsLost()
{
    LayoutDocument document;
    fill(document);
    FolderStructure& a = *document.folders()[0];
    const FolderStructure* c = a.subfolders[1].get();
    const QString before = shape(document.folders());

    QVERIFY(!document.canTurnIntoFile(a));                      // holds B and C
    QVERIFY(!document.canTurnIntoFile(*a.subfolders[0]));       // holds x and y
    QVERIFY(!document.canTurnIntoFile(*document.folders()[1])); // an empty root
    // The action applies the same rule as the query, so a caller that skips canTurnIntoFile() gets
    // false and an unchanged tree.
    QVERIFY(!document.turnFolderIntoFile(*a.subfolders[0]));
    QVERIFY(!document.turnFolderIntoFile(*document.folders()[1]));
    QCOMPARE(shape(document.folders()), before);
    QCOMPARE(document.undoStack()->count(), 6);

    // C has neither subfolders nor files and sits inside A, so nothing is lost and the new file
    // has a folder to go to.
    QVERIFY(document.canTurnIntoFile(*c));
    QVERIFY(document.turnFolderIntoFile(*c));
    document.undoStack()->undo();
    QCOMPARE(a.subfolders[1].get(), c);
    QCOMPARE(shape(document.folders()), before);
}

void TestLayoutDocument::unsavedMarkFollowsTheHistory()
{
    LayoutDocument document;
    QVERIFY(!document.isModified());
    const auto modified = counter(document, &LayoutDocument::modifiedChanged);
    document.addFolder(nullptr, "A");
    QVERIFY(document.isModified());
    document.markSaved(QStringLiteral("/tmp/a.quimbel"));
    QVERIFY(!document.isModified());
    document.renameFolder(*document.folders()[0], "B");
    document.undoStack()->undo();
    QVERIFY(!document.isModified()); // back to what is on disk
    // Goes back past the saved state: the tree is empty again while the saved layout holds A, so
    // an undo can make the document modified.
    document.undoStack()->undo();
    QVERIFY(document.isModified());
    // The flag flips at five points: adding A, saving, renaming, undoing the rename, undoing the
    // addition. The signal must follow these flips.
    QCOMPARE(*modified, 5);
    // Starting afresh drops the tree and the history together, since commands kept from the old
    // tree would refer to folders that are gone.
    document.reset();
    QVERIFY(!document.isModified());
    QVERIFY(document.folders().empty());
    QVERIFY(!document.undoStack()->canUndo());
}

// The generated main() creates a QCoreApplication, so no display is needed. The moc output is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestLayoutDocument)
#include "tst_layoutdocument.moc"
