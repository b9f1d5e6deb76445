// Every record of the delivered demo content is well formed, and the content covers what the screens show.
#include "platform/files/Cp932.h"
#include "study/SharedTables.h"
#include "tools/demo/DemoData.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

namespace {

bool isNumber(const QString& s, qsizetype width)
{
    // True only for exactly width characters, all of them digits. "07" passes for width 2; "7" and
    // "007" do not.
    return s.size() == width && std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
}

// A "^"-terminated list: every element followed by its "^", nothing after the last one.
bool splitList(const QString& field, QStringList& items)
{
    items.clear();
    // An empty field is a valid empty list. Otherwise the final "^" is dropped before splitting:
    // "a^b^" gives a and b, "a^^" gives a and an empty item, and "a^b" fails.
    if (field.isEmpty())
        return true;
    if (!field.endsWith(QLatin1Char('^')))
        return false;
    items = field.left(field.size() - 1).split(QLatin1Char('^'));
    // A list of more than 19 items fails.
    return items.size() <= 19;
}

// Checks a wordRecord field by field; returns the sub-question states, or an error text.
QString checkWordRecord(const QString& record, QStringList& states)
{
    const QStringList fields = record.split(QLatin1Char('|'));
    // Field 0 is the pronunciation, 1 the synonym list and 2 the meaning list. A record needs at
    // least four fields; the fourth is not checked here.
    if (fields.size() < 4)
        return QStringLiteral("fewer than three \"|\"");
    QStringList synonyms, meanings;
    // The meaning list must hold at least one item, while an empty synonym list is accepted.
    if (!splitList(fields[1], synonyms) || !splitList(fields[2], meanings) || meanings.isEmpty())
        return QStringLiteral("synonym or meaning list not terminated by \"^\"");
    for (const QString& s : synonyms) {
        if (s.trimmed().isEmpty())
            return QStringLiteral("empty synonym");
    }
    for (const QString& m : meanings) {
        // Each meaning is its state 0, 1 or 2, then two digits, then at least one character of
        // text. "105x" passes; "305x" and "10x" fail.
        if (m.size() < 4 || !QStringLiteral("012").contains(m[0]) || !isNumber(m.mid(1, 2), 2))
            return QStringLiteral("meaning \"%1\" is not state, two digits, text").arg(m);
        // The states are collected in order, so the caller can compare them with the row's stored
        // item state.
        states << m.left(1);
    }
    const QString pron = fields[0];
    for (qsizetype i = 0; i < pron.size(); ++i) {
        // A prime or right single quote must follow an ASCII letter. It fails at the first
        // position, after a digit or a blank, or after a non-ASCII letter.
        if ((pron[i] == QChar(0x2032) || pron[i] == QChar(0x2019)) && (i < 1 || pron[i - 1].unicode() > 127 || !pron[i - 1].isLetter()))
            return QStringLiteral("stress mark not after an English letter");
    }
    return {};
}

// Checks a sentenceRecord, each answerPart and its markInfo down to the last character.
QString checkSentenceRecord(const QString& record, QStringList& states)
{
    const qsizetype p1 = record.indexOf(QLatin1Char('|'));
    const qsizetype p2 = record.indexOf(QLatin1Char('|'), p1 + 1);
    // The question runs up to the first "|" and must not be empty; the answers run to the second
    // "|". A record without any "|" gives p1 = -1 and fails too.
    if (p1 < 1 || p2 < 0)
        return QStringLiteral("question or answers missing");
    QStringList parts;
    if (!splitList(record.mid(p1 + 1, p2 - p1 - 1), parts) || parts.isEmpty())
        return QStringLiteral("answer list not terminated by \"^\"");
    for (const QString& part : parts) {
        // A part is a two-digit hint, a state of 0, 1 or 2, a three-digit answer length, the
        // answer and its markInfo. "010005hello" followed by "00000000" is hint 1, state 0, a
        // five-character answer, no optional part and no slots.
        if (part.size() < 6 || !isNumber(part.left(2), 2) || !QStringLiteral("012").contains(part[2])
            || !isNumber(part.mid(3, 3), 3))
            return QStringLiteral("part \"%1\" lacks hint, state or length").arg(part);
        states << part.mid(2, 1);
        const int hint = part.left(2).toInt();
        const int length = part.mid(3, 3).toInt();
        const QString answer = part.mid(6, length);
        const QString mark = part.mid(6 + length);
        // The hint must be smaller than the answer's length. A length that runs past the end of
        // the part leaves the answer short, and the part fails.
        if (answer.size() != length || hint >= length)
            return QStringLiteral("answer shorter than its length or its hint");
        if (mark.size() < 8 || !isNumber(mark.left(8), 8))
            return QStringLiteral("markInfo \"%1\" lacks its four numbers").arg(mark);
        // The markInfo header is four two-digit numbers: the start and end of the optional part,
        // the number of contraction slots and the number of free-text slots.
        const int optStart = mark.left(2).toInt(), optEnd = mark.mid(2, 2).toInt();
        const int nA = mark.mid(4, 2).toInt(), nB = mark.mid(6, 2).toInt();
        // A start of 0 means there is no optional part. Otherwise the rule is start ≤ end ≤
        // length.
        if (optStart && (optStart > optEnd || optEnd > length))
            return QStringLiteral("optional part outside the answer");
        qsizetype q = 8;
        // Each contraction slot is seven digits: a two-digit start, a two-digit count and a
        // three-digit item numbered from 1. The slot covers answer positions start to start +
        // count - 1.
        for (int i = 0; i < nA; ++i, q += 7) {
            const QString slot = mark.mid(q, 7);
            const int start = slot.left(2).toInt(), count = slot.mid(2, 2).toInt(), item = slot.mid(4).toInt();
            if (!isNumber(slot, 7) || start < 1 || start + count - 1 > length || item < 1 || item > 182)
                return QStringLiteral("contraction slot \"%1\" out of range").arg(slot);
        }
        // A free-text slot is a two-digit start, a two-digit end and a two-digit text length t of
        // at least 1, then t characters, so q advances by 6 + t. "010203abc" replaces positions 1
        // to 2 with "abc".
        for (int i = 0; i < nB; ++i) {
            const int start = mark.mid(q, 2).toInt(), end = mark.mid(q + 2, 2).toInt();
            const int t = mark.mid(q + 4, 2).toInt();
            if (!isNumber(mark.mid(q, 6), 6) || start < 1 || end < start || end > length || t < 1)
                return QStringLiteral("free-text slot at %1 out of range").arg(q);
            q += 6 + t;
        }
        // Every character of the markInfo must be used by the slots. With no slots q stays 8, so
        // "000000000" has one character left over.
        if (q != mark.size())
            return QStringLiteral("markInfo \"%1\" has %2 characters left over").arg(mark).arg(mark.size() - q);
    }
    return {};
}

class DemoContentTest : public ::testing::Test {
protected:
    // The database is built once per suite and kept in static members that every test shares. A
    // failed build leaves built false, and the first test reports the error text.
    static void SetUpTestSuite()
    {
        QString error;
        built = makeDemoDatabase(standardDemoContent(), db, error);
        buildError = error;
    }
    static inline DemoDatabase db;
    static inline bool built = false;
    static inline QString buildError;
};

}  // namespace

