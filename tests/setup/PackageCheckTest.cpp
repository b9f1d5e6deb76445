// The release check's reading of SHA256SUMS as sha256sum -c reads it.
#include "setup/PackageCheck.h"

#include <gtest/gtest.h>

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
