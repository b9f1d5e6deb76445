// What the character is told to say and show for answers, words and the time-up signal.
#include "platform/ErrorState.h"
#include "platform/speech/Beep.h"
#include "platform/speech/RecordingCharacter.h"
#include "platform/speech/SpeechTags.h"
#include "study/SharedState.h"
#include "study/SharedTables.h"
#include "study/speech/SpeechTexts.h"
#include "support/SpeechTables.h"

#include <gtest/gtest.h>

using platform::mapTag;

namespace {

QString M(const char* spoken, const char* shown)
{
    return mapTag(QString::fromUtf8(spoken), QString::fromUtf8(shown));
}

class SpeechTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        sharedTables.phraseWritten[1] = QStringLiteral("have read");
        sharedTables.phraseSpoken[1] = QStringLiteral("have red");
        sharedTables.phraseWritten[2] = QStringLiteral("had read");
        sharedTables.phraseSpoken[2] = QStringLiteral("had red");
        speechState.agentCharacter = &character;
        drillMessagePane = [this](const QString& t) { pane.append(t); };
        platform::setBeepForTests([this] { ++beeps; });
        platform::Err::Clear();
    }
    void TearDown() override
    {
        drillMessagePane = nullptr;
        platform::setBeepForTests(nullptr);
        resetSharedState();
    }
    void wordItem(const QString& answer)
    {
        drillItems.文単熟[5] = QStringLiteral("1");
        currentItem.curAnswer = answer;
    }
    void sentenceItem(int part, const QString& answer, int from = 0, int to = 0)
    {
        drillItems.文単熟[5] = QStringLiteral("B");
        currentItem.正[size_t(part)] = answer;
        currentItem.bracketStart[size_t(part)] = from;
        currentItem.bracketEnd[size_t(part)] = to;
    }

    ScopedSpeechTables tables;
    platform::RecordingCharacter character;
    QStringList pane;
    int beeps = 0;
};

}  // namespace

TEST_F(SpeechTexts, WordAnswerInTheDrillIsShownSpelledAndSpoken)
{
    const struct {
        const char* answer;
        QStringList spoken;
    } cases[] = {
        {"cat", {M("c 'a' t ", "c a t "), M("cat", "cat"), M("c 'a' t ", "c a t ")}},
        {"banana",
         {M("b 'a' n 'a' n 'a' ", "b a n a n a "), M("banana", "banana"), M("b 'a' n 'a' n 'a' ", "b a n a n a ")}},
        {"look up", {M("look up", "look up")}},       // a blank: no spelling
        {"I", {M("I ", "I "), M("I ", "I ")}},        // too short to speak, still spelled twice
        {"colonel", {M("c o l o n e l ", "c o l o n e l "), M("kernel", "colonel"), M("c o l o n e l ", "c o l o n e l ")}},
    };
    for (const auto& c : cases) {
        character.clear();
        pane.clear();
        wordItem(QString::fromUtf8(c.answer));
        speakAnswer(QStringLiteral("3"), 5, 1);
        EXPECT_EQ(pane, QStringList{QStringLiteral("正解：") + QString::fromUtf8(c.answer)}) << c.answer;
        EXPECT_EQ(character.spoken(), c.spoken) << c.answer;
    }
}

TEST_F(SpeechTexts, OtherModesOnlySpeakTheWord)
{
    for (const char* mode : {"4", "", "x", "03"}) {
        character.clear();
        wordItem(QStringLiteral("cat"));
        speakAnswer(QString::fromLatin1(mode), 5, 1);
        EXPECT_TRUE(pane.isEmpty()) << mode;
        EXPECT_EQ(character.spoken(), QStringList{M("cat", "cat")}) << mode;
    }
}

TEST_F(SpeechTexts, SpeakWordRules)
{
    const struct {
        const char* word;
        const char* expected;  // "" nothing spoken
        bool pronFound;
    } cases[] = {
        {"between A and B", R"(\Map="between  'A' and B"="between A and B"\)", false},
        {"A as well as B", R"(\Map="'A' as well as B"="A as well as B"\)", false},
        {"so A", R"(\Map="so 'A'"="so A"\)", false},
        {"look ～ up", R"(\Map="look '...' up"="look ... up"\)", false},
        {"colonel", R"(\Map="kernel"="colonel"\)", true},
        {"e.g.", "", true},  // found with an empty spoken form: silent
        {"A", "", false},
        {"", "", false},
        {"a book", R"(\Map="a book"="a book"\)", false},  // only the capital A is a placeholder
    };
    for (const auto& c : cases) {
        character.clear();
        speechState.pronFound = !c.pronFound;
        speakWord(QString::fromUtf8(c.word));
        const QStringList expected = *c.expected ? QStringList{QString::fromUtf8(c.expected)} : QStringList{};
        EXPECT_EQ(character.spoken(), expected) << c.word;
        EXPECT_EQ(speechState.pronFound, c.pronFound) << c.word;
    }
}