TEST_F(DemoContentTest, HasTheTablesAndSizesOfTheDeliveredDatabase)
{
    ASSERT_TRUE(built) << buildError.toStdString();
    // ASSERT stops here unless there are exactly three word tables, since the lines below index
    // all three.
    ASSERT_EQ(db.wordTables.size(), 3u);
    EXPECT_EQ(db.wordTables[0].name, QStringLiteral("JTDIC"));
    EXPECT_EQ(db.wordTables[1].name, QStringLiteral("STDIC"));
    EXPECT_EQ(db.wordTables[2].name, demoSpecialistTable);
    EXPECT_GE(db.wordTables[0].rows.size(), 280u);
    EXPECT_GE(db.wordTables[1].rows.size(), 280u);
    EXPECT_GE(db.wordTables[2].rows.size(), 55u);
    EXPECT_GE(db.sentences.size(), 140u);

    QMap<QString, int> ranges;  // 中学 0-4, 高校 5-8, 専門 9
    // Sentences are grouped by the first character of their number: up to '4', up to '8', and
    // anything above.
    for (const DemoSentenceRow& row : db.sentences) {
        const QChar first = row.number[0];
        ranges[first <= QLatin1Char('4') ? QStringLiteral("中学") : first <= QLatin1Char('8') ? QStringLiteral("高校") : QStringLiteral("専門")]++;
    }
    EXPECT_GE(ranges.value(QStringLiteral("中学")), 40);
    EXPECT_GE(ranges.value(QStringLiteral("高校")), 40);
    EXPECT_GE(ranges.value(QStringLiteral("専門")), 15);
}

