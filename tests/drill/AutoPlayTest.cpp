// The automatic Japanese-to-English play on the real drill screen, driven tick by tick (the test calls the
// timer's handler itself, so nothing waits): what is typed, spoken and shown, the waits between steps,
// the keys that cut it short or stop it, and that the drill is back where it was afterwards.
#include "DrillRun.h"

#include "drill_aids/AutoPlayValues.h"
#include "drill_aids/LEXAAutoSet.h"
#include "platform/speech/SpeechTags.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/SessionClock.h"
#include "support/QtPrinting.h"

#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

using namespace platform;

namespace {

WordRow word(const QString& headword, const std::vector<Meaning>& meanings)
{
    return {headword, "01", "0", "00", wordRecord("", {}, meanings)};
}

class AutoPlay : public DrillRun {
protected:
    void settings(int count, int keySpeed = 50, int enterTime = 2000)
    {
        autoPlaySettings.autoPlayCount = count;
        autoPlaySettings.autoPlayKeySpeed = keySpeed;
        autoPlaySettings.autoPlayEnterTime = enterTime;
    }
    // F8 typed into the answer box, as the learner starts and stops the play.
    void f8() { key(Qt::Key_F8); }
    // One step of the play, as the timer runs it; the interval it leaves for the next.
    int tick()
    {
        EXPECT_TRUE(f->apTimer2->Enabled());
        f->apTimer2_Timer();
        return f->apTimer2->Interval();
    }
    // Steps until `done` holds; false when the play stopped or ran too long first.
    bool tickUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 5000; ++i) {
            if (done())
                return true;
            if (!autoPlaySettings.autoPlayOn)
                return false;
            tick();
        }
        return false;
    }
    bool playing() const { return autoPlaySettings.autoPlayOn && f->apTimer2->Enabled(); }
    void expectDrillBack(const QString& firstQuestion)
    {
        EXPECT_FALSE(autoPlaySettings.autoPlayOn);
        EXPECT_FALSE(f->apTimer2->Enabled());
        EXPECT_EQ(item(), 1);
        EXPECT_EQ(question(), firstQuestion);
        EXPECT_EQ(activeControl(), "Text2");
        EXPECT_EQ(f->Command1(7)->Caption(), QStringLiteral("オート 日→英 F8"));
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10})
            EXPECT_TRUE(f->Command1(i)->isEnabled()) << i;
        EXPECT_TRUE(f->MenuAutoPlay->Enabled());
        EXPECT_TRUE(f->menuTimeUp3->Enabled());
    }
    QStringList spoken() const { return character()->spoken(); }
    const std::vector<WordRow> threeWords = {word("apple", {{"りんご"}}), word("bird", {{"鳥"}}), word("cat", {{"猫"}})};
};

TEST_F(AutoPlay, FiveItemsOnASetOfThreeWrapAndTheDrillGoesOnWhereItWasWithNothingChanged)
{
    runWords(threeWords);
    settings(5);
    const auto records = drillItems.itemRecord;
    const auto states = drillItems.itemState;
    const auto counts = drillItems.itemPracticeCount;
    const auto asked = drillItems.itemAsked;

    f8();
    EXPECT_TRUE(playing());
    EXPECT_EQ(f->Command1(7)->Caption(), QStringLiteral("ｵｰﾄﾌﾟﾚｲ中止"));
    EXPECT_TRUE(f->Command1(5)->isEnabled());
    for (int i : {0, 1, 2, 3, 6, 8, 9, 10})
        EXPECT_FALSE(f->Command1(i)->isEnabled()) << i;
    for (Menu* m : {f->menu1, f->menu2, f->menu3, f->Menu4, f->menu41, f->menu44, f->menuTimeUp, f->menuTimeUp1,
                    f->MenuAutoPlay})
        EXPECT_FALSE(m->Enabled()) << m->Caption().toStdString();
    EXPECT_TRUE(f->menu_DispKaisuu->Enabled());

    QList<int> played;
    QStringList shown;
    while (tickUntil([&] { return f->ap確認中; })) {
        played << f->apItem;
        shown << answers();
        tick();
    }
    EXPECT_EQ(played, QList<int>({1, 2, 3, 1, 2}));
    EXPECT_EQ(shown.first(), "apple\r\nりんご");
    EXPECT_EQ(shown.last(), "bird\r\n鳥");
    expectDrillBack("りんご");
    EXPECT_EQ(drillItems.itemRecord, records);
    EXPECT_EQ(drillItems.itemState, states);
    EXPECT_EQ(drillItems.itemPracticeCount, counts);
    EXPECT_EQ(drillItems.itemAsked, asked);

    // The learner answers the item where the play began.
    answer("apple");
    EXPECT_TRUE(f->allAnswersShown);
    EXPECT_EQ(answers(), "apple\r\nりんご");
}

