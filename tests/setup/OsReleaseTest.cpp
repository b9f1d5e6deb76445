// The product name from the os-release files: quoting, escapes, the second file, and text that must
// never be run.
#include "setup/InstallSteps.h"
#include "setup/OsRelease.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// One row of the table: the two os-release texts, the product name expected from them, and whether
// installSequence is expected to give any steps for that name.
struct OsReleaseCase {
    const char* title;
    const char* etc;     // nullptr: the file is missing
    const char* usrLib;  // nullptr: the file is missing
    const char* name;    // the product name read ("" = none)
    bool installs;
};

// The name is NAME, a blank, then VERSION_ID: NAME="Debian GNU/Linux" and VERSION_ID="12" give
// "Debian GNU/Linux 12", and PRETTY_NAME is not used. /usr/lib is read when /etc is missing, lacks
// NAME or does not parse. Of these rows, only that exact name expects installs; a lower-case copy
// of it does not.
const OsReleaseCase cases[] = {
    {"Debian 12", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n",
     nullptr, "Debian GNU/Linux 12", true},
    {"Debian 13", "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"13\"\n", nullptr, "Debian GNU/Linux 13", false},
    {"Ubuntu", "NAME=\"Ubuntu\"\nVERSION_ID=\"22.04\"\n", nullptr, "Ubuntu 22.04", false},
    {"testing has no VERSION_ID", "PRETTY_NAME=\"Debian GNU/Linux trixie/sid\"\nNAME=\"Debian GNU/Linux\"\n",
     "PRETTY_NAME=\"Debian GNU/Linux trixie/sid\"\nNAME=\"Debian GNU/Linux\"\n", "", false},
    {"/etc missing, /usr/lib read", nullptr, "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n", "Debian GNU/Linux 12", true},
    {"/etc lacks NAME, /usr/lib read", "VERSION_ID=\"12\"\n", "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
     "Debian GNU/Linux 12", true},
    {"both missing", nullptr, nullptr, "", false},
    {"single quotes, blanks, comments, CR LF", "# comment\r\n\r\n  NAME='Debian GNU/Linux'\r\nVERSION_ID=12 # twelve\r\n",
     nullptr, "Debian GNU/Linux 12", true},
    {"escapes in double quotes", "NAME=\"Debian \\\"GNU\\\"/Linux \\$HOME \\\\ \\n\"\nVERSION_ID=\"12\"\n", nullptr,
     "Debian \"GNU\"/Linux $HOME \\ \\n 12", false},
    {"adjacent quoted pieces and an escaped blank", "NAME=Debian\\ GNU\"/\"'Linux'\nVERSION_ID=\"12\"\n", nullptr,
     "Debian GNU/Linux 12", true},
    {"the last of a repeated key", "NAME=\"Ubuntu\"\nVERSION_ID=\"12\"\nNAME=\"Debian GNU/Linux\"\n", nullptr,
     "Debian GNU/Linux 12", true},
    {"a name that differs in case", "NAME=\"debian gnu/linux\"\nVERSION_ID=\"12\"\n", nullptr, "debian gnu/linux 12", false},
    {"a second word is a command, not a name", "NAME=Debian GNU/Linux\nVERSION_ID=12\n", nullptr, "", false},
    {"an unterminated quote", "NAME=\"Debian GNU/Linux\nVERSION_ID=\"12\"\n", nullptr, "", false},
    {"a line that is no assignment", "NAME=\"Debian GNU/Linux\"\nexport VERSION_ID=12\n", nullptr, "", false},
    {"malformed /etc, /usr/lib read", "NAME=\"Debian GNU/Linux\nVERSION_ID=12\n",
     "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n", "Debian GNU/Linux 12", true},
    {"garbage", "\x7f" "ELF\x02\x01\x01\x00\x00\xff\xfe binary", nullptr, "", false},
    {"invalid UTF-8", "NAME=\"Debian \xff GNU/Linux\"\nVERSION_ID=\"12\"\n", nullptr, "", false},
};

// A null text leaves the file missing, which is how the "missing" rows are built.
void writeFixture(const QString& path, const char* text)
{
    // Nothing is created, not even the parent folder, so the path stays absent.
    if (!text)
        return;
    // The folders under the fresh QTemporaryDir must exist before the file can be opened.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed open ends only this helper, not the test, so the later expectations still run and
    // report the wrong name.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The QFile closes and flushes at the end of this function, before readProductName reads it.
    file.write(QByteArray(text));
}

}  // namespace

// Each row gets a fresh root, so files from one row cannot leak into the next.
TEST(OsRelease, ProductNameAndReleaseCheck)
{
    for (const OsReleaseCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Removed with its files at the end of each iteration.
        QTemporaryDir root;
        const QString etc = root.filePath(QStringLiteral("etc/os-release"));
        const QString usrLib = root.filePath(QStringLiteral("usr/lib/os-release"));
        writeFixture(etc, c.etc);
        writeFixture(usrLib, c.usrLib);
        // /etc comes first; the /usr/lib path is the fallback tried after it.
        const std::string name = readProductName({etc.toStdString(), usrLib.toStdString()}, readWholeFile);
        EXPECT_EQ(name, c.name);
        // A non-empty sequence means the install would go ahead for this name.
        EXPECT_EQ(!installSequence(name).empty(), c.installs);
    }
}

// Command substitutions in quoted values must come back as the literal text, and the marker file
// proves that none of them was run.
TEST(OsRelease, CommandsInValuesAreReadAsText)
{
    QTemporaryDir root;
    const QString marker = root.filePath(QStringLiteral("ran"));
    const QString etc = root.filePath(QStringLiteral("os-release"));
    const QByteArray touch = "touch " + marker.toUtf8();
    writeFixture(etc, QByteArray("NAME=\"Debian $(" + touch + ")\"\nVERSION_ID=\"`" + touch + "`\"\n").constData());
    // The expected text is the values exactly as written, joined by one blank.
    EXPECT_EQ(QString::fromStdString(readProductName({etc.toStdString()}, readWholeFile)),
              QStringLiteral("Debian $(%1) `%1`").arg(QString::fromUtf8(touch)));
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(OsRelease, AnUnreadableFileGivesWayToTheNext)
{
    QTemporaryDir root;
    const QString etc = root.filePath(QStringLiteral("etc/os-release"));
    // The path exists but cannot be read as a file, so the reader must move on to /usr/lib.
    QDir().mkpath(etc);  // a folder where the file should be
    const QString usrLib = root.filePath(QStringLiteral("usr/lib/os-release"));
    writeFixture(usrLib, "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n");
    EXPECT_EQ(readProductName({etc.toStdString(), usrLib.toStdString()}, readWholeFile), "Debian GNU/Linux 12");
    // With no readable file left, the name is empty.
    EXPECT_EQ(readProductName({etc.toStdString()}, readWholeFile), "");
}
