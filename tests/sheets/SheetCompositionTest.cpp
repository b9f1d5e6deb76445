// Composing a test sheet through the window: question lines with their answer fields, answer entries
// and display lines, from fixture records that show each rule of the records.
#include "TestSheetFixture.h"

#include "sheets/SheetComposition.h"

#include <tuple>

namespace {

struct Alternative {
    int start, end;
    QString text;
};

// Pads to at least two digits, so two(3) gives "03"; the width is a minimum, so larger numbers
// keep all their digits.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

// One answer part of a sentence record, with its optional part and alternative forms.
QString part(int hint, const QString& answer, int markStart = 0, int markEnd = 0, const std::vector<Alternative>& alts = {})
{
    QString markInfo = two(markStart) + two(markEnd) + two(0) + two(int(alts.size()));
    for (const Alternative& a : alts)
        markInfo += two(a.start) + two(a.end) + two(int(a.text.size())) + a.text;
    // The record is the hint, a "0", the three-digit answer length, the answer, the mark section
    // and a closing "^". For example, part(3, "Thank you.") gives "030010Thank you.00000000^".
    return two(hint) + QStringLiteral("0") + QStringLiteral("%1").arg(answer.size(), 3, 10, QChar('0')) + answer + markInfo
        + QStringLiteral("^");
}

const QString blanks80(80, u' ');
// One answer field as a question line shows it: 80 blanks between brackets, after the "％％" marks.
const QString field80 = QStringLiteral("％％[") + blanks80 + QStringLiteral("]");

class SheetComposition : public TestSheetScreen {
protected:
    LEXATest* openOn(const StudyDbContent& content)
    {
        createDb(content);
        return open();
    }
    // The pick list and its count are set together, and the answer entries are emptied so that
    // tstAnswers holds only this sheet's entries.
    static void compose(LEXATest* f, const QStringList& picks)
    {
        f->tstPick = picks;
        f->tstPickCount = int(picks.size());
        f->tstAnswers.clear();
        f->composeSheet();
    }
};

TEST_F(SheetComposition, QuestionLinesAndAnswerEntriesFollowTheRecords)
{
    const QString longAnswer = QString(95, u'x');
    QString twelve;
    for (int i = 1; i <= 12; ++i)
        twelve += part(0, QStringLiteral("p%1.").arg(i));
    StudyDbContent content = standardContent();
    // The synonyms and meanings count only when closed by "^"; "ァ" and "comment" lie outside the
    // fields the sheet uses.
    content.stdic.push_back({"apple", "01", "0", "00", "ァ|fruit^pome^|000りんご^100林檎^|comment"});
    content.stdic.push_back({"book", "01", "0", "00", "||000本^|"});
    content.bdic = {
        {"100001", "0", "00", "知らない。|" + part(0, "I do not know.", 3, 8) + "|"},
        {"100002", "0", "00", "知らない。|" + part(0, "I do not know.", 1, 2) + "|"},
        {"100003", "0", "00", "知らない。|" + part(0, "I don't know.", 0, 0, {{3, 7, "do not"}}) + "|"},
        {"100004", "0", "00", "(1)％(2)|" + part(0, "I have") + part(0, " a pen.") + "|"},
        {"100005", "0", "00", "ありがとう。|" + part(3, "Thank you.") + "|"},
        {"100006", "0", "00", "長い。|" + part(90, longAnswer) + "|"},
        {"100007", "0", "00", "十二。|" + twelve + "|"},
        {"100008", "0", "00", "全角｜" + part(0, "Wide.").replace(u'^', u'＾') + "｜note"},
        {"100009", "0", "00", "No caret|plain text|"},
    };
    LEXATest* f = openOn(content);
    // Two picks have left their tables since they were drawn: the others are numbered without gaps.
    compose(f, {"999999･", "100001･", "100002･", "100003･", "100004･", "100005･", "100006･", "100007･", "ghost",
                "100008･", "100009･", "apple", "book"});

    struct Case {
        QString question, entry;
    };
    const std::vector<Case> cases{
        {"1 、知らない。" + field80, "□1：I (do not) know."},
        {"2 、知らない。" + field80, "□2：(I )do not know."},
        {"3 、知らない。" + field80, "□3：I don't know. ｢don't = do not｣"},
        {"4 、(1)％(2)" + field80 + field80, "□4：I have a pen."},
        {"5 、ありがとう。％％[Tha" + QString(77, u' ') + "]", "□5：Thank you."},
        {"6 、長い。％％[" + QString(90, u'x') + "]", "□6：" + longAnswer},
        {"7 、十二。" + field80.repeated(9), "□7：p1.p2.p3.p4.p5.p6.p7.p8.p9."},
        {"8 、全角" + field80, "□8：Wide."},
        {"9 、No caret", "□9："},
        {"10、りんご 林檎" + field80, "□10：apple = fruit = pome "},
        {"11、本" + field80, "□11：book "},
    };
    // There are eleven questions from thirteen picks, because the two vanished picks are dropped.
    ASSERT_EQ(f->tstQuestion.size(), qsizetype(cases.size()));
    QString entries;
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(f->tstQuestion.at(qsizetype(i)), cases[i].question) << i + 1;
        entries += cases[i].entry;
    }
    EXPECT_EQ(f->tstAnswers, entries);

