// Every text of the screens a learner meets can be read whole at every screen size: the start screen,
// the statistics screen (each of its pages) and the conditions screen, with the demo learner's data.
#include "conditions/LEXA2.h"
#include "platform/Settings.h"
#include "startup/LEXA1.h"
#include "startup/StartupFixture.h"
#include "statistics/LEXAstate.h"
#include "support/TextFit.h"
#include "tools/demo/DemoData.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace {

// Each instance of this fixture runs the startup fixture and then forces the screen metrics to one
// entry of textFitScreens, so every later text check is measured at that size. It then writes the
// demo learner's database and lesson file into the fixture's folders. `where` labels each failure
// with the size, e.g. "1024×768".
class ScreensAtSize : public StartupFixture, public ::testing::WithParamInterface<TextFitScreen> {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        const TextFitScreen s = GetParam();
        screen = textFitScreenInfo(s);
        platform::ScreenMetrics::overrideForTests(screen);
        where = QStringLiteral("%1×%2").arg(s.width).arg(s.height);

        // The rows come from the standard demo content and are stored under the study-database
        // password. buildDemoDatabase refuses a file that already exists, so the fixture's working
        // folder must not already hold one.
        DemoDatabase demo;
        QString error;
        ASSERT_TRUE(makeDemoDatabase(standardDemoContent(), demo, error)) << error.toStdString();
        ASSERT_TRUE(buildDemoDatabase(demoDatabaseFile(working), platform::ProgramSettings::studyDbPassword(), demo, error))
            << error.toStdString();
        // The lesson file goes into "Lumoraﾚｯｽﾝ" under the program folder, which mkpath creates
        // when it is missing.
        const QString lessonFolder = program + QStringLiteral("/Lumoraﾚｯｽﾝ");
        QDir().mkpath(lessonFolder);
        ASSERT_TRUE(writeDemoLesson(demoLessonFile(lessonFolder), demoLessonLines(demo), error)) << error.toStdString();
    }
    QString where;
};

TEST_P(ScreensAtSize, EveryTextFitsItsControl)
{
    LEXA1* start = platform::Forms::get<LEXA1>();
    ASSERT_TRUE(start->Visible());
    expectEveryTextFits(*start, where + " start screen");
    // The longest ID and a password's marks fit too.
    start->Text1->setText(QStringLiteral("12345678"));
    start->Text2->setText(QStringLiteral("secret"));
    expectEveryTextFits(*start, where + " start screen, boxes filled");

    // Learner "000" with an empty password is sent through Command2. settle() lets the statistics
    // form load. If it does not, the assertion prints every queued dialog message to show why the
    // sign-in stopped.
    start->Text1->setText(QStringLiteral("000"));
    start->Text2->setText({});
    start->Command2->click();
    settle();
    ASSERT_TRUE(platform::Forms::isLoaded<LEXAstate>()) << dialogs->messages().join("\n").toStdString();
    LEXAstate* stats = platform::Forms::get<LEXAstate>();
    // Each page of the statistics tab strip is selected and checked on its own, tabs 1 to 4 in
    // turn, because a single check would measure only the page on show.
    for (int tab = 1; tab <= 4; ++tab) {
        stats->TabStrip1->setSelectedIndex(tab);
        expectEveryTextFits(*stats, where + QStringLiteral(" statistics, tab %1").arg(tab));
    }

    // Command1_Click(0) opens the conditions screen, and the assertion that follows stops the test
    // if it does not load.
    stats->Command1_Click(0);
    settle();
    ASSERT_TRUE(platform::Forms::isLoaded<LEXA2>());
    LEXA2* conditions = platform::Forms::get<LEXA2>();
    expectEveryTextFits(*conditions, where + " conditions");
    // The widest values the boxes take.
    conditions->Text6->setText(QStringLiteral("10"));
    conditions->Text7->setText(QStringLiteral("10"));
    conditions->Text9->setText(QStringLiteral("24990"));
    conditions->Text10->setText(QStringLiteral("24990"));
    conditions->Text11->setText(QStringLiteral("0.55"));
    conditions->Text13->setText(QStringLiteral("0.55"));
    conditions->Text12->setText(QStringLiteral("99"));
    conditions->Text14->setText(QStringLiteral("99"));
    expectEveryTextFits(*conditions, where + " conditions, widest values");
}

// One test instance runs per entry of textFitScreens, and textFitScreenName gives each instance
// its name.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreensAtSize, ::testing::ValuesIn(textFitScreens), textFitScreenName);

}  // namespace
