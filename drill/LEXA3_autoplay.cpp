// The automatic Japanese-to-English play: F8 makes the drill demonstrate its items. One timer, apTimer2,
// drives it step by step: the Japanese of an item is shown, its English typed into the answer box at the
// set key speed, spoken (a word also spelt), then all answers shown and spoken before the next item. It
// judges nothing and stores nothing; when it stops, the item where it began is current again.
#include "drill/LEXA3.h"

#include "drill/QuestionTexts.h"
#include "drill_aids/AutoPlayValues.h"
#include "drill_aids/LEXAAutoSet.h"
#include "drill_aids/SpeechSegments.h"
#include "platform/Clock.h"
#include "platform/forms/Forms.h"
#include "platform/speech/AgentCharacter.h"
#include "platform/speech/SpeechTags.h"
#include "study/items/AnswerBox.h"
#include "study/items/CommentDisplay.h"
#include "study/state/AutoPlaySettings.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/PracticeConditions.h"
#include "study/state/SessionClock.h"
#include "study/state/SpeechState.h"

#include <algorithm>

using namespace platform;

namespace {

bool isItemIndex(int index) { return index >= 0 && index <= DrillItems::maxItems; }
bool isPart(int part) { return part >= 1 && part <= CurrentItem::maxParts; }

bool isSentenceItem(int item) { return isItemIndex(item) && drillItems.文単熟[size_t(item)] == u"B"; }

QString partText(const CurrentItem::PartTexts& list, int part) { return isPart(part) ? list[size_t(part)] : QString(); }

// The settings as the play uses them: a damaged settings row may hold anything, and a key speed of 0
// would stop the timer with the buttons left in their automatic-play set.
int keySpeed() { return clampedAutoPlayKeySpeed(autoPlaySettings.autoPlayKeySpeed); }
int enterWait() { return clampedAutoPlayEnterTime(autoPlaySettings.autoPlayEnterTime) / 2; }
int itemsPerPlay() { return clampedAutoPlayCount(autoPlaySettings.autoPlayCount); }

// The menus the play closes while it runs.
void enableMenus(LEXA3& f, bool on)
{
    for (Menu* m : {f.menu1, f.menu2, f.menu3, f.Menu4, f.menu41, f.menu42, f.menu43, f.menu44, f.menuTimeUp,
                    f.menuTimeUp1, f.menuTimeUp2, f.menuTimeUp3, f.MenuAutoPlay})
        m->setEnabled(on);
}

}  // namespace

void LEXA3::MenuAutoPlay_Click()
{
    sessionClock.lastActivityTime = Clock::Now();
    LEXAAutoSet* dialog = Forms::get<LEXAAutoSet>();
    // Over the middle of the drill screen, which owns it.
    dialog->Move(Left() + (Width() - dialog->Width()) / 2, Top() + (Height() - dialog->Height()) / 2,
                 dialog->Width(), dialog->Height());
    dialog->Show(vbModal);
    // A stay of a minute or more in the dialog counts as break time.
    updateTimePanels();
    sessionClock.lastActivityTime = Clock::Now();
}

void LEXA3::menusOff() { enableMenus(*this, false); }

void LEXA3::menusOn() { enableMenus(*this, true); }

void LEXA3::startAutoPlay()
{
    DrillItems& d = drillItems;
    autoPlaySettings.autoPlayOn = true;
    menusOff();
    buttonsAutoPlayOn();
    // The learner can still end the drill.
    Command1(5)->setEnabled(true);

    ap確認中 = false;
    apQuestionCount = 1;
    apItem = d.curItem;
    apCharCount = 0;
    goToQuestion(apItem);
    d.POS1 = 1;
    apPart = 1;
    if (isSentenceItem(apItem)) {
        dispComment(*RichTextBox4, currentItem.questionText, QStringLiteral("top"));
        if (findNextSubQuestion()) {
            apShowQuestion(apPart);
        } else {
            // No part passes the memory filter: all answers are shown, and the parts are typed all the same.
            nextRecordFound = false;
            showAnswers();
            RichTextBox4->setText({});
        }
    } else {
        apShowQuestion(apPart);
    }
    apTimer2->setInterval(keySpeed());
    apTimer2->setEnabled(true);
}

