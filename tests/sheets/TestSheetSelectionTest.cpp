// The test-sheet maker's selection through its window: the sets of each course and range, the cache,
// the level filter and its boxes, the draw and the lesson file.
#include "TestSheetFixture.h"

#include "platform/text/VbText.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QTest>
#include <QTimer>

using platform::Forms;

namespace {

// Takes the list by value and sorts that copy, so two lists can be compared as sets of keys
// whatever order the draw or the read left them in.
QStringList sorted(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// Range 0 gives the words and range 1 the idioms (the keys with a space). Range 2 gives both, and
// range 3 gives the sentence numbers, each with "･" appended. The conditions row and the four
// control rows of the sentence table never appear in any set. Course 1 with range 2 is left out of
// the cases; other tests read it.
TEST_F(TestSheetScreen, EachCourseAndRangeReadsItsSetWithoutControlRows)
{
    createDb();
    LEXATest* f = open();
    struct Case {
        int course, range;
        QStringList keys;
    };
    // The keys of each case are listed in the order of the fixture's rows, and candidateKeys()
    // must match that order exactly.
    const Case cases[] = {
        {0, 0, {"apple", "book"}},
        {0, 1, {"get up", "look for"}},
        {0, 2, {"apple", "book", "get up", "look for"}},
        {0, 3, {"010001･", "410002･"}},  // up to the first number beginning "5"
        {1, 0, {"abandon", "ability", "Polish", "polish"}},
        {1, 1, {"according to"}},
        {1, 3, {"510001･", "810002･", "910003･"}},  // from "4zzzzz" to the control rows
    };
    for (const Case& c : cases) {
        select(f, c.course, c.range);
        EXPECT_EQ(candidateKeys(), c.keys) << c.course << "/" << c.range;
        // platform::Str puts a space before a positive number, as the literal "対象数： 3" in a later
        // test shows, so four keys give "対象数： 4".
        EXPECT_EQ(f->Label2->Caption(), QStringLiteral("対象数：") + platform::Str(int(c.keys.size())));
        // No set here has more than four keys, fewer than the eleven a draw takes, so every key is
        // picked. Only the order can differ, which is why both sides are sorted.
        EXPECT_EQ(sorted(f->tstPick), sorted(c.keys));
        EXPECT_FALSE(f->tstBusy);
    }
    // None of the seven reads may raise a message box.
    EXPECT_TRUE(dialogs->messages().isEmpty());
}

TEST_F(TestSheetScreen, ASetReadOnceIsTakenFromTheCacheUntilAnotherDatabaseIsOpened)
{
    createDb();
    ProgressWatch watch;
    Forms::get<StandInScreen>();
    LEXATest* f = open();
    select(f, 1, 2);
    EXPECT_EQ(watch.shown, 1);
    ASSERT_TRUE(candidateKeys().contains("abandon"));

    // The row goes; the cached set does not notice, also after the window was closed and opened again.
    {
        // The row is deleted through a separate connection and closed again, so the maker's cached
        // set cannot have seen the change.
        auto db = fx.open();
        auto rs = db->OpenRecordset(STDIC);
        rs->setIndex(fld英語);
        rs->Seek("=", "abandon");
        ASSERT_FALSE(rs->NoMatch());
        rs->Delete();
        db->Close();
    }
    // This press comes while the window is still open, with the same course and range as before.
    f->Command1->setValue(true);
    Forms::Unload(f);
    settle();
    f = open();
    f->Command1->setValue(true);
    // The count is still one after the unload and reopen, because the set lives in
    // testSheetCarryOver, which outlives the form.
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(candidateKeys().contains("abandon"));

    // The same course and range on another file is read anew.
    Forms::Unload(f);
    settle();
    // The copy is taken after the deletion, so it lacks "abandon". Only its path differs from the
    // cached setDatabase, and that alone forces the second read.
    const QString copy = tmp.filePath("LexaDBcopy.mdb");
    ASSERT_TRUE(QFile::copy(fx.path(), copy));
    sessionData.dbFilePathDefault = copy;
    f = open();
    f->Command1->setValue(true);
    EXPECT_EQ(watch.shown, 2);
    EXPECT_FALSE(candidateKeys().contains("abandon"));
    EXPECT_EQ(testSheetCarryOver.setDatabase, copy);
}

TEST_F(TestSheetScreen, PastingDroppingOrDeletingInTheLevelBoxesChangesNothing)
{
    createDb();
    LEXATest* f = open();
    // The level boxes are only enabled while "レベル指定する" is chosen, so Option3(1) is set before the
    // editors take any input.
    f->Option3(1)->setValue(true);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("7"));
    // Middle-click pastes from the selection clipboard, which only some platforms have, so "7" is
    // put there too when it exists.
    if (clipboard->supportsSelection())
        clipboard->setText(QStringLiteral("7"), QClipboard::Selection);
    for (platform::TextBox* box : {f->Text2, f->Text3}) {
        QWidget* editor = box->editor();
        const QString before = box->Text();
        QTest::mouseClick(editor, Qt::MiddleButton);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Delete);
        QMimeData dropped;
        dropped.setText(QStringLiteral("7"));
        // The drop is sent straight to the editor without a drag-enter first; even then the text
        // must not change.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &drop);
        EXPECT_EQ(box->Text(), before);
    }
    // The stored bounds keep their defaults of 0 and 10 as well.
    EXPECT_EQ(std::pair(f->tstLevelFrom, f->tstLevelTo), std::pair(0, 10));
    // The up-down button still changes the box afterwards, so the box was blocked only for typing,
    // pasting, deleting and dropping.
    f->UpDown1->pressUp();
    EXPECT_EQ(f->Text2->Text(), QStringLiteral("1"));
}

