// A clean forms runtime for each test: no form loaded, modal shows non-blocking (and scripted by
// `modals`), 15 twips a pixel, scripted dialogs, and the end of the program counted instead of quitting.
#pragma once

#include "platform/ScreenMetrics.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/forms/Forms.h"
#include "platform/forms/ScriptedModals.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

class FormsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Forms::resetForTests();
        platform::Forms::setModalBlockingForTests(false);
        platform::Forms::setProgramEndHandler([this] { ++programEnds; });
        platform::ScreenMetrics::overrideForTests(screen);
    }
    void TearDown() override
    {
        settle();
        platform::Forms::resetForTests();
        platform::Forms::setProgramEndHandler({});
        platform::Forms::setModalBlockingForTests(true);
        platform::ScreenMetrics::clearOverride();
    }
    // Lets queued work and deferred deletions run, as the event loop would after a handler.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    platform::ScreenInfo screen{1280, 1024, 961, 1002, 15, 15};
    platform::ScopedScriptedDialogs dialogs;
    platform::ScopedScriptedModals modals;
    int programEnds = 0;
};
