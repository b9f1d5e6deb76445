// The product's Debian package as the DEB generator makes it from this build: control fields, files
// and modes, Debian's documents, the delivered learner data, the desktop entry, the release folder with
// LumoraSetup and its helper, and what lintian says of it.
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "setup/InstallSteps.h"
#include "study/database/StudyDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <iostream>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

struct ProcessRun {
    int exitCode = -1;
    QString out;
};

// The result of one child process; exitCode stays -1 when the program could not start, ran past
// its time limit or crashed, so a caller can tell that apart from any real exit code.
ProcessRun run(const QString& program, const QStringList& arguments, int timeoutMs = 60000)
{
    QProcess p;
    // Standard error is merged into out, so a failing command's messages appear in the failure
    // text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    ProcessRun r;
    // A timeout or crash returns the default result, with exitCode -1 and empty output.
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

// One entry of `dpkg-deb -c`: mode, owner, and the link target for a symbolic link.
struct Entry {
    QString mode;
    QString owner;
    QString linkTarget;
};

QHash<QString, Entry> listing(const QString& deb)
{
    QHash<QString, Entry> entries;
    // Parses lines of the form "mode owner size date time ./path" with an optional " -> target";
    // for example "lrwxrwxrwx root/root 0 D T ./usr/bin/lumora -> ../lib/lumora/Lumora" gives mode
    // "lrwxrwxrwx", owner "root/root" and target "../lib/lumora/Lumora". The lazy path capture
    // stops before " -> ", so the target stays out of the path.
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+(\\S+)\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\./(.*?)(?: -> (.*))?$"));
    for (const QString& l : run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb}).out.split(u'\n')) {
        const QRegularExpressionMatch m = line.match(l);
        // Lines that do not have this shape, such as empty ones, are skipped.
        if (!m.hasMatch())
            continue;
        QString path = m.captured(3);
        // dpkg-deb lists folders with a trailing slash; dropping it makes folder keys compare like
        // file paths, and the top entry "./" becomes "/".
        if (path.endsWith(u'/'))
            path.chop(1);
        // Keys are absolute paths inside the package, like "/usr/lib/lumora/Lumora".
        entries.insert(QStringLiteral("/") + path, {m.captured(1), m.captured(2), m.captured(4)});
    }
    return entries;
}

// The package is made once, into a folder of its own, and every check looks into that one.
class Package : public ::testing::Test {
protected:
    // Prints one control field of the package; trimming drops the final newline, but a multi-line
    // field such as Description keeps its inner newlines.
    QString field(const QString& name) const
    {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, name}).out.trimmed();
    }

    void checkControlFieldsAndDepends();
    void checkProgramFolder();
    void checkDeliveredDataAndDesktopEntry();
    void checkReleaseFolder();
    void checkLintian();

    // Folder cpack writes into; it is removed with the fixture.
    QTemporaryDir out;
    // Path of the made .deb, set by the test before any check runs; every check reads it.
    QString deb;
};

const QString programDir = QStringLiteral("/usr/lib/lumora");

// The file name the build expects the DEB generator to produce.
QString packageFileName() { return QString::fromStdString(productPackageFileName()); }

}  // namespace

