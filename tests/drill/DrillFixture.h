// The drill's tests on the conditions screen's fixture (a temporary program folder with the settings, a
// lesson folder, a study database), with practice conditions that admit every item, a recording speaking
// character and a still clock.
#pragma once

#include "conditions/ConditionsScreenFixture.h"
#include "platform/Clock.h"
#include "platform/speech/AgentHost.h"
#include "platform/speech/RecordingCharacter.h"

class DrillFixture : public ConditionsScreen {
protected:
    void SetUp() override
    {
        ConditionsScreen::SetUp();
        platform::Clock::setFixedForTests(QDateTime(QDate(2024, 5, 6), QTime(9, 30, 0)));
        platform::Random::seed(7);

        PracticeConditions& c = practiceConditions;
        c.中高専 = course高校;
        c.condMethod = "2";
        c.condStartMode = "1";
        c.condMemoryMode = "5";
        c.condLevelFrom = "00";
        c.condLevelTo = "10";
        c.maxReadWords = 200;
        c.maxReadSentences = 100;
        c.compareCase = "0";
        drillItems.startKey = "000000";
    }
    void TearDown() override
    {
        ConditionsScreen::TearDown();
        platform::Clock::clearFixedForTests();
    }

    // Opens the fixture database as the drill's run does, with BDIC.
    void openRunDatabase()
    {
        sessionData.dbLEXA12K = fx.open();
        ASSERT_TRUE(sessionData.dbLEXA12K);
        sessionData.rsBDIC = sessionData.dbLEXA12K->OpenRecordset(BDIC);
        sessionData.rsBDIC->setIndex(fld文番);
    }
    // A lesson file in the lesson folder, chosen for the run.
    QString lesson(const QString& name, const QStringList& lines)
    {
        practiceConditions.lessonFileNow = name;
        practiceConditions.lessonFilePath = ConditionsScreen::lesson(name, lines);
        return practiceConditions.lessonFilePath;
    }
    static QStringList englishOfItems()
    {
        QStringList out;
        for (int i = 1; i <= drillItems.itemCount; ++i)
            out << platform::Trim(drillItems.itemEnglish[size_t(i)]);
        return out;
    }

    platform::ScopedRecordingAgent agent;

public:
    // The drill's speaking character as the recording agent made it; nullptr while none is loaded.
    static platform::RecordingCharacter* character()
    {
        return dynamic_cast<platform::RecordingCharacter*>(platform::AgentHost::instance().Characters("peedy"));
    }
};

// Word rows "w001", "w002", ... with the level of their number's last digit and one meaning, "意味1" ...
inline std::vector<WordRow> numberedWords(int count, const QString& prefix = "w")
{
    std::vector<WordRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({prefix + QString::number(i).rightJustified(3, u'0'), QString::number(i % 10).rightJustified(2, u'0'),
                        "0", "00", "||000意味" + QString::number(i) + "^|"});
    return rows;
}