TEST_F(AutoPlay, AWordIsTypedSpokenAndSpeltUnderEachMeaningThenAllItsAnswersShownAndSpokenOnce)
{
    runWords({word("apple", {{"りんご"}, {"林檎"}, {"アップル"}}), word("bird", {{"鳥"}})});
    settings(5);
    f8();
    QStringList typedUnder;
    QStringList boxes;
    while (!f->ap確認中 && playing()) {
        tick();
        if (!boxes.isEmpty() && box() == boxes.last())
            continue;
        boxes << box();
        if (box() == "apple")
            typedUnder << question();
    }
    EXPECT_EQ(typedUnder, QStringList({"りんご", "林檎", "アップル"}));
    // Typed from the first character each time.
    EXPECT_EQ(boxes.mid(0, 6), QStringList({"", "a", "ap", "app", "appl", "apple"}));
    const QString spelling = mapTag("'a' p p l e ", "a p p l e ");
    EXPECT_EQ(spoken().count(spelling), 3);
    // Three times the answer and its spelling, then the answer display once.
    EXPECT_EQ(spoken().size(), 7);
    EXPECT_EQ(answers(), "apple\r\nりんご  林檎  アップル");
}

TEST_F(AutoPlay, AWordWithoutABlankIsSpeltAndOneWithABlankIsNot)
{
    runWords({word("banana", {{"バナナ"}}), word("look after", {{"世話をする"}})});
    settings(5);
    f8();
    const struct {
        const char* word;
        QString spelling;
    } cases[] = {
        {"banana", mapTag("b 'a' n 'a' n 'a' ", "b a n a n a ")},
        {"look after", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_TRUE(tickUntil([&] { return box() == c.word; }));
        const QStringList said = spoken();
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(parseSpeechText(said.first()).spokenText().contains(c.word)) << said.first().toStdString();
        if (c.spelling.isEmpty())
            EXPECT_EQ(said.size(), 1);
        else
            EXPECT_EQ(said.value(1), c.spelling);
        ASSERT_TRUE(tickUntil([&] { return f->ap確認中; }));
        tick();
        character()->clear();
    }
}

TEST_F(AutoPlay, ASentenceOfTwoPartsShowsTheSecondPartsHintUntilItIsTypedFromItsStart)
{
    runSentences({{"500001", "0", "00",
                   sentenceRecord("彼は走る。彼女は歩く。", {{"He runs."}, {"She walks.", 3}}, "走る＝run")},
                  {"500002", "0", "00", sentenceRecord("猫だ。", {{"A cat."}})}});
    settings(5);
    f8();
    EXPECT_EQ(question(), "彼は走る。彼女は歩く。");
    ASSERT_TRUE(tickUntil([&] { return box() == "He runs."; }));
    EXPECT_EQ(f->apTimer2->Interval(), 1000);
    tick();  // the answer is complete: the second part's hint
    EXPECT_EQ(box(), "She");
    EXPECT_EQ(f->apPart, 2);
    tick();  // the start pause
    EXPECT_EQ(box(), "She");
    tick();
    EXPECT_EQ(box(), "S");
    ASSERT_TRUE(tickUntil([&] { return f->ap確認中; }));
    EXPECT_EQ(answers(), "彼は走る。彼女は歩く。\r\nHe runs.\r\nShe walks.\r\n走る＝run");
    EXPECT_EQ(f->apTimer2->Interval(), 100 * int(answers().size()));
}

TEST_F(AutoPlay, TheWaitsFollowTheKeySpeedAndTheEnterTime)
{
    const struct {
        const char* name;
        int keySpeed, enterTime;
        QList<int> waits;  // from the start to the answer display (-1), then the next item and its start pause
    } cases[] = {
        {"standard", 50, 2000, {50, 2500, 50, 1000, -1, 2500, 2500}},
        {"a second a key", 1000, 3000, {1000, 5000, 1000, 1500, -1, 50000, 5000}},
        {"a damaged row holding 0", 0, 0, {10, 500, 10, 500, -1, 500, 500}},
    };
    runWords({word("ab", {{"意味"}}), word("cd", {{"意味"}})});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings(10, c.keySpeed, c.enterTime);
        f8();
        QList<int> waits{f->apTimer2->Interval()};
        for (int i = 1; i < c.waits.size(); ++i) {
            const int w = tick();
            waits << (f->ap確認中 ? -1 : w);
            if (f->ap確認中) {
                EXPECT_EQ(w, 100 * int(answers().size()));
            }
        }
        EXPECT_EQ(waits, c.waits);
        f8();
        EXPECT_FALSE(autoPlaySettings.autoPlayOn);
    }
}