TEST_F(SpeechTexts, SentenceAnswers)
{
    const struct {
        const char* answer;
        int from, to;
        const char* paneText;
        const char* spoken;  // "" nothing
    } cases[] = {
        {"It is 5 in.", 0, 0, "正解：It is 5 in.", R"(\Map="It is 5 in"="It is 5 in."\)"},
        {"I have read the book he had read.", 0, 0, "正解：I have read the book he had read.",
         R"(\Map="I have red the book he had red."="I have read the book he had read."\)"},
        {"I know.", 3, 6, "正解：I (know).", "I know."},
        {"  受動態= He is loved. ", 0, 0, "正解：  受動態= He is loved. ", " He is loved."},
        {"   ", 0, 0, "正解：   ", ""},
    };
    for (const auto& c : cases) {
        character.clear();
        pane.clear();
        sentenceItem(2, QString::fromUtf8(c.answer), c.from, c.to);
        speakAnswer(QStringLiteral("3"), 5, 2);
        EXPECT_EQ(pane, QStringList{QString::fromUtf8(c.paneText)}) << c.answer;
        const QStringList expected = *c.spoken ? QStringList{QString::fromUtf8(c.spoken)} : QStringList{};
        EXPECT_EQ(character.spoken(), expected) << c.answer;

        character.clear();
        pane.clear();
        speakAnswer(QStringLiteral("4"), 5, 2);
        EXPECT_TRUE(pane.isEmpty());
        EXPECT_EQ(character.spoken(), expected) << c.answer;
    }
}

TEST_F(SpeechTexts, MakeSpeechTextReplacesTheFirstOccurrenceOfEachPhrase)
{
    EXPECT_EQ(makeSpeechText(QStringLiteral("No phrase here."), QStringLiteral("shown")),
              M("No phrase here.", "shown"));
    EXPECT_EQ(makeSpeechText(QStringLiteral("have read, have read"), QStringLiteral("x")),
              M("have red, have read", "x"));
    sharedTables.phraseWritten[2].clear();  // the table ends at the first empty written form
    EXPECT_EQ(makeSpeechText(QStringLiteral("had read"), QString()), M("had read", ""));
}

TEST_F(SpeechTexts, TimeUpAlert)
{
    const struct {
        bool pending;
        int setting;
        int beeps;
        QStringList spoken;
    } cases[] = {
        {false, 0, 0, {}},
        {false, 1, 0, {}},
        {false, 2, 0, {}},
        {true, 0, 0, {}},
        {true, 1, 1, {}},
        {true, 2, 0, {M("Time is up.", "")}},
        {true, 7, 1, {}},  // an unknown stored code beeps
    };
    for (const auto& c : cases) {
        character.clear();
        beeps = 0;
        autoPlaySettings.timeUpSetting = c.setting;
        bool flag = c.pending;
        timeUpAlert(flag);
        EXPECT_EQ(flag, c.pending);
        EXPECT_EQ(beeps, c.beeps) << c.pending << c.setting;
        EXPECT_EQ(character.spoken(), c.spoken) << c.pending << c.setting;
    }
}

TEST_F(SpeechTexts, MissingCharacterOrBadIndexIsPassedOver)
{
    speechState.agentCharacter = nullptr;
    wordItem(QStringLiteral("cat"));
    speakAnswer(QStringLiteral("3"), 5, 1);
    EXPECT_EQ(pane, QStringList{QStringLiteral("正解：cat")});
    EXPECT_EQ(platform::Err::Number(), 0);

    speakWord(QStringLiteral("cat"));  // left to the caller
    EXPECT_EQ(platform::Err::Number(), platform::errors::ObjectNotSet);
    platform::Err::Clear();

    speechState.agentCharacter = &character;
    pane.clear();
    for (int item : {-1, 25001}) {
        speakAnswer(QStringLiteral("3"), item, 1);
        EXPECT_TRUE(pane.isEmpty());
    }
    sentenceItem(1, QStringLiteral("Go."));
    speakAnswer(QStringLiteral("3"), 5, 21);
    EXPECT_TRUE(pane.isEmpty());
    EXPECT_TRUE(character.spoken().isEmpty());
}

TEST_F(SpeechTexts, RefusedSpeakDoesNotStopTheRest)
{
    character.speakResult = 429;
    wordItem(QStringLiteral("cat"));
    speakAnswer(QStringLiteral("3"), 5, 1);
    EXPECT_EQ(character.spoken().size(), 3);
    EXPECT_EQ(platform::Err::Number(), 0);
}

TEST(SpeechTextsWithSharedTables, ShippedPhrasePairsReachTheSpokenForm)
{
    fillSharedTables();
    const QString tag = makeSpeechText(QStringLiteral("Ann read it."), QStringLiteral("Ann read it."));
    EXPECT_EQ(tag, mapTag(QStringLiteral("Ann red it."), QStringLiteral("Ann read it.")));
}
