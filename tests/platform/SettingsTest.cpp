// Shipped settings beside the program and the learner's settings file that stands in for the registry.
#include "platform/Settings.h"

#include "platform/files/ProgramPaths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Settings are cached, so each override is followed by a reload; the reload in TearDown lets later
// tests see the real program folder again.
struct SettingsFixture : ::testing::Test {
    QTemporaryDir program, user;
    void SetUp() override
    {
        ProgramPaths::overrideForTests(program.path(), user.path());
        ProgramSettings::reload();
    }
    void TearDown() override
    {
        ProgramPaths::clearOverride();
        ProgramSettings::reload();
    }
};

}  // namespace

TEST(ProgramSettings, ShippedFileBesideTheTestProgramHoldsTheSecrets)
{
    // The real program folder, where the shipped settings file lies, is paired with the temporary
    // folder for user data.
    ProgramPaths::overrideForTests(QCoreApplication::applicationDirPath(), QDir::tempPath());
    ProgramSettings::reload();
    EXPECT_FALSE(ProgramSettings::studyDbPassword().isEmpty());
    EXPECT_FALSE(ProgramSettings::relocationAccessCode().isEmpty());
    ProgramPaths::clearOverride();
    ProgramSettings::reload();
}

TEST_F(SettingsFixture, ProgramSettingsFollowTheProgramFolder)
{
    // An empty program folder gives empty secrets and hands back the fallback for a missing key.
    EXPECT_EQ(ProgramSettings::studyDbPassword(), "");
    EXPECT_EQ(ProgramSettings::value(QStringLiteral("x/y"), QStringLiteral("fallback")), "fallback");
    QFile f(program.filePath(QStringLiteral("Lumora.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[database]\npassword=pw#1;x\n[relocation]\naccess_code=code\n");
    f.close();
    // The file written after SetUp is seen only after a reload.
    ProgramSettings::reload();
    // The "#" stays part of the value.
    EXPECT_EQ(ProgramSettings::studyDbPassword(), "pw#1");  // ";" starts a comment in these files
    EXPECT_EQ(ProgramSettings::relocationAccessCode(), "code");
}

TEST_F(SettingsFixture, JapaneseKeysAndValuesRoundTrip)
{
    const QString key = QStringLiteral("EUDC/932/ＭＳ ゴシック");
    // The key contains full-width characters and a space; it must be stored and found again
    // unchanged.
    EXPECT_FALSE(UserSettings::contains(key));
    const QString fontFile = user.filePath(QStringLiteral("LexaGaiji.tte"));
    ASSERT_TRUE(UserSettings::setValue(key, fontFile));
    // The first write creates the settings file.
    EXPECT_TRUE(QFile::exists(UserSettings::filePath()));
    EXPECT_TRUE(UserSettings::contains(key));
    EXPECT_EQ(UserSettings::value(key).toString(), fontFile);
    // A key that differs by one character from a stored key is not found.
    EXPECT_FALSE(UserSettings::contains(QStringLiteral("EUDC/932/ＭＳ Ｐゴシック")));
    ASSERT_TRUE(UserSettings::setValue(QStringLiteral("EUDC/932/SystemDefaultEUDCFont"), QStringLiteral("既定 値")));
    EXPECT_EQ(UserSettings::value(QStringLiteral("EUDC/932/SystemDefaultEUDCFont")).toString(), QStringLiteral("既定 値"));
    ASSERT_TRUE(UserSettings::remove(key));
    EXPECT_FALSE(UserSettings::contains(key));
    // After removal, the default passed in is returned.
    EXPECT_EQ(UserSettings::value(key, QStringLiteral("none")).toString(), "none");
}

// The settings file is private study data like every file of the per-user data folder: made 600, and
// kept so by each later write.
TEST_F(SettingsFixture, TheSettingsFileIsTheOwnersAlone)
{
    // The file must not exist yet, so the first write is the one that creates it.
    ASSERT_FALSE(QFile::exists(UserSettings::filePath()));
    ASSERT_TRUE(UserSettings::setValue(QStringLiteral("EUDC/932/x"), 1));
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    // Execute bits are left out of the mask, so only read and write are checked.
    const auto everyone = ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
    EXPECT_EQ(QFile::permissions(UserSettings::filePath()) & everyone, ownerOnly);
    ASSERT_TRUE(UserSettings::setValue(QStringLiteral("EUDC/932/y"), 2));
    ASSERT_TRUE(UserSettings::remove(QStringLiteral("EUDC/932/x")));
    // The mode is checked again after a rewrite and a removal, both of which save the file.
    EXPECT_EQ(QFile::permissions(UserSettings::filePath()) & everyone, ownerOnly);
}

TEST_F(SettingsFixture, FailedWriteIsReported)
{
    // A folder where the settings file should be: no user, not even the superuser, can write it.
    ASSERT_TRUE(QDir().mkpath(UserSettings::filePath()));
    EXPECT_FALSE(UserSettings::setValue(QStringLiteral("EUDC/932/x"), 1));
    // Removal also rewrites the file, so it fails the same way as the write above.
    EXPECT_FALSE(UserSettings::remove(QStringLiteral("EUDC/932/x")));
}
