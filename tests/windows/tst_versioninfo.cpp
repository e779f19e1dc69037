/*
 * Reads the version resource of each built program and compares it with the project's version
 * macros. One buffer receives the whole resource, and the queries then look up the numeric block
 * and the named strings inside it. The macros for the program paths and the version come from
 * outside this code.
 */
#include "Version.h"

#include <QString>
#include <QTest>
#include <vector>
#include <windows.h>

// The version that Windows shows in a program's file properties is the project's version.
class TestVersionInfo : public QObject
{
    Q_OBJECT

private slots:
    void propertiesShowTheProjectVersion_data();
    void propertiesShowTheProjectVersion();
};

namespace
{

// Returns an empty string when the name is absent from this one language and code page block, so a
// resource filed under another block fails the comparisons. The result is a copy and does not
// depend on the buffer.
QString stringValue(std::vector<char>& block, const wchar_t* name)
{
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040C04B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    // The length counts the terminating null, which must not enter the QString.
    return QString::fromWCharArray(static_cast<const wchar_t*>(value), int(length) - 1);
}

} // namespace

void TestVersionInfo::propertiesShowTheProjectVersion_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("Quimbel.exe") << QStringLiteral(QUIMBEL_PROGRAM);
    QTest::newRow("quimbel-cli.exe") << QStringLiteral(QUIMBEL_CLI);
}

void TestVersionInfo::propertiesShowTheProjectVersion()
{
    QFETCH(QString, program);
    const std::wstring file = program.toStdWString();
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), nullptr);
    QVERIFY2(size > 0, "the program has no version resource");
    std::vector<char> block(size);
    QVERIFY(GetFileVersionInfoW(file.c_str(), 0, size, block.data()));

    // Will point into block, which must therefore stay alive and unresized while it is read.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each 32-bit field packs two numbers: version 1.2.3 has 0x00010002 in the MS field and 3 in
    // the high word of the LS field.
    QCOMPARE(int(HIWORD(fixed->dwFileVersionMS)), QUIMBEL_VERSION_MAJOR);
    QCOMPARE(int(LOWORD(fixed->dwFileVersionMS)), QUIMBEL_VERSION_MINOR);
    QCOMPARE(int(HIWORD(fixed->dwFileVersionLS)), QUIMBEL_VERSION_PATCH);
    QCOMPARE(stringValue(block, L"FileVersion"), QStringLiteral(QUIMBEL_VERSION));
    QCOMPARE(stringValue(block, L"ProductVersion"), QStringLiteral(QUIMBEL_VERSION));
    QCOMPARE(stringValue(block, L"ProductName"), QStringLiteral("Quimbel"));
    QCOMPARE(stringValue(block, L"OriginalFilename"), program.section(QLatin1Char('/'), -1));
}

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
