// The delivered demo learner from the conditions screen into the drill: the demo lesson file and every
// table method start a practice run, and conditions that leave one item return to the conditions.
#include "conditions/LEXA2.h"
#include "drill/LEXA3.h"
#include "platform/Settings.h"
#include "platform/speech/AgentHost.h"
#include "startup/LEXA1.h"
#include "startup/StartupFixture.h"
#include "statistics/LEXAstate.h"
#include "study/database/StudyDb.h"
#include "study/items/ItemRecords.h"
#include "tools/demo/DemoData.h"

#include <gtest/gtest.h>

#include <QTest>

using platform::Forms;

namespace {

class DemoDrillStart : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        DemoDatabase demo;
        QString error;
        ASSERT_TRUE(makeDemoDatabase(standardDemoContent(), demo, error)) << error.toStdString();
        ASSERT_TRUE(buildDemoDatabase(demoDatabaseFile(working), platform::ProgramSettings::studyDbPassword(), demo, error))
            << error.toStdString();
        const QString lessonFolder = program + QStringLiteral("/Lumoraﾚｯｽﾝ");
        QDir().mkpath(lessonFolder);
        lessonFile = demoLessonFile(lessonFolder);
        ASSERT_TRUE(writeDemoLesson(lessonFile, demoLessonLines(demo), error)) << error.toStdString();

        LEXA1* start = Forms::get<LEXA1>();
        start->Text1->setText(QStringLiteral("000"));
        QTest::keyClick(start->Text1->editor(), Qt::Key_Return);
        settle();
        ASSERT_TRUE(Forms::isLoaded<LEXAstate>());
        Forms::get<LEXAstate>()->Command1_Click(0);
        settle();
        ASSERT_TRUE(Forms::isLoaded<LEXA2>());
        conditions = Forms::get<LEXA2>();
        dialogs->shown.clear();
    }
    // "次へ", then back to the conditions screen as the next start needs it.
    bool startsADrill()
    {
        conditions->Command1_Click();
        const bool runs = Forms::isLoaded<LEXA3>() && Forms::get<LEXA3>()->Visible() && !conditions->Visible();
        if (runs) {
            EXPECT_GE(drillItems.itemCount, 2);
            EXPECT_TRUE(Forms::get<LEXA3>()->読み込み完了);
            if (qEnvironmentVariableIsSet("LUMORA_GRAB_SCREENS"))
                Forms::get<LEXA3>()->grab().save(qEnvironmentVariable("LUMORA_GRAB_SCREENS") + "/drill-"
                                                 + practiceConditions.condMethod + ".png");
            // Back as the learner goes: "レッスン変更 F7" answered Yes.
            dialogs->queueAnswer(platform::mb::Yes);
            Forms::get<LEXA3>()->Command1(6)->setValue(true);
        }
        settle();
        conditions->Show();
        return runs;
    }

    QString lessonFile;
    LEXA2* conditions = nullptr;
    platform::ScopedRecordingAgent agent;
};

