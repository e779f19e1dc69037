/*
 * The templates and macros here turn a test's own types and expressions into QVariants, metatypes
 * and text, then hand them to ordinary functions that keep the state of the run. A _data() slot
 * calls addColumn() for its columns first, then newRow() or addRow() with values streamed in
 * column order; the test function reads them back with QFETCH. The check macros pass on the source
 * text and place of the check and return from the enclosing function when it fails, so they only
 * fit functions that return void.
 */
#pragma once

// A small stand-in for the part of Qt Test that our tests use, for a Qt built without the
// Qt Test module (the static Qt for Windows cross-builds). It runs the private slots of a
// test object, each once per row of its _data() table, stops a test function at its first
// failed check, prints one line per run like Qt Test, and exits with the number of failures.

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <system_error>
#include <type_traits>

namespace QTest
{

// Carries no values of its own: whatever is streamed into it goes to the last row of the table.
class TestData
{
public:
    // The type deduced here must be the column's own, so a literal 0 fills an int column but not a
    // qsizetype one where that is 64 bits wide.
    template <typename T> TestData& operator<<(const T& value)
    {
        append(QVariant::fromValue(value));
        return *this;
    }
    // As with Qt Test, a string literal fills a QString column.
    TestData& operator<<(const char* text)
    {
        // This overload wins over the template for literals, so a QByteArray column needs an
        // explicit QByteArray value.
        append(QString::fromUtf8(text));
        return *this;
    }

private:
    void append(const QVariant& value);
};

void addColumnInternal(QMetaType type, const char* name);
// Records the exact type, which both the values streamed in and the later fetch are compared with.
template <typename T> void addColumn(const char* name)
{
    addColumnInternal(QMetaType::fromType<T>(), name);
}
TestData& newRow(const char* dataTag);
// The attribute lets compilers that support it check the arguments against the format, as for
// printf.
TestData& addRow(const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);

const QVariant& currentValue(const char* name, QMetaType type);
template <typename T> T fetch(const char* name)
{
    // currentValue() has already ended the process on a wrong type, so value() does not convert
    // here; it returns a copy that the test may change.
    return currentValue(name, QMetaType::fromType<T>()).template value<T>();
}

QByteArray quoted(const QByteArray& bytes);
QByteArray quotedList(const QByteArrayList& list);
// Text for the report of a failed comparison. The branches are chosen at compile time, so a type
// needs to support only its own branch, and an unlisted type still compiles and can be compared. A
// string literal is deduced as an array, not a pointer, and so takes the last branch.
template <typename T> QByteArray toText(const T& value)
{
    // Must come before the arithmetic branch, because bool is an arithmetic type too.
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<T>)
        return QByteArray::number(value);
    else if constexpr (std::is_pointer_v<T>)
        return "0x" + QByteArray::number(reinterpret_cast<quintptr>(value), 16);
    else if constexpr (std::is_same_v<T, std::error_code>)
        return QByteArray(value.category().name()) + ":" + QByteArray::number(value.value());
    else if constexpr (std::is_same_v<T, QByteArray>)
        return quoted(value);
    else if constexpr (std::is_same_v<T, QByteArrayList>)
        return quotedList(value);
    else if constexpr (std::is_same_v<T, QString>)
        return quoted(value.toUtf8());
    else if constexpr (std::is_same_v<T, QStringList>) {
        // Each text is encoded first, so that accents show as bytes and two strings that look
        // alike can be told apart.
        QByteArrayList utf8;
        for (const QString& text : value)
            utf8 << text.toUtf8();
        return quotedList(utf8);
    } else
        return "(no text form)";
}

bool verify(bool condition, const char* statement, const char* description, const char* file,
            int line);
bool compareResult(bool equal, const QByteArray& actual, const QByteArray& expected,
                   const char* actualExpression, const char* expectedExpression, const char* file,
                   int line);
// The two sides may have different types as long as == accepts them.
template <typename A, typename E>
bool qCompare(const A& actual, const E& expected, const char* actualExpression,
              const char* expectedExpression, const char* file, int line)
{
    const bool equal = actual == expected;
    // Texts are made only for a failure, so passing comparisons of large lists cost no formatting.
    return compareResult(equal, equal ? QByteArray() : toText(actual),
                         equal ? QByteArray() : toText(expected), actualExpression,
                         expectedExpression, file, line);
}
void fail(const char* message, const char* file, int line);
void skip(const char* message, const char* file, int line);

// The totals last as long as the process, and the main functions below call this once.
int qExec(QObject* testObject);

} // namespace QTest

// The cast accepts types with an explicit conversion to bool, such as std::optional. Inside a
// helper or a lambda the return leaves only that one, and its caller goes on with the run marked
// as failed. The do-while makes the macro a single statement, so it can stand before an else.
#define QVERIFY(statement)                                                                         \
    do {                                                                                           \
        if (!QTest::verify(static_cast<bool>(statement), #statement, nullptr, __FILE__, __LINE__)) \
            return;                                                                                \
    } while (false)

// The description is evaluated even when the check passes, so it must be valid to compute in both
// cases.
#define QVERIFY2(statement, description)                                                           \
    do {                                                                                           \
        if (!QTest::verify(static_cast<bool>(statement), #statement, description, __FILE__,        \
                           __LINE__))                                                              \
            return;                                                                                \
    } while (false)

// Each side is evaluated once. The preprocessor splits arguments at commas outside parentheses, so
// a braced list needs parentheses around the whole expression or a named variable.
#define QCOMPARE(actual, expected)                                                                 \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))            \
            return;                                                                                \
    } while (false)

#define QFAIL(message)                                                                             \
    do {                                                                                           \
        QTest::fail(message, __FILE__, __LINE__);                                                  \
        return;                                                                                    \
    } while (false)

// The run counts as skipped, which does not raise the exit code.
#define QSKIP(message)                                                                             \
    do {                                                                                           \
        QTest::skip(message, __FILE__, __LINE__);                                                  \
        return;                                                                                    \
    } while (false)

// The variable's name is also the column's name, and Type must be the one given to addColumn(). A
// type with a comma in it needs an alias.
#define QFETCH(Type, name) Type name = QTest::fetch<Type>(#name)

// The application is made before the test object and so outlives it: timers and queued calls have
// their application throughout.
#define QTEST_GUILESS_MAIN(TestObject)                                                             \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QCoreApplication app(argc, argv);                                                          \
        TestObject testObject;                                                                     \
        return QTest::qExec(&testObject);                                                          \
    }

// For tests of widgets, which include <QApplication> themselves.
#define QTEST_MAIN(TestObject)                                                                     \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        TestObject testObject;                                                                     \
        return QTest::qExec(&testObject);                                                          \
    }