TEST_F(DemoContentTest, EveryRecordIsWellFormedAndItsItemStateMatchesItsParts)
{
    ASSERT_TRUE(built);
    for (const DemoWordTableRows& table : db.wordTables) {
        for (const DemoWordRow& row : table.rows) {
            QStringList states;
            const QString error = checkWordRecord(row.record, states);
            EXPECT_TRUE(error.isEmpty()) << table.name.toStdString() << " " << row.english.toStdString() << ": "
                                         << error.toStdString();
            // The row's stored state must equal what wordItemState makes of the meaning states
            // collected by the check.
            EXPECT_EQ(row.state, wordItemState(states)) << row.english.toStdString();
            // The level is two digits no higher than 10, so "00" through "10"; the count is any
            // two digits.
            EXPECT_TRUE(isNumber(row.level, 2) && row.level.toInt() <= 10) << row.english.toStdString();
            EXPECT_TRUE(isNumber(row.count, 2)) << row.english.toStdString();
        }
    }
    for (const DemoSentenceRow& row : db.sentences) {
        QStringList states;
        const QString error = checkSentenceRecord(row.record, states);
        EXPECT_TRUE(error.isEmpty()) << row.number.toStdString() << ": " << error.toStdString();
        // Likewise, the stored sentence state must equal what sentenceItemState makes of the
        // parts' states in order.
        EXPECT_EQ(row.state, sentenceItemState(states)) << row.number.toStdString();
    }
}

TEST_F(DemoContentTest, ShowsEveryFeatureOfTheRecords)
{
    ASSERT_TRUE(built);
    int accent = 0, pronunciation = 0, synonyms = 0, markup = 0, idioms = 0;
    QMap<QString, int> states;
    for (const DemoWordTableRows& table : db.wordTables) {
        for (const DemoWordRow& row : table.rows) {
            const QStringList fields = row.record.split(QLatin1Char('|'));
            // Each counter adds 1 per word row: one for the start of the pronunciation field, one
            // for a non-empty synonym list, one for markup in the fourth field and one for a blank
            // in the English headword.
            accent += fields[0].startsWith(QStringLiteral("ァ"));
            pronunciation += fields[0].startsWith(QStringLiteral("発"));
            synonyms += !fields[1].isEmpty();
            markup += fields[3].contains(QLatin1Char('[')) || fields[3].contains(QLatin1Char('{'))
                || fields[3].contains(QStringLiteral("％"));
            idioms += row.english.contains(QLatin1Char(' '));
            // states counts rows by their stored state text. The checks below compare the counts
            // for "0", "1" and "2".
            states[row.state]++;
        }
    }
    EXPECT_GE(accent, 30);
    EXPECT_GE(pronunciation, 20);
    EXPECT_GE(synonyms, 100);
    EXPECT_GE(markup, 30);
    EXPECT_GE(idioms, 50);
    // Most items 全然, some うろ覚え, a few 完全, so the statistics screen has all three to show.
    EXPECT_GT(states.value("0"), states.value("1"));
    EXPECT_GT(states.value("1"), states.value("2"));
    EXPECT_GT(states.value("2"), 10);

    int correction = 0, optional = 0, contraction = 0, freeText = 0, hints = 0, multiPart = 0;
    for (const DemoSentenceRow& row : db.sentences) {
        correction += row.record.startsWith(QStringLiteral("次の英文に誤りがあれば訂正しなさい"));
        // The second "|" section holds the answer parts; SkipEmptyParts drops the empty piece
        // after the closing "^".
        const QStringList parts = row.record.section(QLatin1Char('|'), 1, 1).split(QLatin1Char('^'), Qt::SkipEmptyParts);
        multiPart += parts.size() > 1;
        for (const QString& part : parts) {
            // The markInfo starts after the six header characters and the answer, whose length is
            // the three digits at offset 3.
            const QString mark = part.mid(6 + part.mid(3, 3).toInt());
            hints += part.left(2) != QStringLiteral("00");
            optional += mark.left(2) != QStringLiteral("00");
            contraction += mark.mid(4, 2) != QStringLiteral("00");
            freeText += mark.mid(6, 2) != QStringLiteral("00");
        }
    }
    EXPECT_GE(correction, 10);
    EXPECT_GE(optional, 8);
    EXPECT_GE(contraction, 15);
    EXPECT_GE(freeText, 5);
    EXPECT_GE(hints, 3);
    EXPECT_GE(multiPart, 5);
}

