// The drill screen's link to the shared procedures: installed together, removed together, and a screen
// that goes after a newer one took over removes nothing of the newer one's.
#include "platform/speech/RecordingCharacter.h"
#include "study/DrillScreenLink.h"
#include "study/SharedState.h"
#include "study/speech/SpeechTexts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Panels : TimePanelsView {
    bool drillScreenVisible() const override { return true; }
    void setPanelText(int panel, const QString& text) override { texts[panel] = text; }
    QString texts[9];
};

TEST(DrillScreenLink, InstallsAndRemovesTheThreeTogetherAndAnOlderLinkLeavesTheNewerOne)
{
    resetSharedState();
    Panels first, second;
    platform::RecordingCharacter peedy;
    QString shown;
    auto older = std::make_unique<DrillScreenLink>(&first, [&](const QString& t) { shown = "older " + t; }, &peedy);
    EXPECT_EQ(speechState.agentCharacter, &peedy);
    updateTimePanels();
    EXPECT_FALSE(first.texts[6].isEmpty());

    auto newer = std::make_unique<DrillScreenLink>(&second, [&](const QString& t) { shown = "newer " + t; }, nullptr);
    older.reset();
    ASSERT_TRUE(drillMessagePane);
    drillMessagePane("x");
    EXPECT_EQ(shown, "newer x");
    updateTimePanels();
    EXPECT_FALSE(second.texts[6].isEmpty());

    newer.reset();
    EXPECT_FALSE(drillMessagePane);
    EXPECT_EQ(speechState.agentCharacter, nullptr);
    second.texts[6].clear();
    updateTimePanels();
    EXPECT_TRUE(second.texts[6].isEmpty());
}

}  // namespace