    // Display lines: the first line of an item, its further lines indented, an empty line after it;
    // an item without "％" is one line.
    const qsizetype item4 = f->tstSheetLine.indexOf("4 、(1)");
    ASSERT_GE(item4, 0);
    // "％" splits the question into lines, and each answer field becomes an indented empty line
    // followed by the bracketed field without its "％％".
    EXPECT_EQ(f->tstSheetLine.mid(item4, 7),
              QStringList({"4 、(1)", "    (2)", "    ", "    [" + blanks80 + "]", "    ", "    [" + blanks80 + "]", ""}));
    const qsizetype item9 = f->tstSheetLine.indexOf("9 、No caret");
    EXPECT_EQ(f->tstSheetLine.value(item9 + 1), QString());
    EXPECT_EQ(f->tstSheetLine.value(item9 + 2), QStringLiteral("10、りんご 林檎"));
}

TEST_F(SheetComposition, TheRowSpeltAsTheKeyIsTakenAndNoEarlierQuestionStays)
{
    LEXATest* f = openOn(standardContent());
    compose(f, {"polish", "Polish", "abandon"});
    // "polish" and "Polish" are matched case by case, so each finds its own row.
    EXPECT_EQ(f->tstAnswers, QStringLiteral("□1：polish □2：Polish □3：abandon "));
    ASSERT_EQ(f->tstQuestion.size(), 3);
    EXPECT_EQ(f->tstQuestion.at(0), "1 、磨く" + field80);
    EXPECT_EQ(f->tstQuestion.at(1), "2 、ポーランドの" + field80);
    compose(f, {"ability"});
    // A second composition replaces the question list rather than adding to it.
    EXPECT_EQ(f->tstQuestion, QStringList{"1 、" + field80});
    EXPECT_EQ(f->tstSheetLine, QStringList({"1 、", "    ", "    [" + blanks80 + "]", ""}));
}

TEST(SheetRecordsTest, SplittingKeepsToTheRecordWhateverItHolds)
{
    // Numbers a record lacks count as 0; the full-width separators count; meanings with no "^" are not shown.
    EXPECT_EQ(leadingNumber(" 12x"), 12);
    EXPECT_EQ(leadingNumber("x"), 0);
    // Without any "|", the whole text becomes the question and there are no answer parts.
    const SheetSentence broken = splitSentenceForSheet("no separators at all");
    EXPECT_EQ(broken.question, QStringLiteral("no separators at all"));
    EXPECT_TRUE(broken.answers.isEmpty());
    // A part too short to hold its hint and length still yields one answer, and that answer is
    // empty.
    const SheetSentence shortPart = splitSentenceForSheet("q|0x^|");
    EXPECT_EQ(shortPart.answers, QStringList{QString()});
    EXPECT_EQ(splitWordForSheet("p|a^b|100m1^200m2").meanings, QString());  // no closing "|"
    const SheetWord w = splitWordForSheet("p｜a^b^｜100m1^200m2＾｜c");
    EXPECT_EQ(std::tuple(w.synonyms, w.meanings), std::tuple(QStringLiteral("a = b"), QStringLiteral("m1 m2")));
    // A meaning with no closing "^" is not shown.
    EXPECT_EQ(splitWordForSheet("||1|").meanings, QString());
    EXPECT_EQ(questionPrefix(9), QStringLiteral("9 "));
    // Numbers below 10 are padded with a blank to two characters, so every prefix has the same
    // width.
    EXPECT_EQ(questionPrefix(10), QStringLiteral("10"));
    EXPECT_EQ(Rep("ab", 3), QStringLiteral("ababab"));
    // A negative count repeats nothing.
    EXPECT_EQ(Rep("ab", -1), QString());
}

}  // namespace
