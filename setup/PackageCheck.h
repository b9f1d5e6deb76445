// The release's own check of its package file: the SHA-256 the release folder lists for it, the file's
// digest read whole, and a private copy at a path of the installer's own for the package system.
#pragma once

#include <string>
#include <string_view>

// Beside the package in the release folder, as sha256sum writes it ("sha256sum -c SHA256SUMS" checks it).
inline constexpr const char* checksumFileName = "SHA256SUMS";

// The SHA-256 (64 lower-case hex digits) the sums text lists for the file name, as sha256sum writes its
// lines ("<digest>  <name>", or "<digest> *<name>"); empty when it lists none for that name.
std::string listedSha256(std::string_view sums, std::string_view fileName);

// The file's SHA-256 read whole. When copyTo is given, the bytes read go there as well (mode 0644), so
// that what was checked is what was copied. error names what failed (the file's read, or the copy's
// write: copyFailed) in the system's words.
struct FileDigest {
    std::string sha256;
    std::string error;
    bool copyFailed = false;
};
FileDigest digestFile(const std::string& path, const std::string& copyTo = {});

// A folder of the installer's own in base ("" = the system's folder for temporary files), removed with
// what it holds when this goes. Only its owner may list it or write in it; it can be passed through, so
// that apt's unprivileged download user can read the package in it as root can.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::string& base);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // "" when it could not be made (error says why).
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};
