// The demo builder writes item records exactly in the stored formats: answer marks, states and counts.
#include "tools/demo/DemoData.h"

#include <gtest/gtest.h>

TEST(DemoAnswerNotation, BuildsAnswerTextAndMarks)
{
    struct Case {
        const char* notation;
        const char* text;
        const char* markInfo;
    } cases[] = {
        {"I am a student.", "I am a student.", "00000000"},
        {"{I am =1}a student.", "I am a student.", "000001000105001"},
        {"I think (that )he is right.", "I think that he is right.", "09130000"},
        {"He is [very=so] tall.", "He is very tall.", "000000010710" "02so"},
        // two alternatives for one word: two free-text slots on the same characters
        {"[May=Can=Could] I go?", "May I go?", "000000020103" "03Can" "0103" "05Could"},
        // optional part, contraction and free text together, contraction slots before free-text slots
        {"[Still=Yet], {I will =3}go (home )now.", "Still, I will go home now.", "18220101" "0807003" "0105" "03Yet"},
    };
    for (const Case& c : cases) {
        QString text, markInfo, error;
        ASSERT_TRUE(parseAnswerNotation(QString::fromUtf8(c.notation), text, markInfo, error)) << c.notation << ": "
                                                                                           << error.toStdString();
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.notation;
        EXPECT_EQ(markInfo, QString::fromUtf8(c.markInfo)) << c.notation;
    }
}

TEST(DemoAnswerNotation, RefusesWhatTheRecordCannotHold)
{
    const QString longText(100, QLatin1Char('a'));
    const QString cases[] = {
        QStringLiteral("(a )(b )c"),                 // second optional part
        QStringLiteral("(open"),                     // optional part not closed
        QStringLiteral("a{b"),                       // slot not closed
        QStringLiteral("a]b"),                       // slot not opened
        QStringLiteral("{I am =0}a"),                // no contraction item 0
        QStringLiteral("{I am =183}a"),              // nor 183
        QStringLiteral("{I am=1} a"),                // item 1 "I'm " ends with a blank, the text does not
        QStringLiteral("{do not =87}go"),            // item 87 "don't" has none, the text does
        QStringLiteral("[word] x"),                  // free text without a replacement
        QStringLiteral("[a=1=2=3=4=5=6=7=8=9=10=11]"),  // more than 10 slots
        longText + QStringLiteral("[b=c]"),          // a mark beyond character 99
        QStringLiteral("a|b"),                       // a record separator in the answer
        QStringLiteral("[a=b^c]"),                   // or in an alternative
        QStringLiteral("   "),
    };
    for (const QString& notation : cases) {
        QString text, markInfo, error;
        EXPECT_FALSE(parseAnswerNotation(notation, text, markInfo, error)) << notation.toStdString();
        EXPECT_FALSE(error.isEmpty()) << notation.toStdString();
    }
}

TEST(DemoItemState, FollowsTheDrillsWriteBackRules)
{
    struct Case {
        QStringList subStates;
        const char* word;
        const char* sentence;
    } cases[] = {
        {{"0", "0"}, "0", "0"},
        {{"2", "2"}, "2", "2"},
        {{"1"}, "1", "1"},
        {{"0", "2"}, "1", "0"},  // a word is 全然 only when every meaning is; a sentence as soon as one part is
        {{"1", "2"}, "1", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wordItemState(c.subStates), QLatin1String(c.word)) << c.subStates.join(',').toStdString();
        EXPECT_EQ(sentenceItemState(c.subStates), QLatin1String(c.sentence)) << c.subStates.join(',').toStdString();
    }
}