TEST_F(TestSheetScreen, LevelRangeIsSwappedAndSentencesCarryTheirFirstDigit)
{
    createDb();
    LEXATest* f = open();
    // Only the up-downs move the boxes; typing changes nothing.
    f->Option3(1)->setValue(true);
    // The typed "5" is ignored and the box keeps "0".
    QTest::keyClicks(f->Text2->editor(), "5");
    EXPECT_EQ(f->Text2->Text(), QStringLiteral("0"));
    // Seven presses up take Text2 from 0 to 7. Four presses down take Text3 from 10 to 6, so the
    // low bound is now above the high bound.
    for (int i = 0; i < 7; ++i)
        f->UpDown1->pressUp();
    for (int i = 0; i < 4; ++i)
        f->UpDown2->pressDown();
    EXPECT_EQ(std::pair(f->Text2->Text(), f->Text3->Text()), std::pair(QStringLiteral("7"), QStringLiteral("6")));

    select(f, 1, 0);
    // The second column gives each word its level. "abandon" and "polish" are 06 and "Polish" is
    // 07, while "ability" at 05 falls outside 6..7.
    EXPECT_EQ(sorted(f->tstMatchList), sorted({"abandon", "Polish", "polish"}));  // levels 6 and 7
    // The bounds are swapped to 6..7 for the search, but Text2 keeps showing the 7 that was set.
    EXPECT_EQ(std::pair(f->tstLevelFrom, f->tstLevelTo), std::pair(6, 7));
    EXPECT_EQ(f->Text2->Text(), QStringLiteral("7"));

    // Sentences 5, 8 and 9: none lies in 6..7, and the count line stays as it was.
    select(f, 1, 3);
    // A sentence's level is the first digit of its number: 510001 gives 5, 810002 gives 8 and
    // 910003 gives 9.
    EXPECT_EQ(dialogs->messages(), QStringList{"選択条件に合うものがありません。"});
    EXPECT_EQ(f->Label2->Caption(), QStringLiteral("対象数： 3"));
    // Two presses down take Text2 from 7 to 5, and two presses up take Text3 from 6 to 8. The
    // range 5..8 then keeps sentences 5 and 8 and drops 9.
    for (int i = 0; i < 2; ++i)
        f->UpDown1->pressDown();
    for (int i = 0; i < 2; ++i)
        f->UpDown2->pressUp();
    f->Command1->setValue(true);
    EXPECT_EQ(f->tstMatchList, QStringList({"510001･", "810002･"}));

    // Turning the range off keeps every level.
    f->Option3(0)->setValue(true);
    f->Command1->setValue(true);
    // With the level range turned off, all three sentences match.
    EXPECT_EQ(f->tstMatchCount, 3);
}