void Package::checkControlFieldsAndDepends()
{
    EXPECT_EQ(field(QStringLiteral("Package")), QStringLiteral("lumora"));
    EXPECT_EQ(field(QStringLiteral("Version")), QStringLiteral("1.0.0"));
    // Ties the file name to the control fields: name, version, then the Architecture field.
    EXPECT_TRUE(packageFileName().startsWith(QStringLiteral("lumora_1.0.0_") + field(QStringLiteral("Architecture"))));
    EXPECT_EQ(field(QStringLiteral("Section")), QStringLiteral("education"));
    // A name and an e-mail address, as Debian's contact fields are written.
    static const QRegularExpression contact(QStringLiteral("^[^<>@]+ <[^<>@\\s]+@[^<>@\\s]+\\.[^<>\\s]+>$"));
    EXPECT_TRUE(contact.match(field(QStringLiteral("Maintainer"))).hasMatch()) << field(QStringLiteral("Maintainer")).toStdString();
    EXPECT_TRUE(field(QStringLiteral("Description")).startsWith(QStringLiteral("English drill program for Japanese learners\n")));

    QStringList depends;
    for (const QString& d : field(QStringLiteral("Depends")).split(u',', Qt::SkipEmptyParts))
        depends << d.trimmed().section(u' ', 0, 0);
    // Each package once: a name given by hand and found by the scan as well is named twice.
    EXPECT_EQ(depends.removeDuplicates(), 0) << field(QStringLiteral("Depends")).toStdString();
    // By name: what the library scan cannot see.
    for (const char* name : {"libsqlcipher0", "lame", "espeak-ng-data", "libmecab2", "mecab-ipadic-utf8", "wamerican",
                             "fonts-ipafont", "qt6-translations-l10n"})
        EXPECT_TRUE(depends.contains(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(field(QStringLiteral("Depends")).contains(QStringLiteral("kakasi")));
    // Found by the scan: every library the packaged programs load comes from a package in Depends.
    QTemporaryDir root;
    // The package is unpacked into a scratch root so its programs and manual page can be read as
    // files.
    ASSERT_EQ(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root.path()}).exitCode, 0);
    int libraries = 0;
    for (const char* program : {"Lumora", "LumoraRegisterEngine"}) {
        const QString path = root.path() + QStringLiteral("/usr/lib/lumora/") + QString::fromLatin1(program);
        // objdump -p prints one "NEEDED <soname>" line for each shared library the program loads.
        for (const QString& l : run(QStringLiteral("objdump"), {QStringLiteral("-p"), path}).out.split(u'\n')) {
            if (!l.trimmed().startsWith(QStringLiteral("NEEDED")))
                continue;
            // The last space-separated word of the NEEDED line is the soname.
            const QString soname = l.trimmed().section(u' ', -1);
            QStringList owners;
            // dpkg -S prints "package: path" for installed files, so the text before the first
            // colon is the owning package; any owner being in Depends is enough.
            for (const QString& o : run(QStringLiteral("dpkg"), {QStringLiteral("-S"), QStringLiteral("*/") + soname}).out.split(u'\n'))
                if (o.contains(u':'))
                    owners << o.section(u':', 0, 0);
            ++libraries;
            EXPECT_TRUE(std::any_of(owners.begin(), owners.end(), [&](const QString& o) { return depends.contains(o); }))
                << program << " needs " << soname.toStdString() << " from " << owners.join(u' ').toStdString();
        }
    }
    // More than three libraries shows that objdump really ran and the loop checked something.
    EXPECT_GT(libraries, 3);
    EXPECT_TRUE(depends.contains(QStringLiteral("libqt6widgets6")));

    // The manual page's SEE ALSO names only pages that come with a package in Depends.
    const QString manual = run(QStringLiteral("zcat"), {root.path() + QStringLiteral("/usr/share/man/man1/lumora.1.gz")}).out;
    // Keeps the text between the SEE ALSO heading and the next ".SH ", or up to the end of the
    // page.
    const QString seeAlso = manual.section(QStringLiteral(".SH SEE ALSO"), 1, 1).section(QStringLiteral(".SH "), 0, 0);
    static const QRegularExpression reference(QStringLiteral("^\\.BR (\\S+) \\((\\d)\\)"), QRegularExpression::MultilineOption);
    int references = 0;
    for (auto m = reference.globalMatch(seeAlso); m.hasNext();) {
        const QRegularExpressionMatch page = m.next();
        // Escaped hyphens in roff, as in "a\-b", are unescaped so the name matches a file name.
        const QString name = page.captured(1).remove(u'\\');
        // The section number fills both %1 places, so a reference to page "x" in section 1 gives
        // /usr/share/man/man1/x.1.gz.
        const QString path = QStringLiteral("/usr/share/man/man%1/%2.%1.gz").arg(page.captured(2), name);
        const QString owner = run(QStringLiteral("dpkg"), {QStringLiteral("-S"), path}).out.section(u':', 0, 0);
        ++references;
        EXPECT_TRUE(depends.contains(owner)) << path.toStdString() << " comes from " << owner.toStdString();
    }
    // At least one reference must be found, so the loop cannot pass while checking nothing.
    EXPECT_GT(references, 0);
}