TEST_F(DemoDrillStart, TheDemoLessonFileAndEveryTableMethodStartADrill)
{
    const QString name = QFileInfo(lessonFile).fileName();
    int listed = -1;
    for (int i = 0; i < conditions->File1->ListCount(); ++i)
        if (conditions->File1->List(i) == name)
            listed = i;
    ASSERT_GE(listed, 0);
    conditions->Option7(5)->setValue(true);  // every memory state
    conditions->File1->setListIndex(listed);
    conditions->Option5(0)->setValue(true);
    conditions->Option6(1)->setValue(true);
    EXPECT_TRUE(startsADrill()) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(drillItems.itemCount, 34);  // 24 headwords and 10 sentences, every one found

    for (int method = 2; method <= 5; ++method) {
        conditions->Option5(method)->setValue(true);
        conditions->Option6(1)->setValue(true);
        conditions->Option7(5)->setValue(true);
        dialogs->shown.clear();
        EXPECT_TRUE(startsADrill()) << method << ": " << dialogs->messages().join("|").toStdString();
    }
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DemoDrillStart, TheDemoLessonIsAnsweredItemByItemToItsEnd)
{
    const QString name = QFileInfo(lessonFile).fileName();
    for (int i = 0; i < conditions->File1->ListCount(); ++i)
        if (conditions->File1->List(i) == name)
            conditions->File1->setListIndex(i);
    conditions->Option7(5)->setValue(true);
    conditions->Option5(0)->setValue(true);
    conditions->Option6(1)->setValue(true);
    conditions->Text8->setText(QStringLiteral("0"));  // no review cycle: this walk answers the drill alone
    dialogs->shown.clear();
    conditions->Command1_Click();
    ASSERT_TRUE(Forms::isLoaded<LEXA3>());
    LEXA3* f = Forms::get<LEXA3>();
    ASSERT_EQ(drillItems.itemCount, 34);
    std::vector<int> countsBefore(drillItems.itemPracticeCount.begin(), drillItems.itemPracticeCount.begin() + 35);

    // Every sub-question answered right, every finished item left with Enter, up to the end of the list.
    const QString endOfList = QStringLiteral("最後まで終了しました。最初から再開しますか。");
    dialogs->queueAnswer(platform::mb::No);
    dialogs->queueAnswer(platform::mb::No);
    int sentencesDone = 0;
    for (int step = 0; step < 500 && !dialogs->messages().contains(endOfList); ++step) {
        if (f->allAnswersShown) {
            sentencesDone += drillItems.文単熟[size_t(drillItems.curItem)] == "B";
            EXPECT_FALSE(f->RichTextBox2->Text().isEmpty()) << drillItems.curItem;
            QTest::keyClick(f->RichTextBox2, Qt::Key_Return);
            continue;
        }
        const size_t n = size_t(drillItems.POS1);
        const bool sentence = drillItems.文単熟[size_t(drillItems.curItem)] == "B";
        f->Text2->setText(sentence ? currentItem.正[n] : currentItem.curAnswer);
        QTest::keyClick(f->Text2->editor(), Qt::Key_Return);
    }
    ASSERT_TRUE(dialogs->messages().contains(endOfList)) << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(sentencesDone, 10);
    EXPECT_EQ(drillState.practiceCounter, 34);
    for (int i = 1; i <= 34; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drillItems.itemPracticeCount[size_t(i)], qMin(countsBefore[size_t(i)] + 1, 99));
        // The first sub-question of each item was answered right at once: it is known now.
        CurrentItem item;
        QString answer;
        parseItemRecordInto(item, drillItems.itemRecord[size_t(i)], drillItems.itemEnglish[size_t(i)],
                            drillItems.文単熟[size_t(i)], answer);
        EXPECT_TRUE(item.記[1] == "1" || item.記[1] == "2") << drillItems.itemRecord[size_t(i)].toStdString();
    }
    // Both answers "No": the run goes on from its first item.
    EXPECT_EQ(drillItems.curItem, drillItems.startPos);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(DemoDrillStart, ConditionsThatLeaveOneItemReturnToTheConditions)
{
    // The last headword of the course's table, specified as the start item: one row is left to read.
    std::shared_ptr<platform::Database> db;
    int err = 0;
    openPersonalDb(demoDatabaseFile(working), db, err);
    ASSERT_TRUE(db);
    auto rs = db->OpenRecordset(sessionData.tableNames[1].isEmpty() ? STDIC : sessionData.tableNames[1]);
    rs->setIndex(fld英語);
    rs->Seek("<", wordEndKey);
    const QString last = rs->text(fld英語);
    db->Close();

    conditions->Option5(2)->setValue(true);
    conditions->Option7(5)->setValue(true);
    conditions->Option6(3)->setValue(true);
    conditions->Combo1->setText(last);
    dialogs->shown.clear();
    EXPECT_FALSE(startsADrill());
    settle();
    EXPECT_FALSE(Forms::isLoaded<LEXA3>());
    EXPECT_TRUE(conditions->Visible());
    EXPECT_TRUE(dialogs->messages().contains("条件に合う英語が２個以上ありません。再度、条件設定をして下さい。"))
        << dialogs->messages().join("|").toStdString();
    EXPECT_EQ(programEnds, 0);
}

}  // namespace