TEST(DemoRows, WordRecordHasItsFourFields)
{
    const DemoWord word{"record", 3, "ァre′cord", "register/enroll", "記録/録音する", "名詞は[re′cord]。", "きろく"};
    DemoWordRow row;
    QString error;
    ASSERT_TRUE(makeWordRow(word, row, error)) << error.toStdString();
    const StudyMarks marks = planStudyMarks(QStringLiteral("record"), 2);
    const QString expected = QStringLiteral("ァre′cord|register^enroll^|") + marks.subStates[0]
        + QString::number(marks.subCounts[0]).rightJustified(2, QLatin1Char('0')) + QChar(0xE000) + QStringLiteral("記録^")
        + marks.subStates[1] + QString::number(marks.subCounts[1]).rightJustified(2, QLatin1Char('0'))
        + QChar(0xE000) + QStringLiteral("録音する^|名詞は[re′cord]。");
    EXPECT_EQ(row.record, expected);
    EXPECT_EQ(row.level, QStringLiteral("03"));
    EXPECT_EQ(row.state, wordItemState(marks.subStates));
    EXPECT_EQ(row.count.size(), 2);
    EXPECT_EQ(row.readAloud.toString(), QStringLiteral("きろく"));

    const DemoWord bare{"dog", 1, "", "", "犬", ""};
    ASSERT_TRUE(makeWordRow(bare, row, error));
    EXPECT_TRUE(row.record.startsWith(QStringLiteral("||")));
    EXPECT_TRUE(row.record.endsWith(QStringLiteral("犬^|")));
    EXPECT_FALSE(row.readAloud.isValid()) << "no read-aloud text stays Null";
}

TEST(DemoRows, SentenceRecordHasItsThreeFields)
{
    const DemoSentence sentence{"012345", "私は学生です。", {{2, "{I am =1}a student."}, {0, "Yes."}}, "注意"};
    DemoSentenceRow row;
    QString error;
    ASSERT_TRUE(makeSentenceRow(sentence, row, error)) << error.toStdString();
    const StudyMarks marks = planStudyMarks(QStringLiteral("012345"), 2);
    EXPECT_EQ(row.record, QStringLiteral("私は学生です。|02") + marks.subStates[0]
                              + QStringLiteral("015I am a student.000001000105001^00") + marks.subStates[1]
                              + QStringLiteral("004Yes.00000000^|注意"));
    EXPECT_EQ(row.state, sentenceItemState(marks.subStates));
}

TEST(DemoRows, BrokenEntriesAreNamed)
{
    struct WordCase {
        DemoWord word;
        const char* why;
    } words[] = {
        {{" dog", 1, "", "", "犬", ""}, "blank around the headword"},
        {{"zzzzword", 1, "", "", "犬", ""}, "control-row range"},
        {{"dog", 11, "", "", "犬", ""}, "level"},
        {{"dog", 1, "", "", "", ""}, "no meaning"},
        {{"dog", 1, "", "", "犬^", ""}, "separator in a meaning"},
        {{"dog", 1, "d|og", "", "犬", ""}, "separator in the pronunciation"},
        {{"dog", 1, "", "", "犬", "[open"}, "unpaired mark"},
        {{"dog", 1, "", "", "犬", "[a{b}]"}, "nested marks"},
    };
    for (const WordCase& c : words) {
        DemoWordRow row;
        QString error;
        EXPECT_FALSE(makeWordRow(c.word, row, error)) << c.why;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.word.english))) << c.why;
    }

    struct SentenceCase {
        DemoSentence sentence;
        const char* why;
    } sentences[] = {
        {{"12345", "q", {{0, "A."}}}, "five-digit number"},
        {{"01234a", "q", {{0, "A."}}}, "letter in the number"},
        {{"012345", "q|x", {{0, "A."}}}, "separator in the question"},
        {{"012345", "q", {}}, "no answer part"},
        {{"012345", "q", {{2, "A."}}}, "hint as long as the answer"},
    };
    for (const SentenceCase& c : sentences) {
        DemoSentenceRow row;
        QString error;
        EXPECT_FALSE(makeSentenceRow(c.sentence, row, error)) << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.why;
    }
}

TEST(DemoRows, RepeatedKeysAreRefused)
{
    const DemoWord twins[] = {{"Japan", 1, "", "", "日本", ""}, {"japan", 1, "", "", "日本", ""}};
    DemoDatabase db;
    QString error;
    EXPECT_FALSE(makeDemoDatabase({{{QStringLiteral("JTDIC"), twins}}, {}}, db, error));
    EXPECT_TRUE(error.contains(QStringLiteral("japan")));

    const DemoSentence repeated[] = {{"012345", "q", {{0, "A."}}}, {"012345", "r", {{0, "B."}}}};
    EXPECT_FALSE(makeDemoDatabase({{}, repeated}, db, error));
    EXPECT_FALSE(makeDemoDatabase({{{QStringLiteral("BDIC"), {}}}, {}}, db, error)) << "BDIC is not a word table";
}
