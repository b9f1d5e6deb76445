// The drill screen's start without a window: the drill settings row missing, short and present, the code
// of the system's name, the review-cycle panel and the compare-mode entry of the stored conditions.
#include "DrillFixture.h"
#include "drill/DrillStart.h"
#include "platform/OsRelease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives each test a sentence table whose recordset is indexed on the number field, the index that
// Seek relies on.
class DrillSettings : public DrillFixture {
protected:
    std::shared_ptr<platform::Recordset> bdic(const std::vector<SentenceRow>& rows)
    {
        createDb({.bdic = rows});
        db = fx.open();
        auto rs = db->OpenRecordset(BDIC);
        rs->setIndex(fld文番);
        return rs;
    }
    std::shared_ptr<platform::Database> db;
    // Every field starts at 1, so a default or a read 0 shows up as a change.
    AutoPlaySettings settings{.autoPlayCount = 1, .autoPlayKeySpeed = 1, .autoPlayEnterTime = 1, .timeUpSetting = 1};
};

TEST_F(DrillSettings, AMissingRowIsCreatedWithTheDefaults)
{
    // Only an unrelated row is present, so the settings row is missing and readDrillSettings
    // writes one.
    auto rs = bdic({{"012345"}});
    EXPECT_EQ(readDrillSettings(rs.get(), settings), DrillSettingsRow::Created);
    EXPECT_EQ(settings.autoPlayCount, 10);
    EXPECT_EQ(settings.autoPlayKeySpeed, 50);
    EXPECT_EQ(settings.autoPlayEnterTime, 2000);
    EXPECT_EQ(settings.timeUpSetting, 2);
    // The database is closed before the fixture reads the table's rows back.
    db->Close();
    const std::vector<SentenceRow> rows = fx.sentenceRows();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const SentenceRow& r) { return r.number == drillSettingsRowKey; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->count.toString(), "67");
    EXPECT_EQ(row->state.toString(), "2");
    // The record holds the four defaults by position, in fields of 4, 4, 5 and 1 characters: 0010,
    // 0050, 02000 and 2.
    EXPECT_EQ(row->record.toString(), "00100050020002");
}

TEST_F(DrillSettings, StoredRecordsAreReadByPosition)
{
    struct Case {
        const char* record;
        int count, speed, enter, timeUp;
    };
    // Last case traced: "abcd" gives 0, "0050" gives 50, "x2000" has no leading number and gives
    // 0, and the 14th character "0" gives 0; characters after the 14th, as in the 9999 case, are
    // not read.
    const Case cases[] = {
        {"00050100015001", 5, 100, 1500, 1},
        {"0005010001500", 5, 100, 1500, 0},   // no 14th character: 音なし
        {"0020", 20, 0, 0, 0},                // a short record reads its missing fields as 0
        {"", 0, 0, 0, 0},
        {"9999099999999992", 9999, 999, 99999, 9},  // an Enter wait above 32767 is read, not dropped
        {"abcd0050x200002", 0, 50, 0, 0},     // a field without a leading number reads 0
    };
    // The settings row exists with an empty record; each case rewrites that record in place and
    // then reads it again.
    auto rs = bdic({{drillSettingsRowKey, "2", "67", ""}});
    for (const Case& c : cases) {
        rs->Seek("=", drillSettingsRowKey);
        rs->Edit();
        rs->setField(fld問正コ, QString::fromUtf8(c.record));
        rs->Update();
        EXPECT_EQ(readDrillSettings(rs.get(), settings), DrillSettingsRow::Read);
        EXPECT_EQ(settings.autoPlayCount, c.count) << c.record;
        EXPECT_EQ(settings.autoPlayKeySpeed, c.speed) << c.record;
        EXPECT_EQ(settings.autoPlayEnterTime, c.enter) << c.record;
        EXPECT_EQ(settings.timeUpSetting, c.timeUp) << c.record;
    }
    // With no recordset the result is Unreadable rather than Read or Created.
    EXPECT_EQ(readDrillSettings(nullptr, settings), DrillSettingsRow::Unreadable);
}

TEST(DrillStart, SystemNameCodes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Microsoft Windows XP", "XP"},
        {"Microsoft Windows 95", "95"},
        {"Microsoft Windows ME", "ME"},
        {"Windows 7 Professional", "7"},
        {"Windows Vista Business", "Vista"},
        {"microsoft windows xp", "microsoft windows xp"},
        {"Windows 2000", "Windows 2000"},
        {"Debian GNU/Linux 12 (bookworm)", "Debian GNU/Linux 12 (bookworm)"},
        {"", ""},
    };
    // Known Windows names shrink to a short code; the lowercase name, Windows 2000, the Linux name
    // and the empty name come back unchanged.
    for (const auto& [name, code] : cases)
        EXPECT_EQ(osNameCode(QString::fromUtf8(name)), QString::fromUtf8(code)) << name;
    // The system's own name: PRETTY_NAME of the first os-release file that gives one.
    const auto files = [](const QString& path) -> std::optional<QByteArray> {
        // This path gives only NAME, so the full file list must take PRETTY_NAME from another of
        // its files, and a search of this path alone finds no name.
        if (path == "/etc/os-release")
            return QByteArray("NAME=\"Debian GNU/Linux\"\n");
        return QByteArray("NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
    };
    EXPECT_EQ(platform::systemProductName(platform::osReleaseFiles, files), "Debian GNU/Linux 12 (bookworm)");
    EXPECT_EQ(platform::systemProductName({"/etc/os-release"}, files), "");
}

TEST(DrillStart, ReviewPanelAndCompareMenu)
{
    // Zero has its own text; other counts are written in full-width digits, so 12 becomes １２.
    EXPECT_EQ(reviewPanelText(0), "復習なし");
    EXPECT_EQ(reviewPanelText(3), "復習は３問ごとに");
    EXPECT_EQ(reviewPanelText(12), "復習は１２問ごとに");

    struct Case {
        const char* compareCase;
        bool ignoreSpaces;
        int menu;
    };
    // ignoreSpaces picks 43 or 44 over 41 or 42; within the pair, compareCase "0" or "2" picks the
    // first, and "1", "3" or an empty value picks the second.
    const Case cases[] = {{"0", false, 41}, {"2", false, 41}, {"0", true, 43}, {"2", true, 43},
                          {"1", false, 42}, {"3", false, 42}, {"1", true, 44}, {"", true, 44}};
    for (const Case& c : cases)
        EXPECT_EQ(compareMenuFor(c.compareCase, c.ignoreSpaces), c.menu) << c.compareCase << c.ignoreSpaces;
}

}  // namespace
