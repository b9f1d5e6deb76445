// The release's own check of its package file, and the private copy handed to the package system.
#include "setup/PackageCheck.h"

#include "setup/SetupText.h"

#include <glib.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

std::string listedSha256(std::string_view sums, std::string_view fileName)
{
    for (std::string line : splitLines(sums)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string_view text = line;
        if (text.size() < 66 || !isDigest(text.substr(0, 64)) || text[64] != ' ' || (text[65] != ' ' && text[65] != '*'))
            continue;
        if (text.substr(66) != fileName)
            continue;
        std::string digest(text.substr(0, 64));
        for (char& c : digest)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return digest;
    }
    return {};
}

FileDigest digestFile(const std::string& path, const std::string& copyTo)
{
    FileDigest result;
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        result.error = std::strerror(errno);
        return result;
    }
    int out = -1;
    if (!copyTo.empty()) {
        out = open(copyTo.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (out < 0) {
            result.error = std::strerror(errno);
            result.copyFailed = true;
            close(in);
            return result;
        }
        // Whatever the umask: the package system's download user reads it, else apt cannot fetch it.
        if (fchmod(out, 0644) != 0) {
            result.error = std::strerror(errno);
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
            result.error = std::strerror(errno);
            break;
        }
        if (n == 0)
            break;
        g_checksum_update(sum, reinterpret_cast<const guchar*>(buffer), gssize(n));
        if (out >= 0 && !writeAll(out, buffer, size_t(n))) {
            result.error = std::strerror(errno ? errno : ENOSPC);
            result.copyFailed = true;
            break;
        }
    }
    if (out >= 0 && close(out) != 0 && result.error.empty()) {
        result.error = std::strerror(errno);
        result.copyFailed = true;
    }
    close(in);
    if (result.error.empty())
        result.sha256 = g_checksum_get_string(sum);
    g_checksum_free(sum);
    return result;
}

PrivateFolder::PrivateFolder(const std::string& base)
{
    const std::string pattern = (base.empty() ? std::string(g_get_tmp_dir()) : base) + "/lumora-setup-XXXXXX";
    std::string name = pattern;
    if (!mkdtemp(name.data())) {
        error_ = std::strerror(errno);
        return;
    }
    // mkdtemp made it 0700: passing through it is allowed so that apt's download user (_apt) reads the
    // package as well; listing it and writing in it stay the owner's. Without that apt could not fetch it.
    if (chmod(name.c_str(), 0711) != 0) {
        error_ = std::strerror(errno);
        rmdir(name.c_str());
        return;
    }
    path_ = name;
}

PrivateFolder::~PrivateFolder()
{
    if (path_.empty())
        return;
    if (DIR* folder = opendir(path_.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..")
                unlink((path_ + '/' + name).c_str());
        }
        closedir(folder);
    }
    rmdir(path_.c_str());
}
