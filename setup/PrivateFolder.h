// The installer's own folder for the copy of the package it checked: made private, held by a lock while
// a run uses it, and removed by the run, or by the next start when a run was killed before it could.
#pragma once

#include <string>
#include <sys/types.h>

// A folder "lumora-setup-XXXXXX" of the installer's own in base, removed with what it holds when this
// goes. Only its owner may list it or write in it; it can be passed through, so that apt's
// unprivileged download user can read the package in it as root can. While this lives the folder holds
// a shared lock (holdFolder) from before it is handed out, so that no other run removes it.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::string& base);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // "" when it could not be made (error says why, in the system's words; errorNumber is its errno).
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }
    int errorNumber() const { return errorNumber_; }

private:
    std::string path_;
    std::string error_;
    int errorNumber_ = 0;
    int lock_ = -1;
};

// A shared lock on the folder for as long as the returned descriptor stays open (-1, errno set, when the
// folder cannot be opened or locked): the helper holds its package's folder so while it uses the package.
int holdFolder(const std::string& folder);

// Removes the private folders a run left in base when it was killed before it could remove its own:
// those of this user that no run holds now. Anything else in base stays.
void removeLeftoverFolders(const std::string& base);

// Removes one such folder of owner's, by its path, when no run holds it, or lets go of it within waitMs:
// the helper's own once its window is gone (a killed window's hold goes only as its process ends, which
// the helper may see begin before). Anything else (another name, another owner's, a link) stays.
void removeLeftoverFolder(const std::string& folder, uid_t owner, int waitMs);
