// A statistics screen on a small study database of its own: the learner's folders kept apart, no
// modal box waiting, the program's end counted, and each message box able to look at the screen.
#pragma once

#include "platform/ScreenMetrics.h"
#include "platform/Settings.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "statistics/LEXAstate.h"
#include "study/SharedState.h"
#include "support/StudyDbFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class StatisticsScreenFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folders.isValid());
        QDir(folders.path()).mkpath(QStringLiteral("user"));
        platform::ProgramPaths::overrideForTests(QCoreApplication::applicationDirPath(),
                                                 folders.filePath(QStringLiteral("user")));
        platform::ProgramSettings::reload();
        platform::ScreenMetrics::overrideForTests({1366, 768, 715, 746, 15, 15});
        platform::Forms::resetForTests();
        platform::Forms::setModalBlockingForTests(false);
        platform::Forms::setProgramEndHandler([this] { ++programEnds; });
        resetSharedState();
    }
    void TearDown() override
    {
        settle();
        platform::Forms::resetForTests();
        platform::Forms::setProgramEndHandler({});
        platform::ScreenMetrics::clearOverride();
        platform::ProgramPaths::clearOverride();
        platform::ProgramSettings::reload();
        resetSharedState();
    }

    // Makes the database and loads the screen on it; the load itself shows no box.
    LEXAstate* loadOn(const StudyDbContent& content)
    {
        EXPECT_TRUE(db.create(content));
        sessionData.dbFilePathDefault = db.path();
        LEXAstate* f = platform::Forms::get<LEXAstate>();
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->messages().join(u'|').toStdString();
        dialogs->shown.clear();
        return f;
    }

    QByteArray fileBytes() const
    {
        QFile file(db.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The page in front: the last of the four pages in the form's stacking order.
    static int frontPage(LEXAstate* f)
    {
        int front = -1;
        for (QObject* child : f->children())
            for (int i = 0; i < 4; ++i)
                if (child == f->Picture1(i))
                    front = i;
        return front;
    }

    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir folders;
    StudyDbFixture db;
    platform::ScopedScriptedDialogs dialogs;
    int programEnds = 0;
};
