/*
 * Turns the results at the end of a drill into stored values. deriveItemState folds the states of
 * an item's sub-questions into one item state and gathers data-error codes on the way.
 * memoryStateSlot maps a state to its count-array index. wordChangeArray goes through
 * wordTableSlot, so the recordset chosen and the statistics array counted in agree for every
 * course and kind; sentenceChangeArray chooses by level instead.
 */
#include "drill/WriteBack.h"

#include "study/database/StudyDb.h"

namespace {

// Marks for the Stop39 message. In the only branch that uses them all three flags are false, so
// that message always reads "Stop39 0 0 0".
QString flag(bool occurs) { return occurs ? QStringLiteral(" 1") : QStringLiteral(" 0"); }

}  // namespace

DerivedItemState deriveItemState(bool sentence, const CurrentItem::PartTexts& texts,
                                 const CurrentItem::PartTexts& states)
{
    DerivedItemState out;
    bool has0 = false, has1 = false, has2 = false;
    // A state outside "0".."2" adds one error code per such part and sets none of the flags.
    for (int j = 1; j <= CurrentItem::maxParts && !texts[size_t(j)].isEmpty(); ++j) {
        const QString& s = states[size_t(j)];
        if (s == u"0")
            has0 = true;
        else if (s == u"1")
            has1 = true;
        else if (s == u"2")
            has2 = true;
        else
            out.messages << (sentence ? QStringLiteral("Stop34") : QStringLiteral("Stop38"));
    }
    out.state = QStringLiteral("1");
    // Without a "0" or "1", a "2" makes the item 完全. Otherwise no part had a valid state, and the
    // item stays "1" with an error code; an item with no parts at all also lands here.
    if (!has0 && !has1) {
        if (has2)
            out.state = QStringLiteral("2");
        else if (sentence)
            out.messages << QStringLiteral("Stop36");
        else
            out.messages << QStringLiteral("Stop39") + flag(has0) + flag(has1) + flag(has2);
    }
    // For a sentence, a single "0" overrides everything. For a word, "0" applies only when neither
    // "1" nor "2" occurred, so states "0" and "2" give "1".
    if (sentence) {
        if (has0)
            out.state = QStringLiteral("0");
    } else if (!has1 && !has2) {
        if (has0)
            out.state = QStringLiteral("0");
        else
            out.messages << QStringLiteral("Stop3A");
    }
    return out;
}

int memoryStateSlot(const QString& state)
{
    if (state == u"2")
        return 0;
    if (state == u"1")
        return 1;
    if (state == u"0")
        return 2;
    return -1;
}

int wordTableSlot(const QString& course, const QString& kind)
{
    if (kind == u"1" && (course == course中学 || course == course高校 || course == course専門))
        return 1;
    if (kind == u"2" && (course == course中学 || course == course高校 || course == course専門))
        return 2;
    if (kind == u"3" && course == course専門)
        return 3;
    return 0;
}

StatisticsCounters::States* wordChangeArray(StatisticsCounters& c, const QString& course, const QString& kind)
{
    switch (wordTableSlot(course, kind)) {
    case 1:
        // Kind 2 counts toward 中学 in the 高校 course and toward 高校 otherwise; kind 3 counts toward
        // 中学.
        return course == course中学 ? &c.記憶単熟中学増 : course == course高校 ? &c.記憶単熟高校増 : &c.記憶単熟専門増;
    case 2:
        return course == course高校 ? &c.記憶単熟中学増 : &c.記憶単熟高校増;
    case 3:
        return &c.記憶単熟中学増;
    default:
        return nullptr;
    }
}

StatisticsCounters::States& sentenceChangeArray(StatisticsCounters& c, const QString& level)
{
    // Levels compare as text: "03" counts as 中学, while "3" or "" fall through to 専門.
    if (level >= QStringLiteral("00") && level <= QStringLiteral("04"))
        return c.記憶文中学増;
    if (level >= QStringLiteral("05") && level <= QStringLiteral("08"))
        return c.記憶文高校増;
    return c.記憶文専門増;
}
