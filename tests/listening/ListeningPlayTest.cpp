// The listening play's rules on plain values: advance, intervals, meaning lists, speed message, the
// English line and spoken answer parts, record states and the raise.
#include "listening/ListeningPlay.h"

#include <gtest/gtest.h>

namespace {

// Wraps a UTF-16 literal in a QString, so the case tables can hold plain char16_t pointers while
// the checks still compare QStrings.
QString u(const char16_t* s)
{
    return QString::fromUtf16(s);
}

TEST(ListeningPlay, AdvanceWrapsToTheCurrentItemOrCyclesTheRepeatWindow)
{
    // Each case is the arguments of nextPlayItem and the item it must return. With autoEnd set,
    // the window is repeat items from curItem, so 4 in the window 2, 3, 4 is followed by 2.
    // CurItem 7 with repeat 5 among 8 items goes from 8 back to 7.
    struct Case {
        int playItem, curItem, itemCount;
        bool autoEnd;
        int repeat, next;
    } const cases[] = {
        {1, 2, 5, false, 0, 2},   // the first tick after load
        {4, 2, 5, false, 0, 5},
        {5, 2, 5, false, 0, 2},   // past the end: back to the current item, not the first
        {5, 5, 5, false, 0, 5},   // the current item is the last: it plays every time
        {3, 2, 9, true, 3, 4},
        {4, 2, 9, true, 3, 2},    // window 2, 3, 4
        {2, 2, 9, true, 1, 2},
        {2, 2, 9, true, 0, 2},
        {8, 7, 8, true, 5, 7},    // the window is cut at the last item
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextPlayItem(c.playItem, c.curItem, c.itemCount, c.autoEnd, c.repeat), c.next)
            << c.playItem << " " << c.curItem << " " << c.repeat;
}

TEST(ListeningPlay, IntervalsAndTheirBounds)
{
    // The English interval has a floor of 800: length 75 at -7000 is held there, and 76 already
    // gives 840.
    EXPECT_EQ(englishInterval(10, 0), 1900);
    EXPECT_EQ(englishInterval(75, -7000), 800);
    EXPECT_EQ(englishInterval(76, -7000), 840);
    // Past 32767: the computed interval, not a wrapped one.
    EXPECT_EQ(englishInterval(400, 10000), 47000);
    // The word interval keeps the same floor, reached at 33 and passed at 34, which gives 940.
    EXPECT_EQ(japaneseWordInterval(0, 0), 2500);
    EXPECT_EQ(japaneseWordInterval(33, -7000), 800);
    EXPECT_EQ(japaneseWordInterval(34, -7000), 940);
    EXPECT_EQ(japaneseWordInterval(5, 10000), 13300);
    // The sentence interval is capped at 20000: 116 gives 19900, and 117 reaches the cap. 5000 at
    // +10000 stays on it, while 0 at -7000 drops to the floor.
    EXPECT_EQ(japaneseSentenceInterval(116, 0), 19900);
    EXPECT_EQ(japaneseSentenceInterval(117, 0), 20000);
    EXPECT_EQ(japaneseSentenceInterval(5000, 10000), 20000);
    EXPECT_EQ(japaneseSentenceInterval(0, -7000), 800);
}

// One list serves what is spoken and, beside a stored read-aloud text, what the balloon shows: a meaning
// of one character after its marker is in both (the balloon showed "りんご、" for りんご/木).
TEST(ListeningPlay, MeaningListsSpokenAndShown)
{
    // meanings fill jpMeaning from slot 1, and box is the expected boxText, the entries joined by
    // \r\n as stored. list is the spoken list joined by 、, each entry without its leading
    // character (two in the second case), so "x" leaves an empty place and "ab" gives "b".
    struct Case {
        std::vector<const char16_t*> meanings;
        const char16_t* box;
        const char16_t* list;
    } const cases[] = {
        {{u"\uE000りんご", u"\uE000木"}, u"\uE000りんご\r\n\uE000木", u"りんご、木"},
        {{u"\uE001\uE060反意語", u"\uE001\uE08C印"}, u"\uE001\uE060反意語\r\n\uE001\uE08C印", u"反意語、印"},
        {{u"\uE001\uE08D印"}, u"\uE001\uE08D印", u"\uE08D印"},
        {{u"x", u"ab"}, u"x\r\nab", u"、b"},
        {{}, u"", u""},
        {{u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"xAB", u"xCD"},
         u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\nxAB", u"、、、、、、、、、AB"},
    };
    for (const Case& c : cases) {
        CurrentItem item;
        // Slots are filled from 1; slot 0 is left as constructed.
        int i = 1;
        for (const char16_t* m : c.meanings)
            item.jpMeaning[size_t(i++)] = u(m);
        // In the last case only the first ten meanings reach boxText and list; xCD, the eleventh,
        // is in neither.
        const MeaningLists lists = meaningLists(item);
        EXPECT_EQ(lists.boxText, u(c.box));
        EXPECT_EQ(lists.list, u(c.list));
    }
}

TEST(ListeningPlay, ReverseMarkersShowAsArrowsUnlessTheListBeginsWithOne)
{
    EXPECT_EQ(showReverseMarkers(u(u"上\uE060下、左\uE060右")), u(u"上⇔下、左⇔右"));
    // A text that begins with a marker keeps every marker, the inner one too.
    EXPECT_EQ(showReverseMarkers(u(u"\uE060上\uE060下")), u(u"\uE060上\uE060下"));
}

TEST(ListeningPlay, SpeedMessages)
{
    EXPECT_EQ(speedMessage(300), u(u"標準より 0.3 秒遅くする。"));
    EXPECT_EQ(speedMessage(-7000), u(u"標準より 7 秒速くする。"));
    // Zero takes the slower wording. Whole seconds show no decimal, as 10000 gives 10, and the
    // rest one place, as -1500 gives 1.5.
    EXPECT_EQ(speedMessage(0), u(u"標準より 0 秒遅くする。"));
    EXPECT_EQ(speedMessage(10000), u(u"標準より 10 秒遅くする。"));
    EXPECT_EQ(speedMessage(-1500), u(u"標準より 1.5 秒速くする。"));
}

TEST(ListeningPlay, EnglishLineAndSpokenAnswerParts)
{
    // The left padding shrinks as the text grows: 10 characters get five spaces, 18 get one and 19
    // none.
    EXPECT_EQ(centredEnglishLine("abcdefghij", 2400, 12), "     abcdefghij");
    EXPECT_EQ(centredEnglishLine("abcdefghijklmnopqrs", 2400, 12), "abcdefghijklmnopqrs");
    EXPECT_EQ(centredEnglishLine("abcdefghijklmnopqr", 2400, 12), " abcdefghijklmnopqr");

    EXPECT_EQ(spokenAnswerPart("I have=I've"), "I've");             // "=" at position 7
    EXPECT_EQ(spokenAnswerPart("a=b c"), "a=b c");                   // at position 2: spoken whole
    // Positions count from 1: with the sign at 2 the whole text is spoken, and at 3 or 7 only what
    // follows it.
    EXPECT_EQ(spokenAnswerPart("ab=c"), "c");
    EXPECT_EQ(spokenAnswerPart(u(u"can＝be able")), "be able");      // the text match finds "＝" too

    struct Case {
        const char16_t* in;
        const char16_t* out;
    } const segments[] = {
        {u"=go", u"go"},       {u"a=go", u"go"},     {u"ab=go", u"go"},   {u"==go", u"=go"},
        {u"=a=bc", u"bc"},     {u"＝go", u"go"},      {u"go", u"go"},      {u"", u""},
    };
    // Each pair is a segment and what trimLeadingEquals leaves. "==go" loses one sign but "=a=bc"
    // loses everything up to the second, and a text without a sign, or an empty one, is returned
    // as it is.
    for (const Case& c : segments)
        EXPECT_EQ(trimLeadingEquals(u(c.in)), u(c.out)) << QString::fromUtf16(c.in).toStdString();
}

TEST(ListeningPlay, RecordStatesOfWordsAndSentences)
{
    // states are stored in 記 from slot 1, each beside a meaning and 正; word, noState and sentence
    // are what the two calls must give.
    struct Case {
        std::vector<const char*> states;
        int word;
        bool noState;
        int sentence;
    } const cases[] = {
        {{"2", "2"}, 2, false, 2},
        {{"0", "2"}, 1, false, 0},
        {{"0", "0"}, 0, false, 0},
        {{"1", "2"}, 1, false, 1},
        {{"0", "1"}, 1, false, 0},
        {{"5"}, 1, true, 1},
        {{}, 1, true, 1},
    };
    for (const Case& c : cases) {
        CurrentItem item;
        int i = 1;
        for (const char* s : c.states) {
            item.jpMeaning[size_t(i)] = "m";
            item.正[size_t(i)] = "a";
            item.記[size_t(i++)] = s;
        }
        // Starts false, so the check shows whether wordRecordState set it.
        bool noState = false;
        // Here the word state is 2 only when all states are 2 and 0 only when all are 0, and any
        // mixture gives 1. The sentence state is the lowest. The state "5", or no entry at all,
        // gives 1 for both and sets noState.
        EXPECT_EQ(wordRecordState(item, noState), c.word);
        EXPECT_EQ(noState, c.noState);
        EXPECT_EQ(sentenceRecordState(item), c.sentence);
    }
}

TEST(ListeningPlay, RaiseChangesTheFirstUnknownBeforeTheFirstEmptyEntry)
{
    CurrentItem item;
    for (int i = 1; i <= 3; ++i)
        item.jpMeaning[size_t(i)] = "m";
    item.記[1] = "1";
    item.記[2] = "0";
    item.記[3] = "0";
    // The 1 at slot 1 is passed over and the first 0, at slot 2, becomes 1. The second call raises
    // slot 3, and the third finds no 0 and returns false.
    EXPECT_TRUE(raiseFirstUnknown(item, false));
    EXPECT_EQ(item.記[2] + item.記[3], "10");
    EXPECT_TRUE(raiseFirstUnknown(item, false));
    EXPECT_FALSE(raiseFirstUnknown(item, false));
    EXPECT_EQ(item.記[1] + item.記[2] + item.記[3], "111");

    CurrentItem gap;
    gap.jpMeaning[2] = "m";
    gap.記[2] = "0";
    // Slot 1 is empty, so the 0 at slot 2, after it, is not raised.
    EXPECT_FALSE(raiseFirstUnknown(gap, false));
    gap.正[1] = "a";
    gap.記[1] = "0";
    // With 正 and a 0 now at slot 1, the call with the flag true returns true.
    EXPECT_TRUE(raiseFirstUnknown(gap, true));
}

TEST(ListeningPlay, RecordsWithMoreElementsThanTheArraysAreNoticed)
{
    const QString nineteen = QString("000m^").repeated(19);
    // Nineteen elements in a field fit the lists; a twentieth, in the second field or the first,
    // is reported.
    EXPECT_FALSE(recordOutgrowsLists("p||" + nineteen + "|c", "1"));
    EXPECT_TRUE(recordOutgrowsLists("p||" + nineteen + "000m^|c", "1"));
    EXPECT_TRUE(recordOutgrowsLists("p|" + QString("s^").repeated(20) + "|000m^|c", "1"));
    // With "B" and the longer element the edge is the same: 19 fit and 20 do not.
    EXPECT_FALSE(recordOutgrowsLists("q|" + QString("000001a00000000^").repeated(19) + "|c", "B"));
    EXPECT_TRUE(recordOutgrowsLists("q|" + QString("000001a00000000^").repeated(20) + "|c", "B"));
}

}  // namespace
