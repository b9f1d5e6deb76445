// The review screen loaded over a drill's open word table: a fixture study database whose JTDIC is
// opened as the drill opens it (rsTDIC, index 英語), the shared tables filled, the screen shown.
#pragma once

#include "platform/controls/ControlEvents.h"
#include "review/LEXA4.h"
#include "study/SharedState.h"
#include "study/SharedTables.h"
#include "study/database/StudyDb.h"
#include "support/FormsFixture.h"
#include "support/StudyDbFixture.h"

#include <QKeyEvent>
#include <QApplication>

class ReviewScreen : public FormsFixture {
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        resetSharedState();
        fillSharedTables();
    }
    void TearDown() override
    {
        FormsFixture::TearDown();
        sessionData.rsTDIC.reset();
        if (db)
            db->Close();
    }

    // The word table of the course, as the drill holds it open for the whole run.
    void openWordTable(const std::vector<WordRow>& rows)
    {
        ASSERT_TRUE(fx.create({.jtdic = rows}));
        db = fx.open();
        ASSERT_TRUE(db);
        sessionData.rsTDIC = db->OpenRecordset(JTDIC);
        ASSERT_TRUE(sessionData.rsTDIC && sessionData.rsTDIC->setIndex(fld英語));
    }
    LEXA4* showScreen()
    {
        LEXA4* f = platform::Forms::get<LEXA4>();
        f->Show();
        return f;
    }
    // A key as the keyboard sends it: KeyDown with its code, then the character it types, if any.
    static void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {})
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(w, &up);
    }

    StudyDbFixture fx;
    std::shared_ptr<platform::Database> db;
};
