// The start screen as the learner meets it: load, keys, layout on display change, relocation access,
// signing in through its boxes, and "終了".
#include "StartupFixture.h"

#include "platform/Clock.h"
#include "platform/files/Cp932.h"
#include "platform/forms/Forms.h"
#include "startup/LEXA1.h"
#include "startup/LEXA11.h"
#include "startup/StartLayout.h"
#include "startup/TitlePictures.h"
#include "statistics/LEXAstate.h"
#include "study/database/StudyDb.h"

#include <QApplication>
#include <QTest>

namespace mb = platform::mb;
using platform::Forms;

namespace {

class LEXA1Test : public StartupFixture {
protected:
    LEXA1* load()
    {
        LEXA1* f = Forms::get<LEXA1>();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        return f;
    }
    // The window's client area, below its menu bar, and the part of it the title picture covers.
    static QRect client(LEXA1* f) { return QRect(f->clientOrigin(), f->size()).intersected(f->rect()); }
    static QRect pictureShown(LEXA1* f)
    {
        const QRect box = f->Picture1->geometry();
        return box.intersected(QRect(box.topLeft(), f->Picture1->Picture().size())).intersected(client(f));
    }
};

TEST_F(LEXA1Test, LoadReadsTheAllocationAndShowsTheScreen)
{
    sessionData.dbPath.clear();
    LEXA1* f = load();
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->Caption(), "英語学習ソフト　Lumora   パスワード入力");
    EXPECT_EQ(f->Version->Caption(), QString(42, ' ') + "( ﾊﾞｰｼﾞｮﾝ 9.4.44 )");
    EXPECT_FALSE(f->lblVersion->Visible());
    EXPECT_EQ(sessionData.dbPathDefault, working);
    EXPECT_EQ(sessionData.dbPath, working);
    QStringList lines;
    platform::readCp932Lines(program + "/LexaAlloc.txt", lines);
    EXPECT_EQ(lines, QStringList{working});
    EXPECT_EQ(f->layoutClass(), StartLayoutClass::Listed);  // the fixture's 1280 × 1024 screen
    EXPECT_FALSE(sharedTables.memoryStateNames[0].isEmpty() && sharedTables.memoryStateNames[1].isEmpty());
    EXPECT_TRUE(f->Label4->Caption().endsWith("登録済み標準ユーザーIDは 000と001です。"));
    EXPECT_EQ(pictureShown(f), client(f));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(LEXA1Test, EnterInThePasswordBoxMovesToTheIdBoxWhereEnterSignsIn)
{
    LEXA1* f = load();
    f->Text2->SetFocus();
    QTest::keyClick(f->Text2->editor(), Qt::Key_Return);
    EXPECT_TRUE(f->Text1->editor()->hasFocus());
    EXPECT_TRUE(dialogs->shown.isEmpty());
    QTest::keyClick(f->Text1->editor(), Qt::Key_Up);
    EXPECT_TRUE(f->Text2->editor()->hasFocus());
    QTest::keyClick(f->Text2->editor(), Qt::Key_Down);
    EXPECT_TRUE(f->Text1->editor()->hasFocus());

    // Enter in the empty ID box puts "000" there; the next Enter signs in as "000".
    makeDb(working, "LexaDB000.mdb", {{logonRowKey, "0", "00", QVariant()}});
    QTest::keyClick(f->Text1->editor(), Qt::Key_Return);
    EXPECT_EQ(f->Text1->Text(), "000");
    QTest::keyClick(f->Text1->editor(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXA1>());
    EXPECT_EQ(sessionData.UID, "000     ");
    EXPECT_TRUE(Forms::isLoaded<LEXAstate>());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(LEXA1Test, DisplayChangeLaysOutAgainOnlyInTheNormalState)
{
    LEXA1* f = load();
    const QDateTime stamped(QDate(2024, 5, 1), QTime(9, 0));
    platform::Clock::setFixedForTests(stamped);
    screen = {800, 600, 560, 608, 15, 15};
    platform::ScreenMetrics::overrideForTests(screen);

    f->setWindowState(platform::vbMinimized);
    sessionClock.lastActivityTime = {};
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_EQ(f->layoutClass(), StartLayoutClass::Listed);
    EXPECT_FALSE(sessionClock.lastActivityTime.isValid());

    f->setWindowState(platform::vbNormal);
    platform::SysInfo::notifyDisplayChanged();
    EXPECT_EQ(f->layoutClass(), StartLayoutClass::Small);
    EXPECT_EQ(sessionClock.lastActivityTime, stamped);
    EXPECT_EQ(f->Width(), 12000);
    EXPECT_EQ(f->Height(), 8700);
    EXPECT_NEAR(f->Frame2->Left(), 3250, 15);  // within the pixel it lands on
    EXPECT_EQ(f->menuAbout->Caption(), "◆ Lumoraについて" + QString(56, ' '));
    platform::Clock::clearFixedForTests();

    // The title picture covers the whole client area at every class: the listed class's window is
    // wider than the 1024-pixel photograph, the small one's picture starts above the client area.
    const struct {
        platform::ScreenInfo screen;
        StartLayoutClass cls;
    } classes[] = {
        {{1920, 1080, 1050, 1088, 15, 15}, StartLayoutClass::Listed},
        {{800, 600, 560, 608, 15, 15}, StartLayoutClass::Small},
        {{1366, 768, 728, 776, 15, 15}, StartLayoutClass::Other},
        {{1280, 1024, 984, 1032, 12, 12}, StartLayoutClass::Listed},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.screen.width);
        platform::ScreenMetrics::overrideForTests(c.screen);
        platform::SysInfo::notifyDisplayChanged();
        EXPECT_EQ(f->layoutClass(), c.cls);
        EXPECT_EQ(pictureShown(f), client(f));
    }
    // A window the learner makes larger keeps it covered.
    f->resize(f->width() + 300, f->height() + 200);
    EXPECT_EQ(pictureShown(f), client(f));
}

// A form that stays loaded, so that unloading the start screen does not end the program.
class OtherScreen : public platform::Form {};

TEST_F(LEXA1Test, TheTitleBackgroundDrawnAheadIsTheSizeTheScreenFirstComposes)
{
    // On each class the start screen composes its title, before it is first shown, at the size predicted
    // for it, so the picture drawn ahead at that size is the one it takes.
    Forms::get<OtherScreen>();
    for (const platform::ScreenInfo& screen : {platform::ScreenInfo{1920, 1080, 1050, 1088, 15, 15},
                                               platform::ScreenInfo{800, 600, 560, 608, 15, 15},
                                               platform::ScreenInfo{1366, 768, 728, 776, 15, 15},
                                               platform::ScreenInfo{1280, 1024, 984, 1032, 12, 12}}) {
        SCOPED_TRACE(screen.width);
        platform::ScreenMetrics::overrideForTests(screen);
        const QSize predicted = titleBackground(startPictureCover(screen)).size();
        LEXA1* f = load();
        EXPECT_EQ(f->Picture1->Picture().size(), predicted);
        Forms::Unload(f);
        settle();
    }
}

TEST_F(LEXA1Test, RelocationOpensOnlyWithTheAccessCode)
{
    LEXA1* f = load();
    const QString code = platform::ProgramSettings::relocationAccessCode();
    ASSERT_FALSE(code.isEmpty());

    dialogs->queueText("");
    f->menu11_Click();
    dialogs->queueText(code + " ");
    f->menu11_Click();
    EXPECT_EQ(dialogs->messages(), QStringList{"パスワードが間違っています。"});
    EXPECT_FALSE(Forms::isLoaded<LEXA11>());

    dialogs->queueText(code);
    f->menu11_Click();
    ASSERT_TRUE(Forms::isLoaded<LEXA11>());
    LEXA11* r = Forms::get<LEXA11>();
    EXPECT_EQ(r->Text2->Text(), sessionData.dbPath);
    EXPECT_TRUE(r->Text1->Text().isEmpty());
    dialogs->queueText(root.filePath("usb"));
    r->Command3->click();
    EXPECT_EQ(r->Text1->Text(), root.filePath("usb"));
    r->Command2->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXA11>());
}

TEST_F(LEXA1Test, EndClosesTheProgramWithNothingSaved)
{
    LEXA1* f = load();
    f->Command1->click();
    settle();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(Forms::isLoaded<LEXA1>());
}

}  // namespace
