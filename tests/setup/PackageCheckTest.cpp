// The release check's reading of SHA256SUMS as sha256sum -c reads it, and the check of a package
// file against it.
#include "setup/PackageCheck.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>

namespace {

const std::string digest(64, 'a');
const std::string other = std::string(63, 'b') + 'c';
const std::string name = "lumora_1.0.0_amd64.deb";

}  // namespace

TEST(PackageCheck, TheSumsListIsReadAsSha256sumCheckReadsIt)
{
    struct Case {
        const char* title;
        std::string sums;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"text mode", digest + "  " + name + "\n", {digest}},
        {"binary mode", digest + " *" + name + "\n", {digest}},
        {"one blank", digest + " " + name + "\n", {digest}},
        {"a tab", digest + "\t" + name + "\n", {digest}},
        {"written from another folder's view", digest + "  ./" + name + "\n", {digest}},
        {"./ twice and a doubled slash", digest + "  ././/" + name + "\n", {digest}},
        {"upper-case digits, Windows line ends", std::string(64, 'A') + "  " + name + "\r\n", {digest}},
        {"leading blanks", "  " + digest + "  " + name + "\n", {digest}},
        {"sha256sum --tag", "SHA256 (" + name + ") = " + digest + "\n", {digest}},
        {"--tag without blanks", "SHA256(" + name + ")=" + digest + "\n", {digest}},
        {"an escaped line", "\\" + digest + "  " + name + "\n", {digest}},
        {"an escape sha256sum does not take", "\\" + digest + "  lumora\\_1.0.0_amd64.deb\n", {}},
        {"a line broken by its escape beside a good one",
         "\\" + other + "  lumora\\_1.0.0_amd64.deb\n" + digest + "  " + name + "\n", {digest}},
        {"among other files, no line break at the end", digest + "  other.deb\n" + other + "  " + name, {other}},
        {"two lines for it", digest + "  " + name + "\n" + other + " *./" + name + "\n", {digest, other}},
        {"another folder's file of the name", digest + "  sub/" + name + "\n", {}},
        {"another name beginning alike", digest + "  " + name + ".old\n", {}},
        {"a digest too short", digest.substr(1) + "  " + name + "\n", {}},
        {"another algorithm's tag", "SHA512 (" + name + ") = " + digest + "\n", {}},
        {"a comment", "# " + digest + "  " + name + "\n", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(listedSha256s(c.sums, name), c.listed);
    }
}

// In a line led by '\', sha256sum -c (coreutils 9) takes "\\", "\n" and "\r" in the name; any other
// escape, or a '\' that ends the name, makes a line it does not read.
TEST(PackageCheck, EscapedNamesAreReadAsSha256sumReadsThem)
{
    struct Case {
        std::string line;
        std::string fileName;
        bool read;
    };
    const Case cases[] = {
        {"\\" + digest + "  a\\\\b", "a\\b", true},
        {"\\" + digest + "  a\\nb", "a\nb", true},
        {"\\" + digest + "  a\\rb", "a\rb", true},
        {"\\SHA256 (a\\\\b) = " + digest, "a\\b", true},
        {"\\" + digest + "  a\\tb", "a\tb", false},
        {"\\" + digest + "  a\\tb", "atb", false},
        {"\\" + digest + "  a\\b", "ab", false},
        {"\\" + digest + "  a\\b", "a\\b", false},
        {"\\" + digest + "  ab\\", "ab\\", false},
        {"\\" + digest + "  ab\\", "ab", false},
        {"\\SHA256 (a\\tb) = " + digest, "atb", false},
        // Without the leading '\\' a backslash is part of the name.
        {digest + "  a\\tb", "a\\tb", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " for " + c.fileName);
        EXPECT_EQ(listedSha256s(c.line + "\n", c.fileName), c.read ? std::vector<std::string>{digest} : std::vector<std::string>{});
    }
}

namespace {

std::string sha256Of(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A release folder of the package's few bytes and the SHA256SUMS each case writes beside it.
struct ReleaseFolder {
    QTemporaryDir folder;
    const std::string package = folder.filePath(QString::fromStdString(name)).toStdString();
    const std::string sums = folder.filePath(QStringLiteral("SHA256SUMS")).toStdString();
    const std::string bytes = "!<arch>\n";
    // The list's line for the package that matches it.
    const std::string rightLine = sha256Of(bytes) + "  " + name + "\n";

    ReleaseFolder() { writeFile(package, bytes); }
    ReleaseCheck check(const std::string& list, const std::string& copyTo = "") const
    {
        writeFile(sums, list);
        return checkRelease(sums, package, copyTo);
    }
};

}  // namespace

// Lines for the package that differ are the list's fault, whether the package matches one of them or
// none; the same line twice is no contradiction.
TEST(PackageCheck, ALineForThePackageAgainstAnotherIsTheListsFault)
{
    const ReleaseFolder release;
    const std::string& right = release.rightLine;
    const std::string wrong = other + " *" + name + "\n";
    const std::string alsoWrong = digest + "  ./" + name + "\n";
    struct Case {
        const char* title;
        std::string sums;
        ReleaseCheck::Outcome outcome;
    };
    const Case cases[] = {
        {"right", right, ReleaseCheck::Good},
        {"right twice", right + right, ReleaseCheck::Good},
        {"right, then wrong", right + wrong, ReleaseCheck::ListContradicts},
        {"wrong, then right", wrong + right, ReleaseCheck::ListContradicts},
        {"two wrong lines that differ", wrong + alsoWrong, ReleaseCheck::ListContradicts},
        {"wrong twice", wrong + wrong, ReleaseCheck::Mismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(release.check(c.sums).outcome, c.outcome);
    }
}

// A list of a release is a few lines: one of 16 MiB is still read, one byte more is refused as too large.
TEST(PackageCheck, AListOfMoreThan16MiBIsNotRead)
{
    const ReleaseFolder release;
    const std::string& line = release.rightLine;
    constexpr size_t limit = 16 * 1024 * 1024;
    for (const size_t size : {limit, limit + 1}) {
        SCOPED_TRACE(size);
        // The line, and a comment that fills the list to its size.
        const ReleaseCheck check = release.check(line + '#' + std::string(size - line.size() - 2, 'x') + '\n');
        EXPECT_EQ(check.outcome, size == limit ? ReleaseCheck::Good : ReleaseCheck::ListUnreadable);
        EXPECT_EQ(check.errorNumber, size == limit ? 0 : EFBIG);
    }
}

// The copy handed to the package system is readable by apt's download user whatever the umask.
TEST(PackageCheck, TheCopyIsReadableByAllUnderAStrictUmask)
{
    const ReleaseFolder release;
    const std::string copy = release.folder.filePath(QStringLiteral("copy.deb")).toStdString();
    const mode_t saved = umask(077);
    const ReleaseCheck check = release.check(release.rightLine, copy);
    umask(saved);
    EXPECT_EQ(check.outcome, ReleaseCheck::Good);
    struct stat info {};
    ASSERT_EQ(stat(copy.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}
