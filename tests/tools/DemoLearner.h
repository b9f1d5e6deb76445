// The delivered demo learner for the tests that run the program on it: its database in the working
// folder, the demo lesson file in the program's lesson folder, and the sign-in as "000".
#pragma once

#include "platform/Settings.h"
#include "platform/forms/Forms.h"
#include "startup/LEXA1.h"
#include "tools/demo/DemoData.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

// Returns the demo lesson file's path ("" after a failure, which fails the running test).
inline QString installDemoLearner(const QString& working, const QString& program)
{
    DemoDatabase demo;
    QString error;
    if (!makeDemoDatabase(standardDemoContent(), demo, error)
        || !buildDemoDatabase(demoDatabaseFile(working), platform::ProgramSettings::studyDbPassword(), demo, error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    const QString lessonFolder = program + QStringLiteral("/Lumoraﾚｯｽﾝ");
    QDir().mkpath(lessonFolder);
    const QString lessonFile = demoLessonFile(lessonFolder);
    if (!writeDemoLesson(lessonFile, demoLessonLines(demo), error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    return lessonFile;
}

// Signs in as "000" on the start screen; the first sign-in keeps the empty password.
inline void signInDemoLearner()
{
    LEXA1* start = platform::Forms::get<LEXA1>();
    start->Text1->setText(QStringLiteral("000"));
    QTest::keyClick(start->Text1->editor(), Qt::Key_Return);
}
