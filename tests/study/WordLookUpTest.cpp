// The look-up panels' shared pieces: the word under the caret or in a selection, the search test, the
// type-ahead search over a word table with its control rows, and reading the row found.
#include "study/lookup/WordLookUp.h"

#include "platform/ErrorState.h"
#include "study/database/StudyDb.h"
#include "support/StudyDbFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(WordLookUp, PickAtCaretOrSelection)
{
    // Each case gives the text, selection start and length, and the expected word or nullopt.
    struct Case {
        const char* what;
        QString text;
        int selStart, selLength;
        std::optional<QString> word;
    } cases[] = {
        {"caret inside 'apple,'", "apple, very", 2, 0, "apple"},
        {"caret just behind 'apple'", "apple, very", 5, 0, "apple"},
        {"caret behind the comma", "apple, very", 6, 0, std::nullopt},
        {"caret between two blanks", "eat  apple", 4, 0, std::nullopt},
        {"caret behind the last character", "eat apple", 9, 0, std::nullopt},
        {"caret at the start of a later word", "eat apple", 4, 0, "apple"},
        {"caret on the first word", "eat apple", 0, 0, "eat"},
        {"a separator that starts the text stays", "(apple) is red", 2, 0, "(apple"},
        {"a separator inside the text goes", "is (apple) red", 6, 0, "apple"},
        {"the second line, CR LF counted as two", "red\r\nbig apple", 10, 0, "apple"},
        {"Japanese around the word", "りんごはappleです", 5, 0, "apple"},
        {"the characters between Z and a are letters", "a_b^c x", 1, 0, "a_b^c"},
        {"one selected character is a caret", "eat apple", 5, 1, "apple"},
        {"selection trimmed, inner blanks kept", "(1) look up a word", 0, 12, "look up"},
        {"selection keeps trailing punctuation", "say hello, please", 4, 6, "hello,"},
        {"selection without a letter", "12 34 5", 0, 5, std::nullopt},
        {"selection longer than the text", "apple", 0, 6, std::nullopt},
        {"negative caret", "apple", -1, 0, std::nullopt},
        {"a text of one character", "a", 0, 0, std::nullopt},
    };
    // Traces: in "red\r\nbig apple" position 10 is the "p" of "apple" because CR and LF take
    // indexes 3 and 4; the 12 selected characters "(1) look up " give "look up"; caret 5 picks
    // "apple" but caret 6, behind the comma, picks nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pickLookUpWord(c.text, c.selStart, c.selLength), c.word);
    }
}

TEST(WordLookUp, SearchableTexts)
{
    // An empty or one-character text, and "3d", "1st" and "9", are rejected, while "a3", a leading
    // blank, "～x" and "りんご" are accepted.
    for (const char* text : {"", "a", "3d", "1st", "9"})
        EXPECT_FALSE(isSearchableLookUpText(QString::fromUtf8(text))) << text;
    for (const char* text : {"ab", "a3", " a", "zzzz", "～x", "りんご"})
        EXPECT_TRUE(isSearchableLookUpText(QString::fromUtf8(text))) << text;
}

// Opens JTDIC of a fresh study database on its 英語 index and keeps `rs` open, so every shown() call
// seeks on the same recordset.
class TypeAhead : public ::testing::Test {
protected:
    void open(const std::vector<WordRow>& rows)
    {
        ASSERT_TRUE(fx.create({.jtdic = rows}));
        db = fx.open();
        ASSERT_TRUE(db);
        rs = db->OpenRecordset(JTDIC);
        ASSERT_TRUE(rs && rs->setIndex(fld英語));
    }
    // The headword type-ahead shows, or "" when it shows none.
    QString shown(const QString& text)
    {
        // A failed seek gives "", and a row found but not readable gives "<unreadable>", so
        // expectations can tell the two failures apart.
        if (!seekLookUpHeadword(*rs, text))
            return {};
        const auto row = readLookUpRow(*rs);
        return row ? row->headword : QStringLiteral("<unreadable>");
    }
    StudyDbFixture fx;
    std::shared_ptr<platform::Database> db;
    std::shared_ptr<platform::Recordset> rs;
};

TEST_F(TypeAhead, FindsTheFirstHeadwordAtOrAfterTheTextAndNeverAControlRow)
{
    // "zzzzz0" sorts after "zzzz", yet "zzzz" expects "zebra", so that row is passed over like the
    // conditions row.
    open({{"able"}, {"Apple"}, {"appetite"}, {"book"}, {"zebra"}, {conditionsRowKey}, {"zzzzz0"}});
    const struct {
        const char* text;
        const char* headword;
    } cases[] = {
        {"ab", "able"}, {"app", "appetite"}, {"apple", "Apple"}, {"boo", "book"}, {"zeb", "zebra"},
        {"zz", "zebra"}, {"zzz", "zebra"}, {"zzzz", "zebra"}, {"{x", "zebra"}, {"りんご", "zebra"},
    };
    // Matching ignores case ("apple" finds "Apple"), "app" finds "appetite" because "appe" sorts
    // before "appl", and "{x" and "りんご" sort past every headword, so they show "zebra".
    for (const auto& c : cases)
        EXPECT_EQ(shown(QString::fromUtf8(c.text)), QString::fromUtf8(c.headword)) << c.text;
}

TEST_F(TypeAhead, NothingToShowWhenNoHeadwordIsThere)
{
    // With only the conditions row in the table nothing is shown, even for texts that sort before
    // it.
    open({{conditionsRowKey}});
    EXPECT_EQ(shown("ab"), "");
    EXPECT_EQ(shown("zzz"), "");

    // Once the connection is closed the seek fails without throwing; Err::Clear then clears the
    // platform error state so that it does not carry into later tests.
    db->Close();  // a database gone from under the panel fails quietly
    EXPECT_EQ(shown("ab"), "");
    platform::Err::Clear();
}

TEST_F(TypeAhead, NothingAfterTheLastRowOfATableWithoutControlRows)
{
    // Unlike a table that ends in control rows, a text past the last headword here shows nothing
    // instead of the last headword.
    open({{"able"}, {"book"}});
    EXPECT_EQ(shown("cat"), "");
    EXPECT_EQ(shown("bo"), "book");
}

TEST_F(TypeAhead, ReadsTheRowsFieldsWithNullKept)
{
    // The fields are headword, level, state, count and record; the invalid QVariant state is
    // stored as Null and must come back invalid, not as an empty text.
    open({{"apple", "03", QVariant(), "00", "|||"}});
    ASSERT_TRUE(seekLookUpHeadword(*rs, "apple"));
    const auto row = readLookUpRow(*rs);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->level, "03");
    EXPECT_EQ(row->record, "|||");
    EXPECT_FALSE(row->state.isValid());
}

}  // namespace
