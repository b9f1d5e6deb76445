// The installer's own folder for the checked copy of the package, and the leftovers of killed runs.
#include "setup/PrivateFolder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::string_view folderPrefix = "lumora-setup-";

// A name mkdtemp gives the pattern "lumora-setup-XXXXXX".
bool isPrivateFolderName(std::string_view name)
{
    if (name.size() != folderPrefix.size() + 6 || name.substr(0, folderPrefix.size()) != folderPrefix)
        return false;
    const std::string_view suffix = name.substr(folderPrefix.size());
    return std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Removes the files in the open folder, then the folder by its name under parent.
void removeFolder(int parent, const std::string& name, int folder)
{
    const int listing = dup(folder);
    if (DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr) {
        std::vector<std::string> names;
        while (const dirent* entry = readdir(entries)) {
            const std::string_view n = entry->d_name;
            if (n != "." && n != "..")
                names.emplace_back(n);
        }
        closedir(entries);
        for (const std::string& n : names)
            unlinkat(folder, n.c_str(), 0);
    } else if (listing >= 0) {
        close(listing);
    }
    unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// Removes the folder name in parent when it is owner's and no run holds it (a run that still uses its
// folder, the window or its helper, holds it), once it is let go within waitMs.
void removeIfUnheld(int parent, const std::string& name, uid_t owner, int waitMs = 0)
{
    const int folder = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    struct stat info {};
    if (fstat(folder, &info) == 0 && info.st_uid == owner) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        bool free;
        while (!(free = flock(folder, LOCK_EX | LOCK_NB) == 0) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (free)
            removeFolder(parent, name, folder);
    }
    close(folder);
}

}  // namespace

PrivateFolder::PrivateFolder(const std::string& base)
{
    // Another LumoraSetup starting at this moment removes the private folders no run holds: one it
    // removed between its making and its hold is made again under another name.
    for (int tries = 0; tries < 10; ++tries) {
        std::string name = base + '/' + std::string(folderPrefix) + "XXXXXX";
        if (!mkdtemp(name.data())) {
            errorNumber_ = errno;
            error_ = std::strerror(errorNumber_);
            return;
        }
        const int lock = holdFolder(name);
        struct stat held {}, named {};
        if (lock < 0 && errno != ENOENT) {
            errorNumber_ = errno;
            error_ = std::strerror(errorNumber_);
            rmdir(name.c_str());
            return;
        }
        if (lock < 0 || fstat(lock, &held) != 0 || lstat(name.c_str(), &named) != 0 || held.st_ino != named.st_ino
            || held.st_dev != named.st_dev) {
            if (lock >= 0)
                close(lock);
            continue;
        }
        // mkdtemp made it 0700: passing through it is allowed so that apt's download user (_apt) reads
        // the package as well; listing it and writing in it stay the owner's. Without that apt could not
        // fetch it.
        if (fchmod(lock, 0711) != 0) {
            errorNumber_ = errno;
            error_ = std::strerror(errorNumber_);
            close(lock);
            rmdir(name.c_str());
            return;
        }
        path_ = name;
        lock_ = lock;
        return;
    }
    errorNumber_ = ENOENT;
    error_ = std::strerror(errorNumber_);
}

PrivateFolder::~PrivateFolder()
{
    if (path_.empty())
        return;
    if (lock_ >= 0) {
        removeFolder(AT_FDCWD, path_, lock_);
        close(lock_);
    } else {
        rmdir(path_.c_str());
    }
}

int holdFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    while (flock(fd, LOCK_SH) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            close(fd);
            errno = error;
            return -1;
        }
    }
    return fd;
}

void removeLeftoverFolders(const std::string& base)
{
    DIR* entries = opendir(base.c_str());
    if (!entries)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(entries)) {
        if (isPrivateFolderName(entry->d_name))
            names.emplace_back(entry->d_name);
    }
    for (const std::string& name : names)
        removeIfUnheld(dirfd(entries), name, geteuid());
    closedir(entries);
}

void removeLeftoverFolder(const std::string& folder, uid_t owner, int waitMs)
{
    const size_t slash = folder.rfind('/');
    const std::string name = folder.substr(slash + 1);
    if (slash == std::string::npos || !isPrivateFolderName(name))
        return;
    const int parent = open(slash == 0 ? "/" : folder.substr(0, slash).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return;
    removeIfUnheld(parent, name, owner, waitMs);
    close(parent);
}