TEST_F(DemoContentTest, NoTextUsesTheLineBreakMarkAsAPercentSign)
{
    // "％" breaks the line of marked-up text: a percentage written with it shows and reads as a break.
    ASSERT_TRUE(built);
    // Matches a digit, ASCII or full width, then any ASCII or ideographic blanks, then the
    // full-width percent sign: both "50％" and "５ ％" match.
    static const QRegularExpression percent(QStringLiteral("[0-9０-９][ 　]*％"));
    for (const DemoWordTableRows& table : db.wordTables)
        for (const DemoWordRow& row : table.rows)
            EXPECT_FALSE(row.record.contains(percent)) << row.english.toStdString();
    for (const DemoSentenceRow& row : db.sentences)
        EXPECT_FALSE(row.record.contains(percent)) << row.number.toStdString();
}

TEST_F(DemoContentTest, EveryTextFitsCodePage932)
{
    // Headwords, records and read-aloud texts reach lesson files, history files and printouts in cp932.
    ASSERT_TRUE(built);
    // The encoded bytes are not looked at; only whether each text could be encoded counts.
    QByteArray bytes;
    for (const DemoWordTableRows& table : db.wordTables) {
        for (const DemoWordRow& row : table.rows)
            EXPECT_TRUE(platform::encodeCp932(row.english + row.record + row.readAloud.toString(), bytes))
                << row.english.toStdString();
    }
    for (const DemoSentenceRow& row : db.sentences)
        EXPECT_TRUE(platform::encodeCp932(row.record + row.readAloud.toString(), bytes)) << row.number.toStdString();
}

TEST_F(DemoContentTest, EveryAlternativeReadsAsEnglish)
{
    // Each slot applied alone: a contraction that does not fit its words, or an optional part that leaves
    // a double blank, would make the drill accept or show a broken sentence.
    ASSERT_TRUE(built);
    // The shared tables must be filled before contractionList is read below.
    fillSharedTables();
    for (const DemoSentenceRow& row : db.sentences) {
        const QStringList parts = row.record.section(QLatin1Char('|'), 1, 1).split(QLatin1Char('^'), Qt::SkipEmptyParts);
        for (const QString& part : parts) {
            const int length = part.mid(3, 3).toInt();
            const QString answer = part.mid(6, length);
            const QString mark = part.mid(6 + length);
            struct Slot { int start, end; QString text; bool contraction; };
            std::vector<Slot> alternatives;
            // A nonzero optional start becomes an alternative with empty text, which deletes
            // positions start to end.
            if (mark.left(2).toInt())
                alternatives.push_back({mark.left(2).toInt(), mark.mid(2, 2).toInt(), QString(), false});
            const int nA = mark.mid(4, 2).toInt(), nB = mark.mid(6, 2).toInt();
            qsizetype q = 8;
            for (int i = 0; i < nA; ++i, q += 7) {
                const int start = mark.mid(q, 2).toInt();
                // Items are numbered from 1, so item 001 is the first entry of contractionList.
                // The slot replaces count characters from start.
                const QString item = sharedTables.contractionList.at(mark.mid(q + 4, 3).toInt() - 1);
                alternatives.push_back({start, start + mark.mid(q + 2, 2).toInt() - 1, item, true});
            }
            for (int i = 0; i < nB; ++i) {
                const int t = mark.mid(q + 4, 2).toInt();
                // A free-text slot's t characters replace positions start to end, and q moves past
                // them to the next slot.
                alternatives.push_back({mark.mid(q, 2).toInt(), mark.mid(q + 2, 2).toInt(), mark.mid(q + 6, t), false});
                q += 6 + t;
            }
            for (const Slot& slot : alternatives) {
                const QString variant = answer.left(slot.start - 1) + slot.text + answer.mid(slot.end);
                // Every alternative must change the answer.
                EXPECT_NE(variant, answer) << row.number.toStdString();
                // A variant counts as broken when it has a double blank, a leading blank, or a
                // blank before a full stop, comma or question mark.
                const bool broken = variant.contains(QStringLiteral("  ")) || variant.startsWith(QLatin1Char(' '))
                    || variant.contains(QStringLiteral(" .")) || variant.contains(QStringLiteral(" ,"))
                    || variant.contains(QStringLiteral(" ?"));
                EXPECT_FALSE(broken) << row.number.toStdString() << ": \"" << variant.toStdString() << "\"";
                // A contraction swaps a form for its counterpart, so both sides share their first letter and its case.
                if (slot.contraction) {
                    EXPECT_EQ(variant.mid(slot.start - 1, 1), answer.mid(slot.start - 1, 1))
                        << row.number.toStdString() << ": \"" << variant.toStdString() << "\"";
                }
            }
        }
    }
}