void Package::checkProgramFolder()
{
    const QHash<QString, Entry> entries = listing(deb);
    ASSERT_FALSE(entries.isEmpty());
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        EXPECT_EQ(it->owner, QStringLiteral("root/root")) << it.key().toStdString();
        // Nothing in the package can be written by anyone but root.
        if (!it->mode.startsWith(u'l')) {
            // In a mode like "-rwxr-xr-x", index 5 is the group write bit and index 8 is the
            // others write bit. Links are skipped because their mode shows every bit set.
            EXPECT_TRUE(it->mode.at(5) == u'-' && it->mode.at(8) == u'-') << it.key().toStdString() << " " << it->mode.toStdString();
        }
        if (it->mode.startsWith(u'd')) {
            EXPECT_EQ(it->mode, QStringLiteral("drwxr-xr-x")) << it.key().toStdString();
        }
    }
    // An ASSERT inside the lambda returns only from the lambda, so a missing path is reported and
    // the remaining checks still run.
    const auto expectMode = [&](const QString& path, const QString& mode) {
        ASSERT_TRUE(entries.contains(path)) << path.toStdString();
        EXPECT_EQ(entries.value(path).mode, mode) << path.toStdString();
    };
    expectMode(programDir + QStringLiteral("/Lumora"), QStringLiteral("-rwxr-xr-x"));
    expectMode(programDir + QStringLiteral("/LumoraRegisterEngine"), QStringLiteral("-rwxr-xr-x"));
    // Whatever the build stages beside the program, with the folder structure it has there.
    const QDir beside(QStringLiteral(LUMORA_SOURCE_DIR "/resources/beside_program"));
    QDirIterator it(beside.path(), QDir::Files, QDirIterator::Subdirectories);
    int shipped = 0;
    while (it.hasNext()) {
        // Each staged file maps to the same relative path under programDir.
        const QString path = programDir + u'/' + beside.relativeFilePath(it.next());
        ++shipped;
        if (!path.endsWith(QStringLiteral(".tte"))) {
            expectMode(path, QStringLiteral("-rw-r--r--"));
            continue;
        }
        // A TrueType font is shipped under its Debian name, the program's name linking to it.
        const QString ttf = path.chopped(4) + QStringLiteral(".ttf");
        expectMode(ttf, QStringLiteral("-rw-r--r--"));
        ASSERT_TRUE(entries.contains(path)) << path.toStdString();
        EXPECT_EQ(entries.value(path).linkTarget, QFileInfo(ttf).fileName());
    }
    EXPECT_GT(shipped, 0);
    expectMode(programDir + QStringLiteral("/LumoraPersonalData/LexaDB000.mdb"), QStringLiteral("-rw-r--r--"));
    expectMode(programDir + QStringLiteral("/Lumoraﾚｯｽﾝ/デモ中学基本.lxa"), QStringLiteral("-rw-r--r--"));
    expectMode(QStringLiteral("/usr/share/applications/lumora.desktop"), QStringLiteral("-rw-r--r--"));
    expectMode(QStringLiteral("/usr/share/icons/hicolor/scalable/apps/lumora.svg"), QStringLiteral("-rw-r--r--"));
    for (const char* doc : {"/usr/share/doc/lumora/copyright", "/usr/share/doc/lumora/changelog.gz",
                            "/usr/share/man/man1/lumora.1.gz"})
        expectMode(QString::fromLatin1(doc), QStringLiteral("-rw-r--r--"));
    // Links stay inside the package's own tree, relative to where they are.
    for (auto link = entries.begin(); link != entries.end(); ++link)
        EXPECT_FALSE(link->linkTarget.startsWith(u'/')) << link.key().toStdString() << " -> " << link->linkTarget.toStdString();
    ASSERT_TRUE(entries.contains(QStringLiteral("/usr/bin/lumora")));
    EXPECT_TRUE(entries.value(QStringLiteral("/usr/bin/lumora")).mode.startsWith(u'l'));
    // A relative target that leads from /usr/bin to the program in /usr/lib/lumora.
    EXPECT_EQ(entries.value(QStringLiteral("/usr/bin/lumora")).linkTarget, QStringLiteral("../lib/lumora/Lumora"));
    // The installer is not part of the product's package, nor are the developer tools.
    for (const QString& path : entries.keys())
        EXPECT_FALSE(path.contains(QStringLiteral("LumoraSetup")) || path.contains(QStringLiteral("LumoraDemoData"))
                     || path.contains(QStringLiteral("test_")))
            << path.toStdString();
}

