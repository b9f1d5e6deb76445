// The history files made from the kept drills: checked against a small model of which drill's lines
// belong in which file, over a table of the ways files go wrong and over random ones.
#include "study/saving/HistoryFromKept.h"

#include "platform/files/Cp932.h"
#include "study/saving/HistoryMerge.h"

#include <QDateTime>
#include <QHash>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <iostream>

namespace {

constexpr int cap = 100;

// A file's lines as one text, so that a failure shows them.
std::string text(const QList<QByteArray>& lines) { return QByteArray(lines.join('\n')).toStdString(); }

// A drill of the model: kept (with an identity) or saved before drills were kept.
struct ModelDrill {
    bool kept;
    QString identity;
    int day, minute;  // day 0 is 2026/11/01; minutes from 09:00
    QByteArray tag;   // equal tags at the same minute make equal study lines
    char conditions;  // equal conditions on one day make equal condition lines
};

QByteArray dayOf(int day)
{
    return QDate(2026, 11, 1).addDays(day).toString("yyyy/MM/dd").toLatin1();
}

QByteArray studyLineOf(const ModelDrill& d)
{
    const QTime end = QTime(9, 0).addSecs(60 * d.minute);
    return "000     2STDIC      2026/11/0109:00" + dayOf(d.day) + end.toString("hh:mm").toLatin1() + "00000 " + d.tag;
}

QByteArray conditionLineOf(const ModelDrill& d) { return dayOf(d.day) + "1000 conditions " + QByteArray(1, d.conditions); }

KeptDrill keptOf(const ModelDrill& d)
{
    const QString order = QStringLiteral("%1-%2").arg(d.day, 4, 10, QLatin1Char('0')).arg(d.minute, 5, 10, QLatin1Char('0'));
    return {d.identity, order, studyLineOf(d), conditionLineOf(d)};
}

// What the files hold when every drill's lines are in them once: the older drills' lines before the kept
// ones of the same time, the kept ones by their end and identity; the condition history's newest 100.
struct Model {
    std::vector<ModelDrill> drills;  // older drills first, each in time order

