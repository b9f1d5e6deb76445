// The delivered demo learner from sign-in through the statistics screen to the conditions screen.
#include "DemoLearner.h"
#include "conditions/LEXA2.h"
#include "startup/StartupFixture.h"
#include "statistics/LEXAstate.h"

TEST_F(StartupFixture, DemoLearnerSignsInSeesStatisticsAndReachesTheConditions)
{
    ASSERT_FALSE(installDemoLearner(working, program).isEmpty());
    signInDemoLearner();
    settle();
    ASSERT_TRUE(platform::Forms::isLoaded<LEXAstate>());
    EXPECT_FALSE(platform::Forms::isLoaded<LEXA1>());
    EXPECT_EQ(programEnds, 0);

    // The demo items are mostly 全然, some うろ覚え, a few 完全: the charts show them.
    LEXAstate* stats = platform::Forms::get<LEXAstate>();
    double plotted = 0;
    for (int n = 1; n <= 18; ++n)
        for (int c = 1; c <= 3; ++c)
            plotted += stats->chart(n)->Data(c);
    EXPECT_GT(plotted, 0);

    if (qEnvironmentVariableIsSet("LUMORA_GRAB_SCREENS"))
        stats->grab().save(qEnvironmentVariable("LUMORA_GRAB_SCREENS") + "/statistics.png");
    stats->Command1_Click(0);  // "次へ"
    settle();
    ASSERT_TRUE(platform::Forms::isLoaded<LEXA2>());
    LEXA2* conditions = platform::Forms::get<LEXA2>();
    EXPECT_TRUE(conditions->Visible());
    EXPECT_FALSE(platform::Forms::isLoaded<LEXAstate>());
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(conditions->Option11(1)->Value());  // a new learner's course is 高校
    if (qEnvironmentVariableIsSet("LUMORA_GRAB_SCREENS"))
        conditions->grab().save(qEnvironmentVariable("LUMORA_GRAB_SCREENS") + "/conditions.png");
    for (const QString& message : dialogs->messages())
        EXPECT_TRUE(message.startsWith(QStringLiteral("パスワードは"))) << message.toStdString();
}

TEST_F(StartupFixture, SecondStandardLearnerSignsInWithNothingPractisedYet)
{
    DemoContent content = standardDemoContent();
    content.practised = false;
    DemoDatabase demo;
    QString error;
    ASSERT_TRUE(makeDemoDatabase(content, demo, error)) << error.toStdString();
    ASSERT_TRUE(buildDemoDatabase(demoDatabaseFile(working, QStringLiteral("001")),
                                  platform::ProgramSettings::studyDbPassword(), demo, error))
        << error.toStdString();

    LEXA1* start = platform::Forms::get<LEXA1>();
    start->Text1->setText(QStringLiteral("001"));
    start->Command2->click();
    settle();
    ASSERT_TRUE(platform::Forms::isLoaded<LEXAstate>());
    EXPECT_EQ(sessionData.UID, QStringLiteral("001     "));
    EXPECT_EQ(statisticsCounters.記憶単熟中学, (StatisticsCounters::States{0, 0, long(juniorWords().size())}));
    EXPECT_EQ(statisticsCounters.回数中学, (StatisticsCounters::Months{0, 0, 0}));
}
