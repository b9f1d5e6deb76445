// The conditions screen on a fixture study database: a temporary program folder, a lesson folder, stored
// conditions per word table and the screen opened on a course.
#pragma once

#include "conditions/LEXA2.h"
#include "platform/Settings.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/text/VbText.h"
#include "study/SharedState.h"
#include "study/database/StudyDb.h"
#include "study/records/ConditionsRecord.h"
#include "support/FormsFixture.h"
#include "support/ProgramFolder.h"
#include "support/StudyDbFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

// Each test gets its own temporary program folder with a "lessons" folder inside it, and starts
// from freshly reset shared state. The fixture's database path is stored in sessionData, so the
// screen opens that database.
class ConditionsScreen : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        // Shared state is reset on every SetUp, so practiceConditions and sessionData left by an
        // earlier test cannot leak into this one.
        resetSharedState();
        useTemporaryProgramFolder(tmp);
        lessons = QDir::cleanPath(tmp.filePath("lessons"));
        QDir().mkpath(lessons);
    }
    void TearDown() override
    {
        FormsFixture::TearDown();
        clearProgramFolder();
    }

    void createDb(const StudyDbContent& content = {})
    {
        // An ASSERT inside a void helper only leaves the helper; the calling test keeps running.
        ASSERT_TRUE(fx.create(content));
        sessionData.dbFilePathDefault = fx.path();
    }
    // Stores conditions as the record of a word table: its defaults with the edits applied.
    void storeConditions(const QString& table, const std::function<void(PracticeConditions&)>& edit)
    {
        auto db = fx.open();
        ASSERT_TRUE(db);
        auto rs = db->OpenRecordset(table);
        ASSERT_TRUE(rs);
        // The conditions row is found through the fld英語 index by conditionsRowKey. The seek
        // asserts a match, so the table must already hold that row.
        rs->setIndex(fld英語);
        loadConditionsRecord(rs);
        // The edit applies to the global practiceConditions after the record's values are loaded.
        // makeConditionsRecord then packs them into condRecord, which is written back in an
        // Edit/Update pair.
        edit(practiceConditions);
        makeConditionsRecord();
        rs->Seek("=", conditionsRowKey);
        ASSERT_FALSE(rs->NoMatch());
        rs->Edit();
        rs->setField(fld発同日コ, practiceConditions.condRecord);
        rs->Update();
        db->Close();
        // The state is reset again so that the screen reads the edited conditions from the record,
        // not from what the edit left in memory. The database path is set again after the reset.
        resetSharedState();
        sessionData.dbFilePathDefault = fx.path();
    }
    QString lesson(const QString& name, const QStringList& lines)
    {
        // EXPECT rather than ASSERT, so the path is still returned when the write fails.
        EXPECT_TRUE(platform::writeCp932Lines(lessons + "/" + name, lines).ok());
        return lessons + "/" + name;
    }
    LEXA2* open(const QString& course)
    {
        // The course must be set before Forms::get creates the screen.
        practiceConditions.中高専 = course;
        return platform::Forms::get<LEXA2>();
    }
    static void choose(LEXA2* f, const QString& name)
    {
        // Selects the File1 entry whose text equals the name. It records a failure without
        // stopping the test when no entry matches.
        for (int i = 0; i < f->File1->ListCount(); ++i)
            if (f->File1->List(i) == name)
                return f->File1->setListIndex(i);
        ADD_FAILURE() << "not listed: " << name.toStdString();
    }

    QTemporaryDir tmp;
    QString lessons;
    StudyDbFixture fx;
};