void LEXA3::stopAutoPlay()
{
    DrillItems& d = drillItems;
    apStopPending = false;
    ap確認中 = false;
    d.POS1 = 1;
    autoPlaySettings.autoPlayOn = false;
    apTimer2->setEnabled(false);
    // Back to the item where the play began, read again from its record.
    goToQuestion(d.curItem);
    if (!alive())
        return;
    menusOn();
    buttonsAutoPlayOff();
    // The answer box gains the focus anew and the drill's own step takes over: it asks the item afresh.
    // What the play showed goes, and a one-shot flag left from before or during the play (a click in a
    // pane picks a word for the look-up) must not keep the played item on the screen.
    RichTextBox2->setText({});
    Text2GotFocusExit = false;
    askAfresh();
}

void LEXA3::apTimer2_Timer()
{
    if (!alive())
        return;
    if (apStopPending) {
        stopAutoPlay();
        return;
    }
    CurrentItem& ci = currentItem;
    const bool sentence = isSentenceItem(apItem);

    // The answers of the last item have been on display long enough: the next item.
    if (ap確認中) {
        apQuestionCount = apQuestionCount + 1;
        apItem = apItem + 1;
        goToQuestion(apItem);
        apPart = 1;
        apShowQuestion(apPart);
        apCharCount = 0;
        apAnswer = isSentenceItem(apItem) ? partText(ci.正, 1) : ci.curAnswer;
        ap確認中 = false;
        apTimer2->setInterval(50 * keySpeed());
        apTimer2->setEnabled(true);
        return;
    }

    apTimer2->setInterval(keySpeed());
    apTimer2->setEnabled(false);

    if (apCharCount <= apAnswer.size()) {
        // Typing one character.
        ap確認中 = false;
        if (apCharCount < 1) {
            apAnswer = sentence ? partText(ci.正, apPart) : ci.curAnswer;
            apCharCount = 1;
        }
        RichTextBox2->setText({});
        Text2->SetFocus();
        if (apCharCount == 1 && apStartPause) {
            apStartPause = false;
            apTimer2->setInterval(autoPlayStartPause(keySpeed()));
            apTimer2->setEnabled(true);
            return;
        }
        apTimer2->setInterval(keySpeed());
        Text2->setText(apAnswer.left(apCharCount));
        Text2->setSelStart(int(Text2->Text().size()));
        // Other events run meanwhile (the timer is off): F8 may stop the play, F6 end the drill. The tick
        // goes on only while the play still runs.
        if (!Forms::DoEvents(this) || !autoPlaySettings.autoPlayOn)
            return;
        if (apCharCount == apAnswer.size()) {
            if (sentence) {
                ::answerSegment(apAnswer, apPart);
                ::SPEECH(1);
            } else {
                ::speechAns(ci.curAnswer);
                ::SPEECH(1);
                if (!ci.curAnswer.contains(u' ')) {
                    QString shown;
                    const QString spoken = spelledWord(ci.curAnswer, shown);
                    if (!spoken.isEmpty() && speechState.agentCharacter)
                        speechState.agentCharacter->Speak(mapTag(spoken, shown));
                }
            }
            apTimer2->setInterval(enterWait());
        }
        apCharCount = apCharCount + 1;
        apTimer2->setEnabled(true);
        return;
    }

    // The answer is complete and has had its wait: the next part or meaning, or the item is done.
    apStartPause = true;
    apTimer2->setInterval(enterWait());
    if (sentence) {
        Text2->setText({});
        apCharCount = 0;
        apPart = apPart + 1;
        const QString next = partText(ci.正, apPart);
        if (!next.isEmpty()) {
            // The hint the learner would see stays until the part is typed from its first character.
            Text2->setText(next.left(std::max(0, ci.hintLen[size_t(apPart)])));
            Text2->setSelStart(int(Text2->Text().size()));
            apCharCount = 1;
            apAnswer = next;
            apTimer2->setEnabled(true);
            return;
        }
    } else {
        apPart = apPart + 1;
        if (!partText(ci.jpMeaning, apPart).isEmpty()) {
            // The same English is typed again under the next meaning.
            apShowQuestion(apPart);
            apCharCount = 1;
            apTimer2->setEnabled(true);
            return;
        }
    }
    if (apQuestionCount >= itemsPerPlay())
        apStopPending = true;
    if (sentence)
        apShowSentenceAnswers();
    else
        apShowWordAnswers();
}

