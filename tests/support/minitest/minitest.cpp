/*
 * Finds the test functions of an object through its meta-object and runs them, with the current
 * table, row, label, outcome and totals all in one global. qExec() picks the functions,
 * runFunction() lets the _data() slot fill the table, and runOnce() makes one run per row. A check
 * reports by setting the outcome, which runOnce() reads between slots to choose what to call and
 * which total to raise. The outcome is therefore reset before each run, and the table before each
 * function.
 */
#include "minitest.h"

#include <QList>
#include <QMetaMethod>
#include <cstdarg>
#include <cstdio>
#include <exception>

namespace QTest
{
namespace
{

enum class Outcome { Pass, Fail, Skip };

// Two pairs of lists kept in step: names and types by column, tags and rows by row. A row may stay
// shorter than the columns; that matters only when a missing value is fetched.
struct Table {
    QByteArrayList names;
    QList<QMetaType> types;
    QByteArrayList tags;
    QList<QVariantList> rows;
};

struct Run {
    Table table;
    // Stays -1 while a _data() slot fills the table and in a function without one, so that
    // currentValue() can refuse a fetch there.
    qsizetype row = -1;
    QByteArray label;
    Outcome outcome = Outcome::Pass;
    int passed = 0;
    int failed = 0;
    int skipped = 0;
};

Run run;

void report(const char* status, const QByteArray& text, const char* file, int line)
{
    std::printf("%s %s\n", status, text.constData());
    if (file != nullptr)
        std::printf("   Loc: [%s(%d)]\n", file, line);
    // Output to a pipe or a file is buffered in blocks; flushing keeps the lines already printed
    // if the test then crashes or qFatal() ends it.
    std::fflush(stdout);
}

// Marks the run as failed but does not leave the slot: the macros do that with their own return.
// Failures in both the function and cleanup() print two reports and count as one failed run.
void failHere(const QByteArray& text, const char* file, int line)
{
    run.outcome = Outcome::Fail;
    report("FAIL!  :", run.label + " " + text, file, line);
}

// Runs the slot if the test object has it; an escaping exception fails the run.
bool invoke(QObject* testObject, const QByteArray& slot)
{
    const QMetaObject* meta = testObject->metaObject();
    // The lookup is by full signature, so a slot that takes parameters is not found under its bare
    // name.
    const int index = meta->indexOfMethod(slot + "()");
    if (index < 0)
        return false;
    // A direct call runs the slot on this stack, so what it throws arrives here and the remaining
    // tests still run.
    try {
        meta->method(index).invoke(testObject, Qt::DirectConnection);
    } catch (const std::exception& error) {
        failHere("Caught unhandled exception: " + QByteArray(error.what()), nullptr, 0);
    } catch (...) {
        failHere("Caught unhandled exception", nullptr, 0);
    }
    return true;
}

bool isTestFunction(const QMetaMethod& method)
{
    const QByteArray name = method.name();
    if (name == "init" || name == "cleanup" || name == "initTestCase" || name == "cleanupTestCase")
        return false;
    // Helpers can live in the same class as long as they are not private slots without parameters.
    return method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
           method.parameterCount() == 0 && !name.endsWith("_data");
}

void runOnce(QObject* testObject, const QByteArray& label, const QByteArray& function)
{
    run.outcome = Outcome::Pass;
    run.label = label;
    std::printf("RUN    : %s\n", label.constData());
    // As in Qt Test: init() before each run, the function only if init() passed, cleanup() after.
    invoke(testObject, "init");
    if (run.outcome == Outcome::Pass)
        invoke(testObject, function);
    // Called even when init() or the function failed. The outcome is read again afterwards, so a
    // failed check in cleanup() turns a pass into a failure.
    invoke(testObject, "cleanup");
    if (run.outcome == Outcome::Pass)
        report("PASS   :", label, nullptr, 0);
    ++(run.outcome == Outcome::Pass   ? run.passed
       : run.outcome == Outcome::Fail ? run.failed
                                      : run.skipped);
}

void runFunction(QObject* testObject, const QByteArray& function)
{
    const QByteArray label = QByteArray(testObject->metaObject()->className()) + "::" + function;
    // Columns and rows are only ever appended, so those of the previous function must go first.
    run.table = {};
    run.row = -1;
    run.label = label + "_data()";
    run.outcome = Outcome::Pass;
    if (!invoke(testObject, function + "_data")) {
        runOnce(testObject, label + "()", function);
        return;
    }
    // A table whose making failed may be incomplete: none of its rows run, and the function counts
    // as one failure.
    if (run.outcome == Outcome::Fail) {
        ++run.failed;
        return;
    }
    // The loop counter is the global row itself, which is how a fetch in init(), the function or
    // cleanup() finds its values. A row tagged "empty" is labelled "Class::function(empty)".
    for (run.row = 0; run.row < run.table.rows.size(); ++run.row)
        runOnce(testObject, label + "(" + run.table.tags[run.row] + ")", function);
}

} // namespace

// Adds to the newest row, so a row must exist. The row's size before the append is the value's
// column: the third value meets size 2 and is checked against types[2].
void TestData::append(const QVariant& value)
{
    QVariantList& row = run.table.rows.last();
    const qsizetype column = row.size();
    if (column >= run.table.types.size())
        qFatal("more values than columns in row %s", run.table.tags.last().constData());
    // Types must match exactly, with no conversion: an int given to a qint64 column ends the
    // process.
    if (value.metaType() != run.table.types[column])
        qFatal("column %s expects %s, row %s gives %s", run.table.names[column].constData(),
               run.table.types[column].name(), run.table.tags.last().constData(),
               value.metaType().name());
    row << value;
}

void addColumnInternal(QMetaType type, const char* name)
{
    run.table.names << name;
    run.table.types << type;
}

TestData& newRow(const char* dataTag)
{
    // One shared object serves every row, since it holds nothing: a reference kept from an earlier
    // row writes to the newest one.
    static TestData data;
    run.table.tags << dataTag;
    run.table.rows << QVariantList();
    return data;
}

TestData& addRow(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const QByteArray tag = QString::vasprintf(format, arguments).toUtf8();
    va_end(arguments);
    // The tag is copied into the table, so the local bytes may go.
    return newRow(tag.constData());
}

// The reference points into the table and lasts until the next function clears it.
const QVariant& currentValue(const char* name, QMetaType type)
{
    const qsizetype column = run.table.names.indexOf(name);
    if (column < 0 || run.row < 0)
        qFatal("no data column %s", name);
    if (run.table.types[column] != type)
        qFatal("column %s is fetched as %s but holds %s", name, type.name(),
               run.table.types[column].name());
    const QVariantList& row = run.table.rows[run.row];
    if (column >= row.size())
        qFatal("row %s has no value for %s", run.table.tags[run.row].constData(), name);
    return row[column];
}

QByteArray quoted(const QByteArray& bytes)
{
    QByteArray text = "\"";
    for (const char c : bytes) {
        // Plain char may be signed; without the cast, bytes from 128 up could turn negative and
        // print wrongly.
        const auto byte = static_cast<unsigned char>(c);
        // Printable ASCII stays as it is, the rest becomes two hex digits: a line feed gives \x0a,
        // and "é" in UTF-8 gives \xc3\xa9.
        text += byte >= 32 && byte < 127
                    ? QByteArray(1, c)
                    : "\\x" + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
    return text + "\"";
}

QByteArray quotedList(const QByteArrayList& list)
{
    QByteArrayList parts;
    for (const QByteArray& bytes : list)
        parts << quoted(bytes);
    return "(" + parts.join(", ") + ")";
}

bool verify(bool condition, const char* statement, const char* description, const char* file,
            int line)
{
    if (!condition)
        failHere(QByteArray("'") + statement + "' returned FALSE. (" +
                     (description != nullptr ? description : "") + ")",
                 file, line);
    return condition;
}

bool compareResult(bool equal, const QByteArray& actual, const QByteArray& expected,
                   const char* actualExpression, const char* expectedExpression, const char* file,
                   int line)
{
    if (!equal)
        failHere(QByteArray("Compared values are not the same\n   Actual   (") + actualExpression +
                     "): " + actual + "\n   Expected (" + expectedExpression + "): " + expected,
                 file, line);
    return equal;
}

void fail(const char* message, const char* file, int line)
{
    failHere(message, file, line);
}

void skip(const char* message, const char* file, int line)
{
    run.outcome = Outcome::Skip;
    report("SKIP   :", run.label + " " + message, file, line);
}

int qExec(QObject* testObject)
{
    const QMetaObject* meta = testObject->metaObject();
    std::printf("********* Start testing of %s (minitest) *********\n", meta->className());
    run.label = QByteArray(meta->className()) + "::initTestCase()";
    invoke(testObject, "initTestCase");
    // Read now, because each run overwrites the outcome. After a failed initTestCase() no function
    // runs, but cleanupTestCase() still does.
    const bool setUp = run.outcome != Outcome::Fail;
    if (!setUp)
        ++run.failed;
    // Starting at methodOffset() leaves out the methods inherited from base classes.
    for (int i = meta->methodOffset(); setUp && i < meta->methodCount(); ++i) {
        if (isTestFunction(meta->method(i)))
            runFunction(testObject, meta->method(i).name());
    }
    invoke(testObject, "cleanupTestCase");
    std::printf("Totals: %d passed, %d failed, %d skipped\n", run.passed, run.failed, run.skipped);
    std::printf("********* Finished testing of %s *********\n", meta->className());
    // Two failures give 2 and a clean sweep gives 0, but an object with no run at all gives 1, so
    // that an empty test does not pass unnoticed.
    return run.failed + (run.passed + run.failed + run.skipped == 0 ? 1 : 0);
}

} // namespace QTest