TEST_F(TestSheetScreen, MemoryOptionFiltersTheCandidates)
{
    createDb();
    LEXATest* f = open();
    // The third column is the memory state. Option 3 keeps "apple" ("0") and "book" ("1"), and
    // option 4 keeps only "get up" ("2"). "look for", whose state is null, falls under neither
    // option.
    f->Option4(3)->setValue(true);  // 全然とうろ
    select(f, 0, 2);
    EXPECT_EQ(f->tstMatchList, QStringList({"apple", "book"}));
    EXPECT_EQ(f->記憶状態S, QStringLiteral("｢全然とうろ｣"));
    f->Option4(4)->setValue(true);  // 完全
    f->Command1->setValue(true);
    EXPECT_EQ(f->tstMatchList, QStringList({"get up"}));
}

TEST_F(TestSheetScreen, ElevenDifferentItemsAreDrawnAndTheClockFixesTheDraw)
{
    // Thirty words, word01 to word30 (padded to two digits), are put ahead of the standard rows.
    // The default course 1, range 2 therefore holds 35 keys, more than the eleven drawn.
    StudyDbContent content = standardContent();
    for (int i = 1; i <= 30; ++i)
        content.stdic.insert(content.stdic.begin(), WordRow{QStringLiteral("word%1").arg(i, 2, 10, QChar('0'))});
    createDb(content);
    LEXATest* f = open();
    f->Command1->setValue(true);
    ASSERT_EQ(f->tstPickCount, 11);
    // Turning the picks into a set checks that the eleven keys are all different.
    EXPECT_EQ(QSet<QString>(f->tstPick.begin(), f->tstPick.end()).size(), 11);
    const QStringList first = f->tstPick;
    f->Command1->setValue(true);
    EXPECT_EQ(f->tstPick, first);  // seeded from the same (held) clock
    // Moving the held clock on changes the seed, so the next draw must differ.
    platform::Clock::advanceForTests(1);
    f->Command1->setValue(true);
    EXPECT_NE(f->tstPick, first);
}

TEST_F(TestSheetScreen, LessonFileLinesBecomeCandidatesFromBothTables)
{
    createDb();
    // Six lines yield candidates. The comment line, the "!" line, the empty line, and "999999･ない文"
    // and "nothing" (found in no table) yield none. "apple" appears twice and stays twice.
    const QString path = lesson("week.lxa", {"*comment", "apple", "!apple", "", "ability", "010001･私は中学生です。",
                                             "999999･ない文", "Polish", "polish", "nothing", "apple"});
    Forms::get<StandInScreen>();
    LEXATest* f = open();
    f->Option2(0)->setValue(true);
    // The queued path answers the open-file dialog that choosing range 4 brings up.
    dialogs->queueText(path);
    // While the file loads, the choices and both buttons are out of reach.
    bool heldWhileLoading = false;
    // A zero-delay single shot only runs when the load yields to the event loop, so it samples the
    // enabled state in the middle of the load.
    QTimer::singleShot(0, [&] {
        heldWhileLoading = !f->Frame1->isEnabled() && !f->Frame2->isEnabled() && !f->Frame3->isEnabled()
            && !f->Frame5->isEnabled() && !f->Command1->isEnabled() && !f->Command2->isEnabled();
    });
    f->Option1(4)->setValue(true);
    EXPECT_TRUE(heldWhileLoading);
    EXPECT_TRUE(f->Frame1->isEnabled() && f->Command1->isEnabled() && f->Command2->isEnabled());

    struct Expected {
        QString key, state;
        int level;
    };
    // With course 0 chosen, "ability", "Polish" and "polish" still come from the high-school
    // table. Each level comes from the row's second column ("05" gives 5), or for a sentence from
    // the first digit of its number (010001 gives 0).
    const std::vector<Expected> expected{{"apple", "0", 1},     {"ability", "1", 5}, {"010001･", "0", 0},
                                         {"Polish", "2", 7},    {"polish", "0", 6},  {"apple", "0", 1}};
    ASSERT_EQ(testSheetCarryOver.candidates.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TestCandidate& c = testSheetCarryOver.candidates[i];
        EXPECT_EQ(std::tuple(c.key, c.state, c.level), std::tuple(expected[i].key, expected[i].state, expected[i].level));
    }
    // Chosen and drawn at once: five different keys among six lines.
    EXPECT_EQ(f->Text1->Text(), path);
    EXPECT_EQ(f->単熟文レ, QStringLiteral("｢ﾚｯｽﾝﾌｧｲﾙを使用｣"));
    // Six candidates hold five different keys, because "apple" appears twice, so the draw takes
    // five.
    EXPECT_EQ(f->tstPickCount, 5);
    EXPECT_EQ(f->Label2->Caption(), QStringLiteral("対象数： 6"));
    EXPECT_FALSE(f->tstRangeBusy);
    // A level range means nothing for a lesson file, so "レベル指定する" is disabled.
    EXPECT_FALSE(f->Option3(1)->isEnabled());

    // The other course reads the same file again with its own tables first.
    f->Option2(1)->setValue(true);
    // Switching course reads the file again and tags the set "高校レッスン". The six lines still resolve
    // to six candidates.
    f->Command1->setValue(true);
    EXPECT_EQ(testSheetCarryOver.tstSetTag, QStringLiteral("高校レッスン"));
    EXPECT_EQ(testSheetCarryOver.candidates.size(), expected.size());
}

