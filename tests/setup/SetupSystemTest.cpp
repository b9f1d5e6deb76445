// Which groups tell whether sudo lets the learner in: those of the session, as sudo itself reads them.
#include "setup/SetupSystem.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Gives this process (a child of the test) the supplementary groups and the group, then ends with 0
// when inSessionGroup answers as expected.
[[noreturn]] void answerWithGroups(const std::vector<gid_t>& groups, gid_t gid, const std::string& name, bool expected)
{
    if (setgroups(groups.size(), groups.data()) != 0 || setresgid(gid, gid, gid) != 0)
        std::_Exit(2);
    std::_Exit(inSessionGroup(name) == expected ? 0 : 1);
}

}  // namespace

TEST(SetupSystemGroups, OnlyTheGroupsTheSessionHasCount)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "changing the process's groups needs root";
    // The user's own group by the group database: a session that does not have it is not in it.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const group* own = getgrgid(user->pw_gid);
    ASSERT_NE(own, nullptr);
    const std::string name = own->gr_name;
    const gid_t gid = own->gr_gid, other = gid == 65534 ? 65533 : 65534;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(answerWithGroups({}, other, name, false), testing::ExitedWithCode(0), "") << "not in the session";
    EXPECT_EXIT(answerWithGroups({gid}, other, name, true), testing::ExitedWithCode(0), "") << "a supplementary group";
    EXPECT_EXIT(answerWithGroups({}, gid, name, true), testing::ExitedWithCode(0), "") << "the effective group";
    EXPECT_FALSE(inSessionGroup("no-such-group-here"));
}