void Package::checkDeliveredDataAndDesktopEntry()
{
    QTemporaryDir root;
    ASSERT_EQ(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root.path()}).exitCode, 0);
    const QString program = root.path() + programDir;

    // The study database of "000", opened with the password of the shipped Lumora.ini.
    platform::ProgramPaths::overrideForTests(program, root.filePath(QStringLiteral("user")));
    platform::ProgramSettings::reload();
    std::shared_ptr<platform::Database> db;
    int errNo = -1;
    // openPersonalDb reports through errNo and db; errNo 0 together with a non-null db means the
    // file opened.
    openPersonalDb(program + QStringLiteral("/LumoraPersonalData/LexaDB000.mdb"), db, errNo);
    EXPECT_EQ(errNo, 0);
    ASSERT_TRUE(db);
    const QStringList tables = db->TableNames();
    for (const char* table : {"BDIC", "JTDIC", "STDIC"})
        EXPECT_TRUE(tables.contains(QString::fromLatin1(table))) << table;
    db->Close();
    // Clearing the override and reloading again leaves later code with the default paths and
    // settings.
    platform::ProgramPaths::clearOverride();
    platform::ProgramSettings::reload();

    QStringList lesson;
    // The lesson file is read as CP932 text; more than one line shows it is more than empty.
    EXPECT_TRUE(platform::readCp932Lines(program + QStringLiteral("/Lumoraﾚｯｽﾝ/デモ中学基本.lxa"), lesson).ok());
    EXPECT_GT(lesson.size(), 1);

    QFile desktop(root.path() + QStringLiteral("/usr/share/applications/lumora.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(desktop.readAll()).split(u'\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    for (const char* line : {"Type=Application", "Name=Lumora", "Exec=lumora", "Icon=lumora", "Terminal=false"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
    EXPECT_TRUE(lines.contains(QStringLiteral("Categories=Education;Languages;Qt;")));
    // Exec names the command in /usr/bin, which leads to the program in its folder.
    EXPECT_EQ(QFileInfo(root.path() + QStringLiteral("/usr/bin/lumora")).canonicalFilePath(),
              QFileInfo(program + QStringLiteral("/Lumora")).canonicalFilePath());
}

void Package::checkReleaseFolder()
{
    // cpack leaves a "release" subfolder beside the package in the output folder.
    const QDir release(QDir(out.path()).filePath(QStringLiteral("release")));
    EXPECT_TRUE(QFileInfo(release.filePath(packageFileName())).isFile());
    // The package's SHA-256 as sha256sum checks it (and LumoraSetup before it installs).
    QProcess sums;
    // sha256sum -c resolves the names in SHA256SUMS against its working folder, so it has to run
    // in the release folder.
    sums.setWorkingDirectory(release.path());
    sums.start(QStringLiteral("sha256sum"), {QStringLiteral("-c"), QStringLiteral("SHA256SUMS")});
    ASSERT_TRUE(sums.waitForFinished(60000));
    EXPECT_EQ(sums.exitCode(), 0) << sums.readAll().toStdString();
    // Exactly one "name: OK" line means SHA256SUMS lists the package and nothing else.
    EXPECT_EQ(sums.readAllStandardOutput().toStdString(), packageFileName().toStdString() + ": OK\n");
    for (const char* program : {"LumoraSetup", "LumoraSetupHelper"}) {
        const QFileInfo setup(release.filePath(QString::fromLatin1(program)));
        ASSERT_TRUE(setup.isFile()) << program;
        EXPECT_TRUE(setup.isExecutable()) << program;
        for (const QString& l : run(QStringLiteral("objdump"), {QStringLiteral("-p"), setup.filePath()}).out.split(u'\n'))
            EXPECT_FALSE(l.trimmed().startsWith(QStringLiteral("NEEDED")) && l.contains(QStringLiteral("Qt"))) << program << l.toStdString();
    }
}

// Debian's own checker, where it is installed (scripts/ensure-deps.sh installs it): no error, and none
// of the warnings the package once had.
void Package::checkLintian()
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    // Without lintian the check only prints a note and returns, without failing.
    if (lintian.isEmpty()) {
        std::cout << "lintian is not installed: the package was not checked with it\n";
        return;
    }
    // A display limit of 0 lists every occurrence of each tag; lintian gets four minutes.
    const ProcessRun checked = run(lintian, {QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb}, 240000);
    // Only -1, a timeout or crash, fails here: lintian may exit nonzero when it finds something,
    // and the lines below judge those findings.
    ASSERT_GE(checked.exitCode, 0) << "lintian did not finish";
    for (const QString& line : checked.out.split(u'\n')) {
        EXPECT_FALSE(line.startsWith(QStringLiteral("E: "))) << line.toStdString();
        for (const char* tag : {"symlink-should-be-relative", "no-manual-page", "truetype-font-wrong-filename",
                                "wrong-name-for-changelog-of-native-package"})
            EXPECT_FALSE(line.startsWith(QStringLiteral("W: ")) && line.contains(QString::fromLatin1(tag))) << line.toStdString();
    }
}