TEST_F(TestSheetScreen, AnUnreadableLessonFileIsReportedAndThePreviousRangeComesBack)
{
    createDb();
    const QString bad = lessons + "/picture.lxa";
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The explicit length of 10 keeps the NUL and control bytes after "apple\r\n". Built from
        // the string alone, the array would stop at the first NUL.
        file.write(QByteArray("apple\r\n\0\x01\x02", 10));
    }
    LEXATest* f = open();
    dialogs->queueText(bad);
    f->Option1(4)->setValue(true);
    ASSERT_EQ(dialogs->messages().size(), 1);
    EXPECT_TRUE(dialogs->messages().first().contains("picture.lxa"));
    // The failed file puts back range 2, the range chosen before, together with its label and the
    // level option.
    EXPECT_EQ(f->tstRange, 2);
    EXPECT_TRUE(f->Option1(2)->Value());
    EXPECT_EQ(f->単熟文レ, QStringLiteral("｢単語と熟語｣"));
    EXPECT_TRUE(f->Option3(0)->isEnabled());
    EXPECT_FALSE(f->tstRangeBusy);

    // From a lesson range that was read, a bad file goes back to that lesson without asking again.
    const QString good = lesson("good.lxa", {"abandon", "ability"});
    dialogs->queueText(good);
    f->Option1(4)->setValue(true);
    EXPECT_EQ(f->tstPickCount, 2);
    dialogs->queueText(bad);
    // Text1_Click re-asks for a file while range 4 is already in use. When the answer is bad, the
    // earlier good lesson stays without a further dialog.
    f->Text1_Click();
    int fileDialogs = 0;
    for (const auto& shown : dialogs->shown)
        fileDialogs += shown.kind == "OpenFile" ? 1 : 0;
    // There are three open-file dialogs in all: the bad file, the good one and the bad one again
    // through Text1. The failure added no fourth.
    EXPECT_EQ(fileDialogs, 3);
    EXPECT_TRUE(f->Option1(4)->Value());
    EXPECT_EQ(testSheetCarryOver.tstLessonPath, good);
    f->Command1->setValue(true);
    EXPECT_EQ(f->tstMatchCount, 2);
}

TEST_F(TestSheetScreen, NoLessonFileChosenLeavesTheSelectionIdleUntilText1ChoosesOne)
{
    createDb();
    LEXATest* f = open();
    // An empty answer means no file was chosen. The range stays busy, and the generate button then
    // neither reads nor reports anything.
    dialogs->queueText("");
    f->Option1(4)->setValue(true);
    EXPECT_TRUE(f->tstRangeBusy);
    f->Command1->setValue(true);
    EXPECT_EQ(f->Label2->Caption(), QString());
    EXPECT_TRUE(dialogs->messages().isEmpty());

    dialogs->queueText(lesson("two.lxa", {"apple", "book"}));
    // A click in Text1 brings the file dialog back, and the queued lesson of two lines is read at
    // once.
    QTest::mouseClick(f->Text1->editor(), Qt::LeftButton);
    EXPECT_FALSE(f->tstRangeBusy);
    EXPECT_EQ(f->Label2->Caption(), QStringLiteral("対象数： 2"));
}

}  // namespace