    QList<KeptDrill> kept() const
    {
        QList<KeptDrill> k;
        for (const ModelDrill& d : drills)
            if (d.kept)
                k << keptOf(d);
        return k;
    }
    HistoryFiles files() const
    {
        struct Sorted {
            QString time;
            int group;
            QString order;
            size_t at;
            const ModelDrill* drill;
        };
        auto ordered = [&](bool history) {
            std::vector<Sorted> all;
            for (size_t i = 0; i < drills.size(); ++i) {
                const ModelDrill& d = drills[i];
                const QByteArray line = history ? studyLineOf(d) : conditionLineOf(d);
                const KeptDrill k = keptOf(d);
                all.push_back({history ? studyHistoryLineTime(line) : conditionHistoryLineTime(line), d.kept ? 1 : 0,
                               k.order + ' ' + k.identity, i, &d});
            }
            std::stable_sort(all.begin(), all.end(), [](const Sorted& a, const Sorted& b) {
                return std::tie(a.time, a.group, a.order, a.at) < std::tie(b.time, b.group, b.order, b.at);
            });
            QList<QByteArray> lines;
            for (const Sorted& s : all)
                lines << (history ? studyLineOf(*s.drill) : conditionLineOf(*s.drill));
            return lines;
        };
        HistoryFiles f{ordered(true), ordered(false)};
        if (f.conditions.size() > cap)
            f.conditions.remove(0, f.conditions.size() - cap);
        return f;
    }
};

ModelDrill older(int day, int minute, char conditions = 'a')
{
    return {false, {}, day, minute, "older", conditions};
}

ModelDrill keptDrill(const char* identity, int day, int minute, const char* tag = "kept", char conditions = 'a')
{
    return {true, identity, day, minute, tag, conditions};
}

// The files of `model` as they went wrong: what `change` makes of its true files.
using Change = void (*)(HistoryFiles&);

// A drill's line lost: of equal lines the last (older drills' lines of the day came first).
void removeLine(QList<QByteArray>& lines, const QByteArray& line)
{
    if (const qsizetype at = lines.lastIndexOf(line); at >= 0)
        lines.removeAt(at);
}

TEST(HistoryFromKept, EveryWayAFileWentWrongComesBackToOneLinePerDrillInTimeOrder)
{
    struct Case {
        const char* name;
        Model model;
        Change change;
    };
    const ModelDrill a0 = keptDrill("a0", 10, 0), a1 = keptDrill("a1", 10, 60), a2 = keptDrill("a2", 10, 120);
    std::vector<ModelDrill> hundred;
    for (int i = 0; i < 110; ++i)
        hundred.push_back(older(i / 3, i % 3 * 10, char('a' + i % 5)));
    Model atTheCap{hundred};
    for (int i = 0; i < 5; ++i)
        atTheCap.drills.push_back(keptDrill(qPrintable(QStringLiteral("k%1").arg(i)), 40 + i, 0, "kept", char('a' + i)));
    Model yearsOfKeptDrills;
    for (int i = 0; i < 105; ++i)
        yearsOfKeptDrills.drills.push_back(keptDrill(qPrintable(QStringLiteral("y%1").arg(i, 3, 10, QLatin1Char('0'))), i, 0, "kept",
                                                     char('a' + i % 3)));
    const Case cases[] = {
        {"the files hold every line", Model{{older(1, 0), a0, a1}}, [](HistoryFiles&) {}},
        {"a kill or a backup lost the newest drill's lines", Model{{older(1, 0), a0, a1, a2}},
         [](HistoryFiles& f) {
             f.history.removeLast();
             f.conditions.removeLast();
         }},
        {"a stand-in data folder lost a drill in the middle", Model{{a0, a1, a2}},
         [](HistoryFiles& f) {
             f.history.removeAt(1);
             f.conditions.removeAt(1);
         }},
        {"a line doubled by a merge", Model{{older(1, 0), a0, a1, a2}},
         [](HistoryFiles& f) {
             f.history.insert(3, f.history[2]);
             f.conditions.insert(3, f.conditions[2]);
         }},
        {"older drills' equal condition lines on the first kept drill's day",
         Model{{older(10, -60), older(10, -30), a0}}, [](HistoryFiles& f) {
             f.history.removeLast();
             f.conditions.removeLast();
         }},
        {"older drills' equal condition lines and a doubled kept one on that day",
         Model{{older(10, -60), a0, a1}}, [](HistoryFiles& f) { f.conditions << f.conditions.last(); }},
        {"two computers' drills alike in one minute, the file holding one",
         Model{{keptDrill("a", 10, 0, "same"), keptDrill("b", 10, 0, "same")}},
         [](HistoryFiles& f) {
             f.history.removeLast();
             f.conditions.removeLast();
         }},
        {"two drills alike, both there", Model{{keptDrill("a", 10, 0, "same"), keptDrill("b", 10, 0, "same")}},
         [](HistoryFiles&) {}},
        {"a condition history out of time order at its cap", atTheCap,
         [](HistoryFiles& f) {
              // Ten days' lines appended after the newer ones (a computer whose clock was a month
             // behind), and then the newest line lost.
             std::rotate(f.conditions.begin(), f.conditions.begin() + 30, f.conditions.end());
             f.conditions.removeAt(69);
         }},
        {"the oldest kept lines the cap dropped stay dropped", yearsOfKeptDrills, [](HistoryFiles&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryFiles truth = c.model.files();
        HistoryFiles files = truth;
        c.change(files);
        const HistoryFiles mended = historiesFromKept(files, c.model.kept(), cap);
        EXPECT_EQ(text(mended.history), text(truth.history));
        EXPECT_EQ(text(mended.conditions), text(truth.conditions));
        // A second time nothing changes.
        const HistoryFiles again = historiesFromKept(mended, c.model.kept(), cap);
        EXPECT_EQ(text(again.history), text(mended.history));
        EXPECT_EQ(text(again.conditions), text(mended.conditions));
    }
}

// Lines no database keeps stay as they are: a hand-written note after the line it follows, another
// version's drill, a digit changed by hand (which then stands for its drill, not beside it).
TEST(HistoryFromKept, LinesNoDatabaseKeepsStayAndAHandEditStandsForItsDrill)
{
    const ModelDrill a0 = keptDrill("a0", 10, 0), a1 = keptDrill("a1", 10, 60);
    const QList<KeptDrill> kept{keptOf(a0), keptOf(a1)};
    const QByteArray note = "a note without a time", otherVersion = studyLineOf({false, {}, 10, 30, "other version", 'z'});
    HistoryFiles files{{studyLineOf(a0), note, otherVersion}, {conditionLineOf(a0), conditionLineOf(a1)}};
    HistoryFiles mended = historiesFromKept(files, kept, cap);
    EXPECT_EQ(text(mended.history), text((QList<QByteArray>{studyLineOf(a0), note, otherVersion, studyLineOf(a1)})));

    QByteArray edited = studyLineOf(a1);
    edited[edited.size() - 6] = '9';
    files.history = {studyLineOf(a0), edited};
    mended = historiesFromKept(files, kept, cap);
    EXPECT_EQ(text(mended.history), text(files.history));
    // A line changed beyond a hand's edit is another line: the drill gets its own beside it.
    QByteArray rewritten = studyLineOf(a1);
    rewritten.replace(rewritten.size() - 6, 6, "XXXXXX");
    files.history = {studyLineOf(a0), rewritten};
    EXPECT_EQ(historiesFromKept(files, kept, cap).history.size(), 3);
}

TEST(HistoryFromKept, AFileReSavedAsUtf8ComesBackInTheProgramsEncoding)
{
    QByteArray own;
    ASSERT_TRUE(platform::encodeCp932(QStringLiteral("000     2専門単語表　2026/11/0109:00 レッスン"), own));
    const QByteArray utf8 = QStringLiteral("000     2専門単語表　2026/11/0109:00 レッスン").toUtf8();
    bool changed = false;
    EXPECT_EQ(historyLinesInOwnEncoding({"\xEF\xBB\xBF" + utf8, utf8}, &changed), (QList<QByteArray>{own, own}));
    EXPECT_TRUE(changed);
    EXPECT_EQ(historyLinesInOwnEncoding({own, "ascii"}, &changed), (QList<QByteArray>{own, "ascii"}));
    EXPECT_FALSE(changed);
    EXPECT_EQ(historyLinesInOwnEncoding({"ascii only"}, &changed), QList<QByteArray>{"ascii only"});
    EXPECT_FALSE(changed);
}

// Random histories of older and kept drills (days with equal lines, two computers alike, a condition
// history past its cap), their files then broken at random: lines lost, doubled, days moved out of
// order. Each comes back to one line per drill in time order, and stays so.
TEST(HistoryFromKept, RandomBreaksComeBackToTheModel)
{
    std::mt19937 chance(74);
    auto roll = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(chance)); };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        Model model;
        const int olderDrills = roll(4) == 0 ? 0 : roll(120);
        for (int i = 0; i < olderDrills; ++i)
            model.drills.push_back(older(i / 4, i % 4 * 30, char('a' + roll(3))));
        const int firstKeptDay = olderDrills / 4 + (roll(2) ? 0 : 1);
        const int keptDrills = 1 + roll(60);
        int minute = olderDrills % 4 * 30 + 10;
        for (int i = 0; i < keptDrills; ++i) {
            // Now and then another computer's drill alike in the same minute.
            const bool alike = i > 0 && roll(8) == 0;
            if (!alike)
                minute += 10 + roll(400);
            const QByteArray tag = alike ? model.drills.back().tag : QByteArray::number(roll(3));
            const char conditions = alike ? model.drills.back().conditions : char('a' + roll(3));
            model.drills.push_back({true, QStringLiteral("id%1").arg(i), firstKeptDay + minute / 600, minute % 600, tag, conditions});
        }
        const HistoryFiles truth = model.files();
        HistoryFiles files = truth;
        const QList<KeptDrill> kept = model.kept();
        QHash<QString, bool> lostHistory, lostCondition;  // a drill's line is lost once
        for (int breaks = roll(5); breaks > 0; --breaks) {
            const KeptDrill& k = kept[roll(int(kept.size()))];
            switch (roll(4)) {
            case 0:
                if (!std::exchange(lostHistory[k.identity], true))
                    removeLine(files.history, k.history);
                if (!std::exchange(lostCondition[k.identity], true))
                    removeLine(files.conditions, k.condition);
                break;
            case 1:
                // A line that is there doubled; a merge puts the second copy after the first.
                if (const qsizetype at = files.history.indexOf(k.history); at >= 0 && !lostHistory.value(k.identity))
                    files.history.insert(std::min(at + roll(3), files.history.size()), k.history);
                if (const qsizetype at = files.conditions.lastIndexOf(k.condition); at >= 0 && !lostCondition.value(k.identity))
                    files.conditions.insert(at + 1, k.condition);
                break;
            case 2:
                if (!std::exchange(lostCondition[k.identity], true))
                    removeLine(files.conditions, k.condition);
                break;
            case 3: {
                // The lines of one day moved to the end, as a computer with a wrong clock appends them.
                const QByteArray day = k.condition.left(10);
                QList<QByteArray> moved;
                for (qsizetype i = 0; i < files.conditions.size();)
                    if (files.conditions[i].startsWith(day))
                        moved << files.conditions.takeAt(i);
                    else
                        ++i;
                files.conditions << moved;
                break;
            }
            }
        }
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        if (getenv("DEBUGHK") && text(mended.conditions) != text(truth.conditions)) {
            std::cerr << "FILE\n" << text(files.conditions) << "\nHIST\n" << text(files.history) << "\nKEPT\n";
            for (auto& k : kept) std::cerr << k.condition.toStdString() << "\n";
        }
        ASSERT_EQ(text(mended.history), text(truth.history));
        ASSERT_EQ(text(mended.conditions), text(truth.conditions));
        const HistoryFiles again = historiesFromKept(mended, kept, cap);
        ASSERT_EQ(text(again.history), text(mended.history));
        ASSERT_EQ(text(again.conditions), text(mended.conditions));
    }
}

}  // namespace
