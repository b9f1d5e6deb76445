// The release's own check of its package file: the SHA-256 the release folder lists for it, and the
// file's digest read whole while the bytes read go to the copy the package system is handed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Beside the package in the release folder, as sha256sum writes it ("sha256sum -c SHA256SUMS" checks it).
inline constexpr const char* checksumFileName = "SHA256SUMS";

// Every SHA-256 (64 hex digits, in lower case) the sums text lists for the file name, in the lines
// "sha256sum -c" reads: "<digest>  <name>", "<digest> *<name>" and "<digest> <name>", sha256sum
// --tag's "SHA256 (<name>) = <digest>", a line led by '\' whose name is escaped (only "\\", "\n" and
// "\r": a line with another escape is not read), and the name written "./<name>". Empty when it lists
// none for that name.
std::vector<std::string> listedSha256s(std::string_view sums, std::string_view fileName);

// How the package file of a release folder stands against its SHA256SUMS (which is there): good, the
// list at fault (it cannot be read, it lists no SHA-256 for the package, or its lines for the package
// give different ones), the package at fault (it cannot be read, or it does not match the SHA-256
// listed for it), or the copy could not be written.
// When copyTo is given, the bytes read for the check go there as well (mode 0644), so that what was
// checked is what was copied.
struct ReleaseCheck {
    enum Outcome { Good, ListUnreadable, NotListed, ListContradicts, PackageUnreadable, Mismatch, CopyFailed } outcome = Good;
    std::string error;    // the system's words, for an outcome that failed on a read or a write
    int errorNumber = 0;  // and its errno
};
ReleaseCheck checkRelease(const std::string& sumsPath, const std::string& packagePath, const std::string& copyTo);