TEST_F(AutoPlay, AnEmptyAnswerIsNeitherTypedNorSpoken)
{
    runSentences({{"500001", "0", "00", sentenceRecord("猫だ。", {{"A cat."}})},
                  {"500002", "0", "00", sentenceRecord("空だ。", {{""}})}});
    settings(5);
    f8();
    ASSERT_TRUE(tickUntil([&] { return f->ap確認中; }));
    tick();  // the next item
    EXPECT_EQ(f->apItem, 2);
    character()->clear();
    tick();  // the start pause
    EXPECT_FALSE(f->ap確認中);
    tick();  // nothing to type: straight to the answers
    EXPECT_TRUE(f->ap確認中);
    EXPECT_EQ(box(), "");
    for (const QString& s : spoken())
        EXPECT_FALSE(parseSpeechText(s).spokenText().trimmed().isEmpty()) << s.toStdString();
}

TEST_F(AutoPlay, EnterInTheAnswerPaneCutsTheDisplayShortAndOtherKeysThereDoNothing)
{
    runWords(threeWords);
    settings(5);
    f8();
    ASSERT_TRUE(tickUntil([&] { return f->ap確認中; }));
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F4, Qt::Key_F11, Qt::Key_Down})
        QTest::keyClick(f->RichTextBox2, k);
    QTest::keyClicks(f->RichTextBox2, "xyz");
    EXPECT_TRUE(f->ap確認中);
    EXPECT_EQ(answers(), "apple\r\nりんご");
    moveOn();
    EXPECT_FALSE(f->ap確認中);
    EXPECT_EQ(f->apItem, 2);
    EXPECT_EQ(question(), "鳥");
    EXPECT_EQ(answers(), "");
    EXPECT_EQ(f->apTimer2->Interval(), 2500);
    EXPECT_TRUE(playing());
}

class AutoPlayStop;

// What the learner did on the first item before F8.
enum class Before { Nothing, AnsweredTheFirstMeaning, AnsweredASynonym };

