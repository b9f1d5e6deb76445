// The drill's tests on a fixture study database: a temporary program folder with the settings, a lesson
// folder, practice conditions that admit every item, a recording speaking character and a still clock.
#pragma once

#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/speech/AgentHost.h"
#include "platform/text/VbText.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "support/FormsFixture.h"
#include "support/StudyDbFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class DrillFixture : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        resetSharedState();
        program = tmp.filePath("program");
        QDir().mkpath(program);
        QFile::copy(QCoreApplication::applicationDirPath() + "/Lumora.ini", program + "/Lumora.ini");
        platform::ProgramPaths::overrideForTests(program, tmp.filePath("user"));
        platform::ProgramSettings::reload();
        lessons = QDir::cleanPath(tmp.filePath("lessons"));
        QDir().mkpath(lessons);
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
        FormsFixture::TearDown();
        platform::Clock::clearFixedForTests();
        platform::ProgramPaths::clearOverride();
        platform::ProgramSettings::reload();
    }

    void createDb(const StudyDbContent& content)
    {
        ASSERT_TRUE(fx.create(content));
        sessionData.dbFilePathDefault = fx.path();
    }
    // Opens the fixture database as the drill's run does, with BDIC and the course's tables.
    void openRunDatabase()
    {
        sessionData.dbLEXA12K = fx.open();
        ASSERT_TRUE(sessionData.dbLEXA12K);
        sessionData.rsBDIC = sessionData.dbLEXA12K->OpenRecordset(BDIC);
        sessionData.rsBDIC->setIndex(fld文番);
    }
    QString lesson(const QString& name, const QStringList& lines)
    {
        EXPECT_TRUE(platform::writeCp932Lines(lessons + "/" + name, lines).ok());
        practiceConditions.lessonFileNow = name;
        practiceConditions.lessonFilePath = lessons + "/" + name;
        return practiceConditions.lessonFilePath;
    }
    static QStringList englishOfItems()
    {
        QStringList out;
        for (int i = 1; i <= drillItems.itemCount; ++i)
            out << platform::Trim(drillItems.itemEnglish[size_t(i)]);
        return out;
    }

    QTemporaryDir tmp;
    QString program;
    QString lessons;
    StudyDbFixture fx;
    platform::ScopedRecordingAgent agent;
};

// Word rows "w001", "w002", ... with the level of their number's last digit.
inline std::vector<WordRow> numberedWords(int count, const QString& prefix = "w")
{
    std::vector<WordRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({prefix + QString::number(i).rightJustified(3, u'0'), QString::number(i % 10).rightJustified(2, u'0')});
    return rows;
}
