// The private-character font link: what sign-in remembers and what the end of the program puts back.
#include "platform/Settings.h"
#include "platform/files/ProgramPaths.h"
#include "platform/fonts/EudcLink.h"
#include "study/SharedState.h"
#include "study/records/EudcFont.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QRawFont>
#include <QTemporaryDir>

namespace {

// Gives each test its own program folder holding a copy of the font, points the program paths
// there, and starts with no stored link. The teardown turns the link off, removes the stored value
// and drops the path override, whatever the test left.
class EudcFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the shared state a previous test left, so that one test's remembered link does
        // not reach the next.
        resetSharedState();
        program = dir.filePath("program");
        QDir().mkpath(program);
        // The font shipped beside the test program, placed in the test's own program folder.
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/LexaGaiji.tte", program + "/LexaGaiji.tte"));
        platform::ProgramPaths::overrideForTests(program, dir.filePath("user"));
        platform::UserSettings::remove(key());
    }
    void TearDown() override
    {
        platform::EnableEUDC(false);
        platform::UserSettings::remove(key());
        platform::ProgramPaths::clearOverride();
    }
    // The settings key is derived from eudcTypeface. stored() reads that key as a string, so it is
    // empty when nothing is stored.
    static QString key() { return platform::EudcLink::key(eudcTypeface); }
    static QString stored() { return platform::UserSettings::value(key()).toString(); }

    QTemporaryDir dir;
    QString program;
};

TEST_F(EudcFontTest, EarlierLinkIsRememberedAndPutBackByItsRules)
{
    // `restored` tells whether restoreEudcFont puts the earlier value back or leaves the program's
    // own font file in place.
    struct Case {
        const char* name;
        const char* earlier;  // nullptr: no earlier value
        bool restored;
    } cases[] = {
        {"none", nullptr, false},
        {"another font", "/usr/share/fonts/eudc/EUDC.TTE", true},
        {"six characters", "/a.tte", true},
        {"five characters", "a.tte", false},
        {"own font elsewhere", "/opt/old/lexagaiji.TTE", false},
    };
    // By the table, a value of six characters such as "/a.tte" is put back but one of five is not,
    // and neither is a path to the program's own font in another folder and another case.
    for (const Case& c : cases) {
        platform::UserSettings::remove(key());
        if (c.earlier) {
            ASSERT_TRUE(platform::UserSettings::setValue(key(), QString::fromUtf8(c.earlier)));
        }
        registerEudcFont();
        EXPECT_EQ(stored(), eudcFontFile()) << c.name;
        // With no earlier value, the remembered link is a single NUL character, not an empty
        // string.
        EXPECT_EQ(eudcFontLink.eudcPreviousLink, c.earlier ? QString::fromUtf8(c.earlier) : QString(QChar(0)))
            << c.name;

        restoreEudcFont();
        EXPECT_EQ(stored(), c.restored ? QString::fromUtf8(c.earlier) : eudcFontFile()) << c.name;
    }
}

TEST_F(EudcFontTest, ProgramLinkLeftInPlaceIsNeitherRememberedNorPutBack)
{
    ASSERT_TRUE(platform::UserSettings::setValue(key(), eudcFontFile()));
    // The program's own file already stored counts as no earlier link: the remembered length stays
    // 0.
    registerEudcFont();
    EXPECT_EQ(eudcFontLink.eudcPreviousLength, 0);
    restoreEudcFont();
    EXPECT_EQ(stored(), eudcFontFile());
}

TEST_F(EudcFontTest, EarlierLinkIsTakenUpToItsFirstNulAndTooLongOneCountsAsNone)
{
    ASSERT_TRUE(platform::UserSettings::setValue(key(), QStringLiteral("/fonts/old.tte") + QChar(0) + "junk"));
    registerEudcFont();
    EXPECT_EQ(eudcFontLink.eudcPreviousLink, "/fonts/old.tte");
    restoreEudcFont();
    EXPECT_EQ(stored(), "/fonts/old.tte");

    // A 301-character value ("/" plus 300 x's) counts as none, yet registering still stores the
    // program's file.
    ASSERT_TRUE(platform::UserSettings::setValue(key(), "/" + QString(300, u'x')));
    registerEudcFont();
    EXPECT_EQ(eudcFontLink.eudcPreviousLength, 0);
    EXPECT_EQ(stored(), eudcFontFile());
}

TEST_F(EudcFontTest, LinkedFontDrawsTheUserDefinedCharactersWhileTheProgramRuns)
{
    registerEudcFont();
    const QString family = platform::eudcLoadedFamily();
    ASSERT_EQ(family, "LexaGaiji");
    // Registering both loads the family and adds it as a substitute for the EUDC typeface and for
    // the application font.
    EXPECT_TRUE(QFont::substitutes(eudcTypeface).contains(family, Qt::CaseInsensitive));
    // Panes in the application's own font fall back to it too.
    const QString appFamily = QGuiApplication::font().family();
    EXPECT_TRUE(QFont::substitutes(appFamily).contains(family, Qt::CaseInsensitive));
    const QRawFont raw = QRawFont::fromFont(QFont(family, 20));
    // U+E000 to U+E004 are private-use code points, where user-defined characters live.
    for (char32_t code = 0xE000; code <= 0xE004; ++code)
        EXPECT_TRUE(raw.supportsCharacter(code)) << std::hex << unsigned(code);

    // Putting back a link to a font that is not on this machine takes the program's font out again.
    ASSERT_TRUE(platform::UserSettings::setValue(key(), QStringLiteral("C:\\Windows\\Fonts\\EUDC.TTE")));
    registerEudcFont();
    restoreEudcFont();
    EXPECT_EQ(platform::eudcLoadedFamily(), "");
    EXPECT_FALSE(QFont::substitutes(eudcTypeface).contains(family, Qt::CaseInsensitive));
    EXPECT_FALSE(QFont::substitutes(appFamily).contains(family, Qt::CaseInsensitive));
}

}  // namespace