// Where the play stands when F8 stops it, and where the learner stood when F8 started it.
struct StopCase {
    const char* name;
    Before before;
    std::function<void(AutoPlayStop&)> reach;
    std::function<void(AutoPlayStop&)> press;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class AutoPlayStop : public AutoPlay, public ::testing::WithParamInterface<StopCase> {
public:
    using AutoPlay::box;
    using AutoPlay::f;
    using AutoPlay::f8;
    using AutoPlay::question;
    using AutoPlay::tick;
    using AutoPlay::tickUntil;
};

using Step = std::function<void(AutoPlayStop&)>;

// Ticks until the answer box holds `typed` (of the part or meaning `part` of the item `item`).
Step typedSoFar(const char* typed, int item = 1, int part = 1)
{
    return [=](AutoPlayStop& s) {
        s.tickUntil([&] { return s.f->apItem == item && s.f->apPart == part && s.box() == typed; });
    };
}

// Ticks through the answers of the first item to the next one, typed as far as `typed` under `meaning`.
Step nextItemTyped(const char* typed, int part, const char* meaning)
{
    return [=](AutoPlayStop& s) {
        s.tickUntil([&] { return s.f->ap確認中; });
        s.tick();
        typedSoFar(typed, 2, part)(s);
        EXPECT_EQ(s.question(), meaning);
    };
}

const Step f8 = [](AutoPlayStop& s) { s.f8(); };

const StopCase stopCases[] = {
    {"TheStartPause", Before::Nothing, [](AutoPlayStop& s) { s.tick(); }, f8},
    {"Typing", Before::Nothing, typedSoFar("app"), f8},
    {"TheButtonWhileTyping", Before::Nothing, typedSoFar("app"),
     [](AutoPlayStop& s) { s.f->Command1(7)->setValue(true); }},
    {"ATickWaitingForItsEvents", Before::Nothing, typedSoFar("ap"),
     [](AutoPlayStop& s) {
         QTimer::singleShot(0, s.f, [&s] { s.f8(); });
         s.f->apTimer2_Timer();
     }},
    {"AfterAClickOnTheQuestionPane", Before::Nothing,
     [](AutoPlayStop& s) {
         typedSoFar("ap")(s);
         // A click in a pane picks the word there for the look-up, as at any time.
         QTest::mouseClick(s.f->RichTextBox4->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
     },
     f8},
    {"TheAnswerSpokenAndSpelt", Before::Nothing, typedSoFar("apple"), f8},
    {"ASecondMeaning", Before::Nothing, typedSoFar("ap", 1, 2), f8},
    {"TheAnswersOnDisplay", Before::Nothing, [](AutoPlayStop& s) { s.tickUntil([&] { return s.f->ap確認中; }); },
     [](AutoPlayStop& s) { QTest::keyClick(s.f->RichTextBox2, Qt::Key_F8); }},
    {"TheNextItemSpeltAfterAMeaningWasAnswered", Before::AnsweredTheFirstMeaning, nextItemTyped("bird", 1, "鳥"), f8},
    {"TheNextItemsSecondMeaningAfterASynonymWasAnswered", Before::AnsweredASynonym, nextItemTyped("b", 2, "小鳥"), f8},
};

TEST_P(AutoPlayStop, BringsBackTheItemWhereThePlayBeganWholeAndSilencesThePlay)
{
    const StopCase& c = GetParam();
    runWords({{"apple", "01", "0", "00", wordRecord("", {"pomme"}, {{"りんご"}, {"林檎"}})},
              word("bird", {{"鳥"}, {"小鳥"}}), word("cat", {{"猫"}})});
    settings(5);
    if (c.before == Before::AnsweredTheFirstMeaning) {
        practiceConditions.condMemoryMode = "0";  // only 全然: the answered meaning is not asked again
        answer("apple");
        ASSERT_EQ(question(), "林檎");
    } else if (c.before == Before::AnsweredASynonym) {
        answer("pomme");  // accepted, and asked again
        ASSERT_EQ(question(), "りんご");
    }
    const QString asked = question();
    const QString caption = f->Label1->Caption();
    const QString position = f->StatusBar1->Panels(2).Text();
    const QString count = f->StatusBar1->Panels(7).Text();
    f8();
    c.reach(*this);
    ASSERT_TRUE(autoPlaySettings.autoPlayOn);
    c.press(*this);

    expectDrillBack(asked);
    EXPECT_EQ(f->Label1->Caption(), caption);
    EXPECT_EQ(f->StatusBar1->Panels(2).Text(), position);
    EXPECT_EQ(f->StatusBar1->Panels(7).Text(), count);
    EXPECT_EQ(box(), "");
    EXPECT_EQ(answers(), "");
    EXPECT_FALSE(f->RichTextBox6->isVisible());
    // The play's speech and balloon end with it: nothing it asked for is still to be said.
    EXPECT_TRUE(character()->queue().isEmpty()) << character()->queue().join(u' ').toStdString();

    // The learner answers the item that is shown, and it is judged as that item.
    answer("apple");
    EXPECT_TRUE(message().startsWith(QStringLiteral("○　正解です。"))) << message().toStdString();
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, AutoPlayStop, ::testing::ValuesIn(stopCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST_F(AutoPlay, TheStopAfterItsCountOfItemsIsAsWhole)
{
    runWords(threeWords);
    settings(5);
    f8();
    while (tickUntil([&] { return f->ap確認中; }))
        tick();
    expectDrillBack("りんご");
    EXPECT_EQ(box(), "");
    EXPECT_EQ(answers(), "");
    EXPECT_EQ(f->StatusBar1->Panels(2).Text(), "位置=1／3");
    // The last item's answers are spoken in full: the stop at the count does not cut them off.
    EXPECT_FALSE(character()->queue().isEmpty());
}

TEST_F(AutoPlay, AKeyHandledWhileATypingStepYieldsStopsItForGood)
{
    // F8 stops the play: the step that was typing does not start the timer again.
    runWords(threeWords);
    settings(5);
    f8();
    ASSERT_TRUE(tickUntil([&] { return box() == "ap"; }));
    QTimer::singleShot(0, f, [this] { f8(); });
    tick();
    expectDrillBack("りんご");
    EXPECT_EQ(f->apCharCount, 3);

    // The drill ended meanwhile (F6): the step touches nothing of the screen that went away.
    f8();
    ASSERT_TRUE(tickUntil([&] { return box() == "ap"; }));
    QTimer::singleShot(0, f, [this] { Forms::Unload(f); });
    f->apTimer2_Timer();
    EXPECT_FALSE(Forms::isLoaded<LEXA3>());
    settle();
}

TEST_F(AutoPlay, TheSettingsMenuOpensTheDialogAndTheNextPlayUsesItsValues)
{
    runWords(threeWords);
    settings(10);
    modals->queue<LEXAAutoSet>([](LEXAAutoSet* d) {
        d->UpDown1->pressDown();
        d->UpDown1->pressDown();
        d->UpDown1->pressDown();
        d->UpDown1->pressDown();
        d->UpDown1->pressDown();
        d->Command1->setValue(true);
    });
    f->MenuAutoPlay->action()->trigger();
    EXPECT_EQ(modals->pending(), 0u);
    EXPECT_EQ(autoPlaySettings.autoPlayCount, 5);
    EXPECT_EQ(sessionClock.lastActivityTime, Clock::Now());

    f8();
    QList<int> played;
    while (tickUntil([&] { return f->ap確認中; })) {
        played << f->apItem;
        tick();
    }
    EXPECT_EQ(played, QList<int>({1, 2, 3, 1, 2}));
}

TEST(AutoPlayValues, WaitsAndSpelling)
{
    EXPECT_EQ(autoPlayStartPause(50), 2500);
    EXPECT_EQ(autoPlayStartPause(101), 5000);
    EXPECT_EQ(autoPlayDisplayWait(700), 70000);
    EXPECT_EQ(autoPlayDisplayWait(qsizetype(1) << 40), INT_MAX);
    QString shown;
    EXPECT_EQ(spelledWord("Ada", shown), "A d 'a' ");
    EXPECT_EQ(shown, "A d a ");
}

}  // namespace