TEST_F(Package, MadeFromThisBuild)
{
    // cpack runs with this build's configuration and writes into out; it has up to 280 seconds.
    const ProcessRun made = run(QStringLiteral(LUMORA_CPACK_COMMAND),
                                {QStringLiteral("--config"), QStringLiteral(LUMORA_BINARY_DIR "/CPackConfig.cmake"),
                                 QStringLiteral("-B"), out.path()},
                                280000);
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString();
    // deb must be set before any check runs, because every check reads it.
    deb = QDir(out.path()).filePath(packageFileName());
    ASSERT_TRUE(QFileInfo(deb).isFile()) << made.out.toStdString();
    {
        // SCOPED_TRACE adds the check's name to each failure reported inside the block. Each
        // check's ASSERTs return only from that check, so the checks after it still run.
        SCOPED_TRACE("checkControlFieldsAndDepends");
        checkControlFieldsAndDepends();
    }
    {
        SCOPED_TRACE("checkProgramFolder");
        checkProgramFolder();
    }
    {
        SCOPED_TRACE("checkDeliveredDataAndDesktopEntry");
        checkDeliveredDataAndDesktopEntry();
    }
    {
        SCOPED_TRACE("checkReleaseFolder");
        checkReleaseFolder();
    }
    {
        SCOPED_TRACE("checkLintian");
        checkLintian();
    }
}
