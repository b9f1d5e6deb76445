// What the character reads out after an item: the segments built from the current item, spoken through
// the recording character.
#include "drill_aids/SpeechSegments.h"

#include "platform/speech/RecordingCharacter.h"
#include "platform/speech/SpeechTags.h"
#include "study/SharedState.h"
#include "support/SpeechTables.h"

#include <gtest/gtest.h>

using platform::mapTag;

namespace {

// Expected form of a segment whose spoken text differs from its shown text, built through mapTag;
// the one-argument form uses the same text for both.
QString M(const QString& spoken, const QString& shown) { return mapTag(spoken, shown); }
QString M(const QString& both) { return mapTag(both, both); }
// Form in which the recording character receives a segment that SPEECH tags: the context tag ahead
// of it.
QString withContext(const QString& segment) { return QStringLiteral("\\Ctx=\"E-mail\"\\") + segment; }

// One answer line of a sentence item; hint is the length of the prefix up to and including "=",
// e.g. 3 for "He=goes" and 4 for "受動態=...".
struct Part {
    QString answer;
    int hint = 0;
};

class SpeechSegments : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSharedState();
        // Written form "Mr" with the one-letter spoken form "M", used by the word case whose
        // spoken form is too short to speak.
        sharedTables.pronunciationTable[9] = {QString(), QStringLiteral("Mr"), QStringLiteral("M")};
        // SPEECH speaks through this pointer; a later test clears it to check that nothing is
        // spoken without a character.
        speechState.agentCharacter = &character;
    }
    void TearDown() override { resetSharedState(); }
    // A sentence item's parts into the current item; the answer lines as the drill passes them.
    static QString sentenceParts(const QList<Part>& parts)
    {
        // Starts from an empty item; parts go into slots from 1, and every answer line ends with
        // CRLF, the last one too.
        currentItem = CurrentItem{};
        QString lines;
        for (int i = 0; i < parts.size(); ++i) {
            currentItem.正[size_t(i + 1)] = parts[i].answer;
            currentItem.hintLen[size_t(i + 1)] = parts[i].hint;
            lines += parts[i].answer + QStringLiteral("\r\n");
        }
        return lines;
    }
    static QStringList segmentsFrom(int from = 1)
    {
        QStringList out;
        // Slots from "from" through speechCount inclusive; the list is empty when speechCount is
        // below "from".
        for (int i = from; i <= speechState.speechCount; ++i)
            out << speechState.arraySPEECH[size_t(i)];
        return out;
    }

    ScopedSpeechTables tables;
    platform::RecordingCharacter character;
};

}  // namespace

