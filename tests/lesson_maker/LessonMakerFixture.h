// The lesson-file maker on a program folder of its own: the standard learner's database in the
// working folder, scripted dialogs, and helpers that click, drag and type as the learner does.
#pragma once

#include "lesson_maker/LEXALesson1.h"
#include "lesson_maker/LessonMakerKept.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/ProgramPaths.h"
#include "study/database/StudyDb.h"
#include "support/FormsFixture.h"
#include "support/ProgramFolder.h"
#include "support/QtPrinting.h"
#include "support/StudyDbFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

class LessonMakerFixture : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        program = useTemporaryProgramFolder(root);
        working = program + "/LumoraPersonalData";
        QDir().mkpath(working);
        desktop = root.filePath("desktop");
        QDir().mkpath(desktop);
        platform::overrideDesktopFolderForTests(desktop);
        lessons = program + "/Lumoraﾚｯｽﾝ";
        QDir().mkpath(lessons);
        resetLessonMakerKept();
    }
    void TearDown() override
    {
        FormsFixture::TearDown();
        clearProgramFolder();
        platform::overrideDesktopFolderForTests({});
        resetLessonMakerKept();
    }

    // The standard learner's database as `fileName` in the working folder; an empty password makes
    // an unprotected file.
    void makeDictionary(const StudyDbContent& content, const QString& fileName = "LexaDB000",
                        const QString* password = nullptr)
    {
        StudyDbFixture fx;
        if (password)
            ASSERT_TRUE(fx.createWithPassword(content, *password, "made"));
        else
            ASSERT_TRUE(fx.create(content, "made"));
        ASSERT_TRUE(QFile::copy(fx.path(), working + "/" + fileName));
    }
    static StudyDbContent smallDictionary()
    {
        return {.jtdic = {{"apple"}, {"as well as"}, {"bank"}, {"Japan"}, {"rich"}, {"take"}, {"well"}},
                .stdic = {{"abroad"}, {"japan"}, {"take part in"}, {"wealth"}}};
    }
    LEXALesson1* open(const StudyDbContent& content = smallDictionary())
    {
        makeDictionary(content);
        LEXALesson1* f = platform::Forms::get<LEXALesson1>();
        f->Show();
        return f;
    }

    // Cell (row, column) of a grid.
    static QString cell(const platform::FlexGrid* g, int row, int column) { return cellText(g, row, column); }
    static QStringList column(const platform::FlexGrid* g, int column, int from, int to)
    {
        QStringList out;
        for (int r = from; r <= to; ++r)
            out << cellText(g, r, column);
        return out;
    }
    static QPoint rowPoint(platform::FlexGrid* g, int row)
    {
        return g->visualRect(g->model()->index(row, 1)).center();
    }
    // Presses on `from`, drags to `to` and lets go, as the learner's mouse does.
    static void drag(platform::FlexGrid* g, int from, int to)
    {
        QWidget* v = g->viewport();
        QTest::mousePress(v, Qt::LeftButton, {}, rowPoint(g, from));
        const QPoint end = rowPoint(g, to);
        QMouseEvent move(QEvent::MouseMove, end, v->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(v, &move);
        QTest::mouseRelease(v, Qt::LeftButton, {}, end);
    }
    static void click(platform::FlexGrid* g, int row) { drag(g, row, row); }
    // Clicks into the entry box, types a text and presses Enter.
    static void enter(LEXALesson1* f, const QString& text)
    {
        f->Text3_GotFocus();
        f->Text3->setText(text);
        QTest::keyClick(f->Text3->editor(), Qt::Key_Return);
    }
    static QStringList entries(const LEXALesson1* f) { return f->list.lessonEntries; }
    // The boxes and dialogs of one kind ("MsgBox", "SaveFile", ...) shown so far.
    QList<platform::ScriptedDialogs::Shown> shownOf(const QString& kind)
    {
        QList<platform::ScriptedDialogs::Shown> out;
        for (const auto& s : dialogs->shown)
            if (s.kind == kind)
                out << s;
        return out;
    }
    // Closes the screen as the learner does and makes the runtime ready for the next opening (the last
    // form closed would otherwise end the program).
    void closeAndReset(LEXALesson1* f)
    {
        platform::Forms::Unload(f);
        settle();
        platform::Forms::resetForTests();
    }

    QTemporaryDir root;
    QString program, working, desktop, lessons;
};
