// The installer's programs as built: they must start where Qt is not installed, and the helper, which
// runs as root, loads no toolkit at all.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace {

// Every library the program loads, as the dynamic loader resolves them ("libgtk-3.so.0", ...).
QStringList loadedLibraries(const QString& program)
{
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    ldd.waitForFinished(30000);
    QStringList libraries;
    static const QRegularExpression soname(QStringLiteral("^\\s*(\\S+\\.so[.0-9]*)"));
    for (const QString& line : QString::fromUtf8(ldd.readAllStandardOutput()).split(u'\n')) {
        const QRegularExpressionMatch m = soname.match(line);
        if (m.hasMatch())
            libraries << m.captured(1).section(u'/', -1);
    }
    return libraries;
}

}  // namespace

TEST(SetupPrograms, LumoraSetupLoadsGtkAndNothingOfQt)
{
    const QStringList libraries = loadedLibraries(QStringLiteral(LUMORA_SETUP_PROGRAM));
    EXPECT_TRUE(libraries.contains(QStringLiteral("libgtk-3.so.0"))) << libraries.join(u' ').toStdString();
    for (const QString& library : libraries)
        EXPECT_FALSE(library.contains(QStringLiteral("Qt"), Qt::CaseInsensitive)) << library.toStdString();
}

TEST(SetupPrograms, TheElevatedHelperLoadsOnlyTheCppRuntime)
{
    const QStringList libraries = loadedLibraries(QStringLiteral(LUMORA_SETUP_HELPER_PROGRAM));
    EXPECT_FALSE(libraries.isEmpty());
    static const QRegularExpression runtime(QStringLiteral("^(linux-vdso|ld-linux[-\\w]*|lib(stdc\\+\\+|gcc_s|c|m))\\.so[.0-9]*$"));
    for (const QString& library : libraries)
        EXPECT_TRUE(runtime.match(library).hasMatch()) << library.toStdString();
}
