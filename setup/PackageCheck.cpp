// The release's own check of its package file against the SHA-256 its folder lists for it.
#include "setup/PackageCheck.h"

#include "setup/SetupText.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace {

bool isDigest(std::string_view word)
{
    if (word.size() != 64)
        return false;
    for (const char c : word) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// What one line of a sums list gives: the name and its digest (in lower case), as sha256sum -c reads
// the line; nothing for a line it would not read (a comment, another algorithm's, a broken one).
struct ListedDigest {
    std::string name;
    std::string digest;
};

std::optional<ListedDigest> listedDigest(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // A line led by '\' escapes its name's backslashes and line breaks.
    const bool escaped = startsWith(line, "\\");
    if (escaped)
        line.remove_prefix(1);
    std::string_view name, digest;
    if (startsWith(line, "SHA256")) {
        // sha256sum --tag: "SHA256 (<name>) = <digest>"
        std::string_view rest = line.substr(6);
        if (startsWith(rest, " "))
            rest.remove_prefix(1);
        const size_t close = rest.rfind(')');
        if (!startsWith(rest, "(") || close == std::string_view::npos)
            return std::nullopt;
        name = rest.substr(1, close - 1);
        digest = trimmed(rest.substr(close + 1));
        if (!startsWith(digest, "="))
            return std::nullopt;
        digest = trimmed(digest.substr(1));
    } else {
        // "<digest>  <name>", "<digest> *<name>" (binary mode), "<digest> <name>"
        if (line.size() < 66 || (line[64] != ' ' && line[64] != '\t'))
            return std::nullopt;
        digest = line.substr(0, 64);
        name = line.substr(65);
        if (startsWith(name, " ") || startsWith(name, "*"))
            name.remove_prefix(1);
    }
    if (!isDigest(digest) || name.empty())
        return std::nullopt;
    ListedDigest listed;
    for (size_t i = 0; i < name.size(); ++i) {
        if (!escaped || name[i] != '\\') {
            listed.name += name[i];
            continue;
        }
        // sha256sum -c takes only "\\", "\n" and "\r" there; any other, or a '\' at the end, breaks the line.
        const char next = i + 1 < name.size() ? name[++i] : '\0';
        if (next == '\\')
            listed.name += '\\';
        else if (next == 'n')
            listed.name += '\n';
        else if (next == 'r')
            listed.name += '\r';
        else
            return std::nullopt;
    }
    for (const char c : digest)
        listed.digest += char(std::tolower(static_cast<unsigned char>(c)));
    return listed;
}

// The name as a path in the release folder: "./lumora.deb" and ".//lumora.deb" are the file itself.
std::string_view inFolder(std::string_view name)
{
    while (startsWith(name, "./")) {
        name.remove_prefix(2);
        while (startsWith(name, "/"))
            name.remove_prefix(1);
    }
    return name;
}

// The whole text of a list, or the system's words for why it cannot be read.
bool readList(const std::string& path, std::string& text, std::string& error, int& errorNumber)
{
    // A sums list of a release is a few lines; one far larger is no list of a release.
    constexpr size_t limit = 16 * 1024 * 1024;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        errorNumber = errno;
        error = std::strerror(errorNumber);
        return false;
    }
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || text.size() > limit) {
            errorNumber = n < 0 ? errno : EFBIG;
            error = std::strerror(errorNumber);
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        text.append(buffer, size_t(n));
    }
    close(fd);
    return true;
}

// The file's SHA-256 read whole, the bytes read going to copyTo as well when it is given. error names
// what failed (the file's read, or the copy's write: copyFailed) in the system's words.
struct FileDigest {
    std::string sha256;
    std::string error;
    int errorNumber = 0;
    bool copyFailed = false;
};

FileDigest digestFile(const std::string& path, const std::string& copyTo)
{
    FileDigest result;
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        result.errorNumber = errno;
        result.error = std::strerror(result.errorNumber);
        return result;
    }
    int out = -1;
    if (!copyTo.empty()) {
        out = open(copyTo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out < 0) {
            result.errorNumber = errno;
            result.error = std::strerror(result.errorNumber);
            result.copyFailed = true;
            close(in);
            return result;
        }
        // Whatever the umask: the package system's download user reads it, else apt cannot fetch it.
        if (fchmod(out, 0644) != 0) {
            result.errorNumber = errno;
            result.error = std::strerror(result.errorNumber);
            result.copyFailed = true;
            close(out);
            unlink(copyTo.c_str());
            close(in);
            return result;
        }
    }
    GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            result.errorNumber = errno;
            result.error = std::strerror(result.errorNumber);
            break;
        }
        if (n == 0)
            break;
        g_checksum_update(sum, reinterpret_cast<const guchar*>(buffer), gssize(n));
        if (out >= 0 && !writeAll(out, buffer, size_t(n))) {
            result.errorNumber = errno ? errno : ENOSPC;
            result.error = std::strerror(result.errorNumber);
            result.copyFailed = true;
            break;
        }
    }
    if (out >= 0 && close(out) != 0 && result.error.empty()) {
        result.errorNumber = errno;
        result.error = std::strerror(result.errorNumber);
        result.copyFailed = true;
    }
    close(in);
    if (result.error.empty())
        result.sha256 = g_checksum_get_string(sum);
    g_checksum_free(sum);
    return result;
}

}  // namespace

std::vector<std::string> listedSha256s(std::string_view sums, std::string_view fileName)
{
    std::vector<std::string> digests;
    for (const std::string& line : splitLines(sums)) {
        const std::optional<ListedDigest> listed = listedDigest(line);
        if (listed && inFolder(listed->name) == fileName)
            digests.push_back(listed->digest);
    }
    return digests;
}

ReleaseCheck checkRelease(const std::string& sumsPath, const std::string& packagePath, const std::string& copyTo)
{
    std::string sums, error;
    int errorNumber = 0;
    if (!readList(sumsPath, sums, error, errorNumber))
        return {ReleaseCheck::ListUnreadable, error, errorNumber};
    const std::string name = packagePath.substr(packagePath.rfind('/') + 1);
    const std::vector<std::string> listed = listedSha256s(sums, name);
    if (listed.empty())
        return {ReleaseCheck::NotListed, {}};
    // Lines that give the package different SHA-256s: whichever the file matches, the list is wrong.
    if (std::any_of(listed.begin(), listed.end(), [&](const std::string& d) { return d != listed.front(); }))
        return {ReleaseCheck::ListContradicts, {}};
    const FileDigest digest = digestFile(packagePath, copyTo);
    if (digest.copyFailed)
        return {ReleaseCheck::CopyFailed, digest.error, digest.errorNumber};
    if (!digest.error.empty())
        return {ReleaseCheck::PackageUnreadable, digest.error, digest.errorNumber};
    return {digest.sha256 == listed.front() ? ReleaseCheck::Good : ReleaseCheck::Mismatch, {}};
}