void LEXA3::apShowQuestion(int& part)
{
    const DrillItems& d = drillItems;
    DrillState& st = drillState;
    CurrentItem& ci = currentItem;
    // The caption names where the played item comes from.
    if (isItemIndex(apItem)) {
        if (const auto caption =
                questionSourceCaption(d.文単熟[size_t(apItem)], d.itemEnglish[size_t(apItem)], practiceConditions.中高専))
            Label1->setCaption(*caption);
    }
    tryCount = 0;
    // The learner watches: the play is no break.
    sessionClock.lastActivityTime = Clock::Now();

    if (isSentenceItem(apItem)) {
        dispComment(*RichTextBox4, ci.questionText, QStringLiteral("top"));
        RichTextBox2->setText({});
        StatusBar1->Panels(7).setText(QStringLiteral("練習回数 = ")
                                      + QString::number(d.itemPracticeCount[size_t(apItem)]));
        AnswerBoxOf<TextBox> box(*Text2);
        prepareAnswerBox(box, ci.questionText, part);
        Text2->SetFocus();
    } else {
        st.itemShowCount = st.itemShowCount + 1;
        clearFormatting(*RichTextBox4);
        RichTextBox4->setText(partText(ci.jpMeaning, part));
        StatusBar1->Panels(7).setText(QStringLiteral("練習回数 = ")
                                      + QString::number(isPart(part) ? ci.小問回数[size_t(part)] : 0));
        Text2->setText({});
    }

    RichTextBox6->hide();
    const QString state = partText(ci.記, part);
    if (state == u"1" || state == u"2") {
        QString rules = knownRuleText(state, part);
        rules.insert(rules.indexOf(u'{') + 1, u' ');
        dispComment(*RichTextBox6, rules, QString());
        RichTextBox6->show();
        RichTextBox2->setText({});
        (state == u"1" ? うろテスト中 : 完全テスト中) = true;
        wrongCount = 0;
    } else {
        うろテスト中 = false;
        完全テスト中 = false;
        RichTextBox6->setText({});
    }
}

void LEXA3::apShowSentenceAnswers()
{
    CurrentItem& ci = currentItem;
    ap確認中 = true;
    Picture1->Cls();
    stayOnQuestion = false;
    disableStepButtons();
    QString displayLines, plainLines;
    answerPartCount = sentenceAnswerLines(ci, displayLines, plainLines);
    composeSentenceAnswerAndSpeak(displayLines, plainLines, 1);
    dispComment(*RichTextBox2, sentenceAnswerText, QStringLiteral("down"));
    apTimer2->setInterval(autoPlayDisplayWait(RichTextBox2->Text().size()));
    apTimer2->setEnabled(true);
}

void LEXA3::apShowWordAnswers()
{
    CurrentItem& ci = currentItem;
    ap確認中 = true;
    composeWordAnswer();
    stayOnQuestion = false;
    disableStepButtons();
    dispComment(*RichTextBox2, displayText, QStringLiteral("down"));
    ::speechAns(ci.curAnswer);
    if (!speechState.pronFound)
        ::speechComment(ci.curComment);
    ::SPEECH(autoPlaySettings.autoPlayOn ? 1 : 2);
    apTimer2->setInterval(autoPlayDisplayWait(RichTextBox2->Text().size()));
    apTimer2->setEnabled(true);
}