TEST_F(SpeechSegments, SentenceItems)
{
    QStringList many;
    // 47 plain lines plus two gap lines make 49 ％-joined pieces; the 48th gives the segment and
    // the 49th is the one dropped.
    for (int i = 0; i < 47; ++i)
        many << QStringLiteral("Line.");
    many << QStringLiteral("He (go) there.") << QStringLiteral("She (go) there.");

    const struct Case {
        const char* name;
        QString question;
        QList<Part> parts;
        QString questionAfter;  // the caller's text after the call
        QStringList segments;   // slots 1..speechCount
    } cases[] = {
        {"numbered answers", "He (go) to school.", {{"(1) (a) goes"}}, "He (go) to school.", {}},
        {"Japanese answers", "彼は学校へ行く。", {{"行く"}}, "彼は学校へ行く。", {}},
        {"a correction question speaks its answer only", "次の英文に誤りがあれば訂正しなさい。％％He [go] to school.",
         {{"goes"}}, "次の英文に誤りがあれば訂正しなさい。％％He [go] to school.", {M("goes")}},
        {"markup and a Japanese line: no gap, the empty question and then the answer",
         "I [am] a {boy}.％私は少年です。", {{"am"}}, "I am a boy.％私は少年です。", {M(""), M("am")}},
        {"a gap filled with goes", "He (go) to school every day.", {{"goes"}}, "He (go) to school every day.",
         {M("He goes to school every day.")}},
        {"a hint ending in = fills only the rest", "He (go) to school.", {{"He=goes", 3}}, "He (go) to school.",
         {M("He goes to school.")}},
        {"numbering, a doubled ％ and two gaps", "(1) He (go) home.％％(2) She (come) back.", {{"goes"}, {"comes"}},
         "(1) He (go) home.％(2) She (come) back.", {M("He goes home. She comes back.")}},
        {"a remark in parentheses is cut and ～ is a pause", "I'll (take) care of ～.（世話）", {{"take"}},
         "I'll (take) care of ～.（世話）", {M("I'll take care of .. .")}},
        {"a dialogue line goes straight to the answers", "A: How are you?％B: I'm (fine).", {{"fine"}},
         "A: How are you?％B: I'm (fine).", {M("fine")}},
        {"a question that is no sentence is emptied, the answer ending in in. loses its dot",
         "Please come in％どうぞ", {{"come in."}}, "Please come in％どうぞ", {M(""), M("come in", "come in.")}},
        {"gaps that do not match the parts: the question with empty gaps, then the answers",
         "He (go) to (school).", {{"goes"}}, "He (go) to (school).", {M("He () to ()."), M("goes")}},
        {"a 49th English piece is dropped", many.join(QStringLiteral("％")), {{"goes"}}, many.join(QStringLiteral("％")),
         {M("He goes there.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Erased for each row so the compared slots hold only what this call writes.
        eraseSpeechSegments();
        const QString answers = sentenceParts(c.parts);
        QString question = c.question;
        speechQA(answers, question, int(c.parts.size()));
        EXPECT_EQ(question, c.questionAfter);
        EXPECT_EQ(segmentsFrom(), c.segments);
    }
}

TEST_F(SpeechSegments, PassiveFormsLeaveSlotOneAndSpeakFromSlotTwo)
{
    eraseSpeechSegments();
    // Hint 4 covers "受動態=", so only the English sentence after it is spoken.
    const QString answers = sentenceParts({{"受動態=The letter was written by him.", 4}});
    QString question = QStringLiteral("He wrote the letter.");
    speechQA(answers, question, 1);
    // Two slots: slot 1 left empty and the passive sentence in slot 2.
    EXPECT_EQ(speechState.speechCount, 2);
    EXPECT_EQ(speechState.arraySPEECH[0], M(""));  // the question, never spoken
    EXPECT_EQ(segmentsFrom(), (QStringList{QString(), M("The letter was written by him.")}));
    // One pass speaks only slot 2, with the context tag, since the empty slot 1 is skipped.
    SPEECH(1);
    EXPECT_EQ(character.spoken(), QStringList{withContext(M("The letter was written by him."))});
}

TEST_F(SpeechSegments, AnswerSegmentsOfTheAutomaticPlay)
{
    sentenceParts({{"come in."}, {"(1) (a) go"}, {"受動態=It was done.", 4}});
    // The dot after "in" goes from the spoken form but stays in the shown one.
    answerSegment(currentItem.正[1], 1);
    EXPECT_EQ(segmentsFrom(), QStringList{M("come in", "come in.")});

    // A numbered answer gives no segment, and the count is back at 0 rather than keeping the
    // previous 1.
    answerSegment(currentItem.正[2], 2);
    EXPECT_EQ(speechState.speechCount, 0);

    // The passive answer leaves the tagged form in slot 0 and the plain sentence in slot 1, with
    // count 1.
    answerSegment(currentItem.正[3], 3);
    EXPECT_EQ(speechState.speechCount, 1);
    EXPECT_EQ(speechState.arraySPEECH[0], M("It was done."));
    EXPECT_EQ(speechState.arraySPEECH[1], QStringLiteral("It was done."));
}

TEST_F(SpeechSegments, WordAnswers)
{
    const struct {
        const char* word;
        int count;
        QString slot1;  // "old" when slot 1 was left as it was
        bool pronFound;
    } cases[] = {
        {"look after", 1, M("look after"), false},
        {"colonel", 1, M("kernel", "colonel"), true},
        {"e.g.", 0, "old", true},  // found with an empty spoken form
        {"I", 0, "old", false},
        {"Mr", 1, "old", true},    // a spoken form too short to speak keeps the count
        {"between A and B", 1, M("between  'A' and B", "between A and B"), false},
        {"so A", 1, M("so 'A'", "so A"), false},
        {"look ～ up", 1, M("look .. up"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Slot 1 is marked so a call that writes nothing leaves "old"; pronFound starts opposite
        // to the expected result so the check shows it was set.
        speechState.arraySPEECH[1] = QStringLiteral("old");
        speechState.pronFound = !c.pronFound;
        speechAns(QString::fromUtf8(c.word));
        EXPECT_EQ(speechState.speechCount, c.count);
        EXPECT_EQ(speechState.arraySPEECH[1], c.slot1);
        // One-letter words such as "I" are not checked for pronFound.
        if (QString::fromUtf8(c.word).size() >= 2) {
            EXPECT_EQ(speechState.pronFound, c.pronFound);
        }
    }
}

// Each row checks the rewritten comment and the segments appended after slot 1; a single word left
// by the cut, short lines, lines with / and ×-examples add none.
TEST_F(SpeechSegments, CommentLines)
{
    const struct {
        const char* name;
        QString comment;
        QString commentAfter;
        QStringList added;
    } cases[] = {
        {"A differs from B", "A differs from B  異なる", "A differs from B  異なる",
         {M("\"A\" differs from B", "A differs from B")}},
        {"take ～ and Japanese after a blank", "take ～ 取る", "take ～ 取る", {M("take '..'", "take ..")}},
        {"take ～ with the Japanese right after it", "take ～取る", "take ～取る", {}},
        {"a single word left by the cut", "understand ～理解する", "understand ～理解する", {}},
        {"a line with /", "go/went/gone 行く", "go/went/gone 行く", {}},
        {"a short line", "I am 私は", "I am 私は", {}},
        {"a wrong example", "×He go to school.", "×He go to school.", {}},
        {"markup removed, lines split", "[look] {after} 世話をする％％＝take care of 同じ％彼の×",
         "look after 世話をする％＝take care of 同じ％彼の×", {M("look after"), M("=take care of")}},
        {"A of B stays as it is", "A of B  ＢのＡ", "A of B  ＢのＡ", {M("\"A\" of B", "A of B")}},
        {"a placeholder A between blanks", "between A and B  ＡとＢの間", "between A and B  ＡとＢの間",
         {M("between 'A' and B", "between A and B")}},
        {"long blanks become a pause, a final = goes", "say   hello =", "say   hello =", {M("say ..hello ", "say   hello ")}},
        {"in. loses its dot in speech", "Please come in.  どうぞ", "Please come in.  どうぞ",
         {M("Please come in", "Please come in.")}},
        {"the long-live line", "= Long may the King live! = May the King live long! 国王万歳",
         "= Long may the King live! = May the King live long! 国王万歳",
         {M("= Long may the King liv! = May the King liv long!",
            "= Long may the King live! = May the King live long!")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eraseSpeechSegments();
        // Count 1 as if an answer already sat in slot 1, so comment segments start at slot 2.
        speechState.speechCount = 1;
        QString comment = c.comment;
        speechComment(comment);
        EXPECT_EQ(comment, c.commentAfter);
        EXPECT_EQ(segmentsFrom(2), c.added);
    }
}

TEST_F(SpeechSegments, CommentSegmentsStopAtSlotFifty)
{
    // With 49 slots used, only the first of the three English lines fits, into slot 50.
    eraseSpeechSegments();
    speechState.speechCount = 49;
    QString comment = QStringLiteral("look after 世話をする％take care of 同じ％see to 同じ");
    speechComment(comment);
    EXPECT_EQ(speechState.speechCount, 50);
    EXPECT_EQ(speechState.arraySPEECH[50], M("look after"));

    // Sixty English lines: the pieces stop at fifty and never pass the last slot.
    QStringList lines;
    // Sixty lines numbered from 0; the 50th, "line number 49", is the last one kept.
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("line number %1 行").arg(i);
    eraseSpeechSegments();
    speechState.speechCount = 0;
    comment = lines.join(QStringLiteral("％"));
    speechComment(comment);
    EXPECT_EQ(speechState.speechCount, 50);
    EXPECT_EQ(speechState.arraySPEECH[50], M("line number 49"));
}

TEST_F(SpeechSegments, SpeakingSkipsShortSlotsAndTagsTheRest)
{
    eraseSpeechSegments();
    // Slots 1, 2 and 4 are expected to be skipped, 3 to be spoken with the context tag and 5
    // plain; slot 6 lies above the count.
    speechState.arraySPEECH[1] = QStringLiteral("= be");
    speechState.arraySPEECH[2] = QStringLiteral("ab");
    speechState.arraySPEECH[3] = M("He goes.");
    speechState.arraySPEECH[4] = QStringLiteral("so A");
    speechState.arraySPEECH[5] = QStringLiteral("A: Hello.");
    speechState.arraySPEECH[6] = M("never");  // above the count
    speechState.speechCount = 5;
    // Two passes, so the same two segments come twice.
    SPEECH(2);
    const QStringList once{withContext(M("He goes.")), QStringLiteral("A: Hello.")};
    EXPECT_EQ(character.spoken(), once + once);

    // While the listening play's key word is a written form of the table, no slot gets the tag.
    character.clear();
    // "colonel" is a written form of the table and is expected to count with blanks around it;
    // slot 3 is then spoken without the context tag.
    speechState.speechWord = QStringLiteral(" colonel ");
    SPEECH(1);
    EXPECT_EQ(character.spoken(), (QStringList{M("He goes."), QStringLiteral("A: Hello.")}));
    EXPECT_TRUE(発Exception(3));

    // An empty key word is no written form, though the table's unused rows are empty.
    speechState.speechWord.clear();
    // With the key word cleared, 発Exception(3) turns false while 5 stays true and 51 is false.
    EXPECT_FALSE(発Exception(3));
    EXPECT_TRUE(発Exception(5));
    EXPECT_FALSE(発Exception(51));

    // Nothing to speak, no passes, or no character: nothing happens.
    character.clear();
    // Zero passes, then zero slots, then no character: none of these three calls speaks anything.
    SPEECH(0);
    speechState.speechCount = 0;
    SPEECH(2);
    // Sixty is cut to slot 50, so once the character is back the last pass speaks slots 3, 5 and
    // 6, the three counted below.
    speechState.speechCount = 60;  // never past slot 50
    speechState.agentCharacter = nullptr;
    SPEECH(1);
    speechState.agentCharacter = &character;
    SPEECH(1);
    EXPECT_EQ(character.spoken().size(), 3);  // slots 3, 5 and 6
}
