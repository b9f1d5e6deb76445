// The test-sheet maker on a fixture study database: a temporary program folder, a lesson folder, the
// clock held still and the candidate set of earlier tests forgotten.
#pragma once

#include "platform/Clock.h"
#include "platform/files/Cp932.h"
#include "sheets/LEXATest.h"
#include "sheets/LEXATestProgress.h"
#include "sheets/TestCandidates.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "support/FormsFixture.h"
#include "support/ProgramFolder.h"
#include "support/StudyDbFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A form that stands for the statistics screen: while it is loaded, closing the test-sheet maker does
// not end the program.
class StandInScreen : public platform::Form {};

// Counts the showings of the loading window.
class ProgressWatch : public QObject {
public:
    ProgressWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~ProgressWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<LEXATestProgress*>(watched))
            ++shown;
        return false;
    }
};

class TestSheetScreen : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        resetSharedState();
        testSheetCarryOver = {};
        useTemporaryProgramFolder(tmp);
        lessons = QDir::cleanPath(tmp.filePath("lessons"));
        QDir().mkpath(lessons);
        platform::Clock::setFixedForTests(QDateTime(QDate(2026, 7, 3), QTime(10, 20, 30)));
        sessionData.UID = QStringLiteral("taro    ");
    }
    void TearDown() override
    {
        FormsFixture::TearDown();
        testSheetCarryOver = {};
        platform::Clock::clearFixedForTests();
        clearProgramFolder();
    }

    // Words of both courses, idioms, a headword in two spellings, sentences of every range and the
    // control rows of each table.
    static StudyDbContent standardContent()
    {
        return {.jtdic = {{"apple", "01", "0"},
                          {"book", "02", "1"},
                          {"get up", "03", "2"},
                          {"look for", "04", QVariant()},
                          {conditionsRowKey, "00", "0", "00", "conditions"}},
                .stdic = {{"abandon", "06", "0"},
                          {"ability", "05", "1"},
                          {"according to", "05", "2"},
                          {"Polish", "07", "2", "00", "||000ポーランドの^|"},
                          {"polish", "06", "0", "00", "||000磨く^|"},
                          {conditionsRowKey, "00", "0", "00", "conditions"}},
                .bdic = {{"010001", "0"},
                         {"410002", "1"},
                         {"510001", "2"},
                         {"810002", "0"},
                         {"910003", "1"},
                         {logonRowKey, "0"},
                         {courseRowKey, "1"},
                         {statisticsRowKey, "0"},
                         {drillSettingsRowKey, "2"}}};
    }

    void createDb(const StudyDbContent& content = standardContent())
    {
        ASSERT_TRUE(fx.create(content));
        sessionData.dbFilePathDefault = fx.path();
    }
    QString lesson(const QString& name, const QStringList& lines)
    {
        EXPECT_TRUE(platform::writeCp932Lines(lessons + "/" + name, lines).ok());
        return lessons + "/" + name;
    }
    static LEXATest* open() { return platform::Forms::get<LEXATest>(); }

    // Chooses course (0 中学, 1 高校) and range (0..3) and presses "テスト問題作成・プレビュー".
    static void select(LEXATest* f, int course, int range)
    {
        f->Option2(course)->setValue(true);
        f->Option1(range)->setValue(true);
        f->Command1->setValue(true);
    }
    static QStringList candidateKeys()
    {
        QStringList keys;
        for (const TestCandidate& c : testSheetCarryOver.candidates)
            keys << c.key;
        return keys;
    }

    QTemporaryDir tmp;
    QString lessons;
    StudyDbFixture fx;
};
