// A program folder and a learner's data folder of their own for each start-up test, with the shipped
// settings and font beside the program, scripted dialogs and a clean shared state.
#pragma once

#include "support/FormsFixture.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "study/SharedState.h"
#include "support/StudyDbFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class StartupFixture : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        resetSharedState();
        program = root.filePath("program");
        data = root.filePath("data");
        QDir().mkpath(program);
        QDir().mkpath(data);
        for (const char* name : {"Lumora.ini", "LexaGaiji.tte"})
            QFile::copy(QCoreApplication::applicationDirPath() + "/" + name, program + "/" + name);
        platform::ProgramPaths::overrideForTests(program, root.filePath("user"));
        platform::ProgramSettings::reload();
        working = program + "/LumoraPersonalData";
        QDir().mkpath(working);
        sessionData.dbPathDefault = working;
        sessionData.dbPath = data;
    }
    void TearDown() override
    {
        platform::UserSettings::remove("engine/sqlcipher_library");
        platform::DbEngine::resetForTests();
        resetSharedState();
        FormsFixture::TearDown();
        platform::ProgramPaths::clearOverride();
        platform::ProgramSettings::reload();
    }
    // A study database for learner `id` (file `fileName`) in `folder`, with the BDIC rows given.
    void makeDb(const QString& folder, const QString& fileName, const std::vector<SentenceRow>& bdic = {})
    {
        StudyDbFixture fx;
        ASSERT_TRUE(fx.create({.bdic = bdic}, fileName));
        QFile::remove(folder + "/" + fileName);
        ASSERT_TRUE(QFile::copy(fx.path(), folder + "/" + fileName));
    }
    // The place the allocation file names (its first line).
    static QString allocated()
    {
        QStringList lines;
        platform::readCp932Lines(platform::ProgramPaths::programFolder() + "/LexaAlloc.txt", lines);
        return lines.value(0);
    }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir root;
    QString program, data, working;
};
