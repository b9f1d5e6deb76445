// The history files made from the kept drills: checked against a small model of which drill's lines
// belong in which file and of when a condition line is a double, over a table of the ways files go
// wrong and over random ones.
#include "study/saving/HistoryFromKept.h"

#include "platform/files/Cp932.h"
#include "study/database/StudyDb.h"
#include "study/saving/HistoryLines.h"
#include "study/saving/HistoryMerge.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <random>
#include <utility>

namespace {

constexpr int cap = 100;

// A file's lines as one text, so that a failure shows them.
std::string text(const QList<QByteArray>& lines) { return QByteArray(lines.join('\n')).toStdString(); }

// A drill of the model: kept (with an identity, in one or more databases) or saved before drills were
// kept or by another version.
struct ModelDrill {
    bool kept;
    QString identity;  // empty: a row of the version before drills had identities
    int day, minute;   // day 0 is 2026/11/01; minutes from 09:00
    QByteArray tag;    // equal tags at the same minute make equal study lines, tags one digit apart near-equal ones
    char conditions;   // equal conditions on one day make equal condition lines
    unsigned databases = 1;  // the databases that hold a kept drill
    bool told = false;       // its lines as a save writes them: the study line tells the conditions
    bool shortStudy = false; // its study line cut before its conditions (it tells only the word table)
    char course = '1';       // high school; the specialist course keeps the junior-high table's name here
};

QByteArray dayOf(int day)
{
    return QDate(2026, 11, 1).addDays(day).toString("yyyy/MM/dd").toLatin1();
}

// The fields a save writes into both lines (from the flag to the second level range), the drill's
// conditions in its last item, and the lesson that ends both lines.
QByteArray sharedFieldsOf(const ModelDrill& d)
{
    return "02  200  100c:0" + QByteArray(50, ' ') + QByteArray("- start -").leftJustified(50)
         + (QByteArray("item ") + d.conditions).leftJustified(50) + "100100099";
}
const QByteArray lesson = "C:\\lessons|lesson.lxa";

QByteArray studyLineOf(const ModelDrill& d)
{
    const QTime end = QTime(9, 0).addSecs(60 * d.minute);
    const QByteArray head = "000     2" + QByteArray(d.course == '1' ? "STDIC" : "JTDIC").leftJustified(11) + "2026/11/0109:00" + dayOf(d.day) + end.toString("hh:mm").toLatin1() + "00000";
    // The tag stands in the statistics record, which a save writes before the conditions.
    if (!d.told || d.shortStudy)
        return head + ' ' + d.tag;
    return head + (' ' + d.tag).leftJustified(336) + sharedFieldsOf(d) + "0.5 200.5 10312110" + lesson;
}

QByteArray conditionLineOf(const ModelDrill& d)
{
    if (!d.told)
        return dayOf(d.day) + d.course + "000 conditions " + QByteArray(1, d.conditions);
    return dayOf(d.day) + d.course + sharedFieldsOf(d) + QByteArray(25, ' ') + lesson;
}

// The row a database keeps of the drill: its key (by its end and its place among the model's drills)
// and its identity, or for a row without one what the reading gives it.
QString keyOf(const ModelDrill& d, size_t serial)
{
    return keptLinesRowPrefix + QStringLiteral("%1-%2-%3").arg(d.day, 4, 10, QLatin1Char('0')).arg(d.minute, 5, 10, QLatin1Char('0')).arg(serial);
}

HistoryLines linesOf(const ModelDrill& d) { return {QString::fromLatin1(studyLineOf(d)), QString::fromLatin1(conditionLineOf(d))}; }

QString identityOf(const ModelDrill& d, size_t serial)
{
    return d.identity.isEmpty() ? keyOf(d, serial) + QLatin1Char('\n') + packKeptLines(linesOf(d)) : d.identity;
}

KeptDrill keptOf(const ModelDrill& d, size_t serial = 0)
{
    return {identityOf(d, serial), keyOf(d, serial).mid(keptLinesRowPrefix.size()), studyLineOf(d), conditionLineOf(d)};
}

// What the files hold when every drill's lines are in them once: the lines of drills no database holds
// (any more) before the kept ones of the same time, the kept ones by their end and identity; the
// condition history's newest 100.
struct Model {
    std::vector<ModelDrill> drills;  // older drills first, each in time order
    unsigned gone = 0;               // the databases deleted or damaged after the fact

    bool held(const ModelDrill& d) const { return d.kept && (d.databases & ~gone) != 0; }
    // The kept drills as the databases still there give them.
    QList<KeptDrill> kept() const
    {
        QList<KeptLines> databases;
        for (unsigned db = 0; db < 4; ++db) {
            if (gone & (1u << db))
                continue;
            KeptLines k;
            k.read = true;
            for (size_t i = 0; i < drills.size(); ++i)
                if (drills[i].kept && (drills[i].databases & (1u << db))) {
                    k.drills << linesOf(drills[i]);
                    k.keys << keyOf(drills[i], i);
                    k.identities << identityOf(drills[i], i);
                }
            databases << k;
        }
        return keptDrillsOf(databases);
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
                const KeptDrill k = keptOf(d, i);
                all.push_back({history ? studyHistoryLineTime(line) : conditionHistoryLineTime(line), held(d) ? 1 : 0,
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

// Condition lines by day and bytes: how many of each.
using DayCounts = std::map<QByteArray, std::map<QByteArray, int>>;

DayCounts byDay(const QList<QByteArray>& lines)
{
    DayCounts days;
    for (const QByteArray& line : lines)
        ++days[line.left(10)][line];
    return days;
}

// What the files cannot settle, by day: there the condition lines are not compared with what the drills
// wrote line for line. Each case is named, and only these are left out; on all but the first and the
// last, no line the drills wrote is missing.
struct Unsettled {
    QSet<QByteArray> lostAndDoubled;     // a line lost and another doubled: the count is the drills' again
    QSet<QByteArray> beforeFirstKept;    // a double before the first kept drill's day: no witness there
    QSet<QByteArray> studyLineDoubled;   // a line no database holds doubled in the study history: one
                                         // drill more there, which no file can tell from a real one
    QSet<QByteArray> likeAKeptLine;      // a line lost or doubled where a drill no database holds (gone, or
                                         // another version's) wrote a held drill's line: whether the line the
                                         // day lacks or holds twice is that one or another of the day's kept
                                         // lines, the counts do not tell, and a line the day holds may be a
                                         // double standing for a lost one: every line it could be comes back
    QSet<QByteArray> othersAlike;        // a line doubled where two drills no database holds wrote equal lines:
                                         // a second copy of theirs could be the extra one, by the counts
    QSet<QByteArray> changedUntold;      // a kept drill's line changed by hand where the study lines do not
                                         // tell conditions: the changed line may be taken for another
                                         // drill's, which then stays missing
    bool contains(const QByteArray& day) const
    {
        return lostAndDoubled.contains(day) || beforeFirstKept.contains(day) || studyLineDoubled.contains(day)
            || likeAKeptLine.contains(day) || othersAlike.contains(day) || changedUntold.contains(day);
    }
};

// A day's lines and how many of each, as one text.
std::string counted(const std::map<QByteArray, int>& lines)
{
    std::string out;
    for (const auto& [line, count] : lines)
        out += line.toStdString() + " x" + std::to_string(count) + "; ";
    return out;
}

// `mended`'s condition lines are the drills' (`truth`) on every day the files settle, in time order, and
// on the others none is missing but where a line was lost and another doubled or changed by hand untold;
// on the oldest day, which the cap may cut, no more than the drills wrote.
void expectConditionsAsWritten(const QList<QByteArray>& mended, const QList<QByteArray>& truth, const Unsettled& unsettled)
{
    const DayCounts got = byDay(mended), wrote = byDay(truth);
    const QByteArray cut = mended.isEmpty() ? QByteArray() : mended.first().left(10);
    std::set<QByteArray> days;
    for (const auto& [day, lines] : got)
        days.insert(day);
    for (const auto& [day, lines] : wrote)
        days.insert(day);
    for (const QByteArray& day : days) {
        if (unsettled.lostAndDoubled.contains(day) || unsettled.changedUntold.contains(day) || day < cut)
            continue;
        const std::map<QByteArray, int> none;
        const auto& g = got.count(day) ? got.at(day) : none;
        const auto& w = wrote.count(day) ? wrote.at(day) : none;
        if (day == cut && !unsettled.contains(day)) {
            for (const auto& [line, count] : g)
                EXPECT_LE(count, w.count(line) ? w.at(line) : 0) << line.toStdString();
        } else if (day == cut) {
            continue;
        } else if (unsettled.contains(day)) {
            for (const auto& [line, count] : w)
                EXPECT_GE(g.count(line) ? g.at(line) : 0, count) << "a line lost on " << day.toStdString() << ": " << line.toStdString();
        } else {
            EXPECT_EQ(counted(g), counted(w)) << "on " << day.toStdString();
        }
    }
    for (qsizetype i = 1; i < mended.size(); ++i)
        EXPECT_LE(mended[i - 1].left(10), mended[i].left(10)) << "out of time order at " << i;
}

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
    // Older drills and the first kept ones on one day, then kept drills enough that the cap keeps only
    // part of that day: older lines of other conditions than the kept ones of the day among them.
    Model capOnTheFirstKeptDay{{older(10, 0, 'a'), older(10, 1, 'b'), older(10, 2, 'b'), older(10, 3, 'c'),
                                keptDrill("f0", 10, 10, "kept", 'a'), keptDrill("f1", 10, 11, "kept", 'b'),
                                keptDrill("f2", 10, 12, "kept", 'a')}};
    for (int i = 0; i < 96; ++i)
        capOnTheFirstKeptDay.drills.push_back(keptDrill(qPrintable(QStringLiteral("n%1").arg(i)), 11 + i, 0, "kept", char('a' + i % 2)));
    // Kept drills between drills whose lines no database holds: another version's (B), and one whose
    // database was deleted (database 2, gone), all of one day with the same conditions.
    Model amongOthers{{keptDrill("a0", 10, 0), older(10, 30), keptDrill("a1", 10, 60), older(10, 90)}};
    amongOthers.drills.push_back({true, "g", 10, 100, "gone", 'a', 2u});
    amongOthers.drills.push_back({true, "", 10, 120, "no identity", 'a', 1u});
    amongOthers.gone = 2u;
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
        {"older drills' equal condition lines lost with the kept drill's on that day", Model{{older(10, -60), older(10, -30), a0}},
         [](HistoryFiles& f) {
             f.history.removeLast();
             f.conditions.remove(1, 2);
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
        {"the cap, its oldest day the first kept drill's, the newest line lost", capOnTheFirstKeptDay,
         [](HistoryFiles& f) {
             f.history.removeLast();
             f.conditions.removeLast();
         }},
        {"drills no database holds among the kept ones, one day's equal lines", amongOthers, [](HistoryFiles&) {}},
        {"drills no database holds among the kept ones, a kept drill's lines lost and another's doubled", amongOthers,
         [](HistoryFiles& f) {
             f.history.removeAt(2);
             f.conditions.removeAt(2);
             f.history.insert(1, f.history[0]);
             f.conditions << f.conditions[0];
         }},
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

    // Four bytes changed by hand: the drill's line as edited. Five: another line, beside which the
    // drill gets its own.
    QByteArray edited = studyLineOf(a1);
    edited.replace(edited.size() - 9, 4, "9999");
    files.history = {studyLineOf(a0), edited};
    mended = historiesFromKept(files, kept, cap);
    EXPECT_EQ(text(mended.history), text(files.history));
    QByteArray rewritten = studyLineOf(a1);
    rewritten.replace(rewritten.size() - 9, 5, "99999");
    files.history = {studyLineOf(a0), rewritten};
    EXPECT_EQ(text(historiesFromKept(files, kept, cap).history), text((QList<QByteArray>{studyLineOf(a0), rewritten, studyLineOf(a1)})));
}

// The lines `lineOf` makes of the drills `which` (by their place in `drills`), in that order.
QList<QByteArray> linesOf(const std::vector<ModelDrill>& drills, const std::vector<int>& which, QByteArray (*lineOf)(const ModelDrill&))
{
    QList<QByteArray> lines;
    for (const int d : which)
        lines << lineOf(drills[size_t(d)]);
    return lines;
}

// A line a hand's edit apart from a kept drill's that has lost its line is that drill's only where it
// can be nothing else: never another kept drill's line, a second copy of a line, a line of the first
// kept drill's minute or before (a drill saved before drills were kept may have ended then), nor a line
// as near to two such drills.
TEST(HistoryFromKept, AnotherDrillsLineIsNeverTakenForAHandEdit)
{
    struct Case {
        const char* name;
        std::vector<ModelDrill> drills;
        std::vector<int> file;      // the drills whose study lines the file holds, in order
        std::vector<int> expected;  // and those it then holds
    };
    const Case cases[] = {
        // The file lost b's line and holds a's twice, a merge's double.
        {"another kept drill's line, doubled", {keptDrill("f", 9, 0, "k"), keptDrill("a", 10, 0, "0"), keptDrill("b", 10, 0, "1")},
         {0, 1, 1}, {0, 1, 2}},
        {"a second copy of a line", {keptDrill("a", 10, 0, "0"), older(10, 30, 'a'), keptDrill("b", 10, 40, "1"),
                                      {false, {}, 10, 40, "2", 'a'}}, {0, 1, 3, 3}, {0, 1, 3, 3, 2}},
        {"an older drill's line of the first kept drill's minute", {{false, {}, 10, 0, "0", 'a'}, keptDrill("a", 10, 0, "1")},
         {0}, {0, 1}},
        {"a line as near to two drills", {keptDrill("a", 10, 0, "k"), keptDrill("b", 10, 40, "0"), keptDrill("c", 10, 40, "1"),
                                          {false, {}, 10, 40, "2", 'a'}}, {0, 3}, {0, 3, 1, 2}},
        {"two lines as near to one drill", {keptDrill("a", 10, 0, "k"), keptDrill("b", 10, 40, "0"), {false, {}, 10, 40, "1", 'a'},
                                            {false, {}, 10, 40, "2", 'a'}}, {0, 2, 3}, {0, 2, 3, 1}},
        {"a line edited by hand", {keptDrill("a", 10, 0, "k"), keptDrill("b", 10, 40, "0"), {false, {}, 10, 40, "2", 'a'}},
         {0, 2}, {0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<KeptDrill> kept;
        for (size_t i = 0; i < c.drills.size(); ++i)
            if (c.drills[i].kept)
                kept << keptOf(c.drills[i], i);
        const HistoryFiles files{linesOf(c.drills, c.file, studyLineOf), {}};
        EXPECT_EQ(text(historiesFromKept(files, kept, cap).history), text(linesOf(c.drills, c.expected, studyLineOf)));
    }
}

// A word table named in double-byte characters (a specialist table; half-width katakana take one byte)
// moves a study line's times further into its bytes: the drill's times are read as characters. A line
// of another drill that ends five minutes later, a byte apart, is never taken for an edit; a real edit of one
// byte, the first after the times, is.
TEST(HistoryFromKept, TimesAfterADoubleByteTableNameAreReadAsCharacters)
{
    auto line = [](const QString& end, const QString& rest) {
        QByteArray bytes;
        EXPECT_TRUE(platform::encodeCp932(QStringLiteral("000     2専門単語表阨ＢＣＤＥｱ2026/11/1109:00") + end + rest, bytes));
        return bytes;
    };
    const QByteArray first = line(QStringLiteral("2026/11/1109:30"), QStringLiteral("00000 first"));
    const QByteArray own = line(QStringLiteral("2026/11/1110:00"), QStringLiteral("00000 own"));
    const QByteArray later = line(QStringLiteral("2026/11/1110:05"), QStringLiteral("00000 own"));
    const QByteArray edited = line(QStringLiteral("2026/11/1110:00"), QStringLiteral("90000 own"));
    const QList<KeptDrill> kept{{"first", "1", first, "2026/11/11 a"}, {"own", "2", own, "2026/11/11 a"}};
    EXPECT_EQ(text(historiesFromKept({{first, later}, {}}, kept, cap).history), text((QList<QByteArray>{first, own, later})));
    EXPECT_EQ(text(historiesFromKept({{first, edited}, {}}, kept, cap).history), text((QList<QByteArray>{first, edited})));
}

// Condition lines the counts cannot settle stay as they are: a doubled line of a day before the first
// kept drill's (the study history of those days may have lost lines), and a day of other conditions
// that lacks more lines than it has kept drills (the lines it lacks are other drills', unknown).
TEST(HistoryFromKept, ConditionLinesTheCountsCannotSettleStayAsTheyAre)
{
    const ModelDrill before = older(1, 0, 'a'), k = keptDrill("k", 10, 0, "kept", 'a');
    const std::vector<ModelDrill> others{older(10, -90, 'b'), older(10, -60, 'b'), older(10, -30, 'b')};
    struct Case {
        const char* name;
        std::vector<ModelDrill> drills;
        QList<QByteArray> conditions;
    };
    const Case cases[] = {
        {"a doubled line before the first kept day", {before, k}, {conditionLineOf(before), conditionLineOf(before), conditionLineOf(k)}},
        {"a day lacking more lines than its kept drills", {others[0], others[1], others[2], k}, {conditionLineOf(others[0]), conditionLineOf(k)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryFiles files;
        for (const ModelDrill& d : c.drills)
            files.history << studyLineOf(d);
        files.conditions = c.conditions;
        EXPECT_EQ(text(historiesFromKept(files, {keptOf(k, 9)}, cap).conditions), text(c.conditions));
    }
}

// A drill's lines as a save writes them, its study line telling its conditions.
ModelDrill told(ModelDrill d)
{
    d.told = true;
    return d;
}

// Days worked by hand: the drills of one day (the study history holds each one's line), the condition
// lines the file holds and what it then holds, by drill. A line that comes back goes after the day's
// other lines (a condition line carries only its day).
TEST(HistoryFromKept, WorkedDaysOfConditionLines)
{
    struct Case {
        const char* name;
        std::vector<ModelDrill> drills;
        std::vector<int> file, expected;
    };
    const ModelDrill otherA = older(10, -30, 'a'), otherC = older(10, -20, 'c'), keptA = keptDrill("k", 10, 0, "k", 'a'),
                     keptA2 = keptDrill("l", 10, 30, "l", 'a'), keptB = keptDrill("m", 10, 30, "m", 'b');
    const ModelDrill toldA = told(otherA), toldB = told(older(10, -25, 'b')), toldC = told(otherC), toldKeptA = told(keptA),
                     toldKeptB = told(keptB);
    const Case cases[] = {
        {"every line there", {otherA, keptA, keptB}, {0, 1, 2}, {0, 1, 2}},
        {"a kept line doubled goes", {otherA, keptA, keptB}, {0, 1, 1, 2}, {0, 1, 2}},
        {"a kept drill's line lost comes back", {otherC, keptA, keptB}, {0, 2}, {0, 1, 2}},
        {"all alike, two lines lost behind one kept drill's", {otherA, older(10, -10, 'a'), keptA}, {2}, {0, 1, 2}},
        {"kept lines alike, a line of other conditions there: the lost one is theirs", {otherA, otherC, keptA, keptA2},
         {1, 2, 3}, {1, 0, 2, 3}},
        // The day lacks the other drill's line, which may be either kept drill's, and its study line does
        // not tell: both come back, one of them then twice.
        {"kept drills of two conditions, a line lost behind one of them, the study line untold", {otherA, keptA, keptB},
         {1, 2}, {0, 2, 1, 2}},
        {"kept drills of two conditions, a line lost behind one of them", {toldA, toldKeptA, toldKeptB}, {1, 2}, {0, 1, 2}},
        {"two lines lost behind two kept drills of other conditions", {toldA, toldB, toldKeptA, toldKeptB}, {2, 3},
         {0, 1, 2, 3}},
        // The day lacks more lines than it has kept drills: the lines it lacks are other drills' too, yet
        // the study lines tell whose are the kept drills' conditions.
        {"three lines lost beside two kept drills", {toldA, toldB, toldC, toldKeptA, toldKeptB}, {3, 4}, {0, 1, 3, 4}},
        {"a line lost and another doubled: as the file holds them", {otherA, otherC, keptA}, {1, 1, 2}, {1, 1, 2}},
        // The other drill's line comes back; the double stays, as the counts do not prove it one.
        {"a line lost and another doubled, told", {toldA, toldC, toldKeptA}, {1, 1, 2}, {1, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<KeptDrill> kept;
        HistoryFiles files;
        for (size_t i = 0; i < c.drills.size(); ++i) {
            files.history << studyLineOf(c.drills[i]);
            if (c.drills[i].kept)
                kept << keptOf(c.drills[i], i);
        }
        files.conditions = linesOf(c.drills, c.file, conditionLineOf);
        EXPECT_EQ(text(historiesFromKept(files, kept, cap).conditions), text(linesOf(c.drills, c.expected, conditionLineOf)));
    }
}

// Days whose study lines tell each drill's conditions, each drill under its own: a drill without its
// condition line gets back only a kept line of its conditions, none where the day holds none (its line
// is gone), so that a full history loses none of its older lines to the cap; a kept line that only a
// drill with its line could have written does not come back. A second repair changes nothing.
TEST(HistoryFromKept, ADrillGetsBackOnlyALineOfTheConditionsItsStudyLineTells)
{
    struct Case {
        const char* name;
        int lacking;     // of the five other drills of the last day, the first ones without their lines
        int keptDrills;  // under conditions of their own
    };
    for (const Case& c : {Case{"one line lost, two kept drills", 1, 2}, Case{"two lines lost, three kept drills", 2, 3}}) {
        SCOPED_TRACE(c.name);
        // Earlier days fill the condition history to its cap, the last day's lines included.
        std::vector<ModelDrill> drills;
        const int earlier = cap - 5 - c.keptDrills + c.lacking;
        for (int i = 0; i < earlier; ++i)
            drills.push_back(told(older(i / 4, i % 4 * 30, char('A' + i % 26))));
        for (int i = 0; i < 5; ++i)
            drills.push_back(told(older(40, i * 10, char('a' + i))));
        QList<KeptDrill> kept;
        for (int i = 0; i < c.keptDrills; ++i) {
            drills.push_back(told(keptDrill(QByteArray("k" + QByteArray::number(i)).constData(), 40, 100 + i * 10, "k", char('v' + i))));
            kept << keptOf(drills.back(), drills.size() - 1);
        }
        HistoryFiles files;
        for (size_t i = 0; i < drills.size(); ++i) {
            files.history << studyLineOf(drills[i]);
            if (i < size_t(earlier) || i >= size_t(earlier + c.lacking))
                files.conditions << conditionLineOf(drills[i]);
        }
        ASSERT_EQ(files.conditions.size(), cap);
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        EXPECT_EQ(text(mended.conditions), text(files.conditions));
        EXPECT_EQ(text(historiesFromKept(mended, kept, cap).conditions), text(mended.conditions));
    }

    // A lacks its line a; B, an older version's drill whose study line tells only its course, has its
    // line b; kept drills wrote a and y. a comes back, y does not: only B could have written it.
    const ModelDrill a = told(older(10, -30, 'a')), b = older(10, -20, 'b'), k = told(keptDrill("k", 10, 0, "k", 'a')),
                     k2 = told(keptDrill("l", 10, 10, "l", 'y'));
    const QList<KeptDrill> kept{keptOf(k, 2), keptOf(k2, 3)};
    const HistoryFiles files{{studyLineOf(a), studyLineOf(b), studyLineOf(k), studyLineOf(k2)},
                             {conditionLineOf(told(b)), conditionLineOf(k), conditionLineOf(k2)}};
    const HistoryFiles mended = historiesFromKept(files, kept, cap);
    EXPECT_EQ(text(mended.conditions), text(QList<QByteArray>{conditionLineOf(told(b)), conditionLineOf(a), conditionLineOf(k), conditionLineOf(k2)}));
    EXPECT_EQ(text(historiesFromKept(mended, kept, cap).conditions), text(mended.conditions));
}

// A drill no database keeps has its study line doubled by a merge (one drill more in the study history
// than there were) and a kept drill's two lines are lost, beside an older drill and another kept drill
// of the kept drills' conditions: the first repair gives every line back, and a second changes nothing,
// whether the drills' study lines tell their conditions or not.
TEST(HistoryFromKept, ARepairIsAtRestAfterAStudyLineDoubledAndAKeptDrillsLinesLost)
{
    for (const bool toldLines : {true, false}) {
        SCOPED_TRACE(toldLines ? "told" : "untold");
        ModelDrill before = older(10, -50, 'b'), gone = older(10, -20, 'a'), k = keptDrill("k", 10, 30, "k", 'b'),
                   k2 = keptDrill("l", 10, 80, "l", 'b');
        gone.tag = "gone";
        before.told = gone.told = k.told = k2.told = toldLines;
        const QList<KeptDrill> kept{keptOf(k, 2), keptOf(k2, 3)};
        const HistoryFiles files{{studyLineOf(before), studyLineOf(gone), studyLineOf(gone), studyLineOf(k2)},
                                 {conditionLineOf(before), conditionLineOf(gone), conditionLineOf(k2)}};
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        EXPECT_EQ(mended.history.size(), 5);
        for (const ModelDrill& d : {before, gone, k, k2})
            EXPECT_TRUE(mended.conditions.contains(conditionLineOf(d))) << conditionLineOf(d).toStdString();
        const HistoryFiles again = historiesFromKept(mended, kept, cap);
        EXPECT_EQ(text(again.history), text(mended.history));
        EXPECT_EQ(text(again.conditions), text(mended.conditions));
    }
}

// A kept drill's condition line changed by hand stands for no drill when the day's lines are counted:
// it stays, the kept drill's own line comes back beside it, and the other drills' lines it would have
// seemed to be stay or come back.
TEST(HistoryFromKept, AConditionLineChangedByHandStandsForNoDrill)
{
    const ModelDrill a0 = told(older(10, -30, 'a')), a1 = told(older(10, -20, 'a')), k = told(keptDrill("k", 10, 0, "k", 'a'));
    QByteArray changed = conditionLineOf(k);
    changed[changed.indexOf("item a") + 5] = 'q';
    const QByteArray a = conditionLineOf(k);
    const QList<KeptDrill> kept{keptOf(k)};
    // The other drill's line was the one the kept drill's stood for.
    EXPECT_EQ(text(historiesFromKept({{studyLineOf(a0), studyLineOf(k)}, {a, changed}}, kept, cap).conditions),
              text(QList<QByteArray>{changed, a, a}));
    // A merge doubled one of the other drills' lines: one of the three goes, not two.
    EXPECT_EQ(text(historiesFromKept({{studyLineOf(a0), studyLineOf(a1), studyLineOf(k)}, {a, a, a, changed}}, kept, cap).conditions),
              text(QList<QByteArray>{a, a, changed, a}));

    // On a later day without kept drills, a line written by hand beside the drills' own: the count takes
    // one of two equal real lines for a double, and the drill it was gives it back, for the note could be
    // no drill's line.
    const ModelDrill b0 = told(older(11, 0, 'b')), b1 = told(older(11, 10, 'b')), c0 = told(older(11, 20, 'c'));
    const QByteArray note = dayOf(11) + " a note";
    const HistoryFiles noted{{studyLineOf(a0), studyLineOf(k), studyLineOf(b0), studyLineOf(b1), studyLineOf(c0)},
                             {a, a, conditionLineOf(b0), conditionLineOf(b1), conditionLineOf(c0), note}};
    EXPECT_EQ(text(historiesFromKept(noted, kept, cap).conditions), text(noted.conditions));
}

// A study line changed by hand in its conditions is believed: its drill could have written none of the
// day's lines, so its own line stands for no drill, yet it is the line that drill's count stands for: a
// kept line doubled beside it still goes. Where the kept drill's line is of those conditions, it comes
// back for the drill beside the drill's own.
TEST(HistoryFromKept, AStudyLineChangedByHandIsBelieved)
{
    const ModelDrill a = told(older(10, -30, 'a')), k = told(keptDrill("k", 10, 0, "k", 'k')), kz = told(keptDrill("k", 10, 0, "k", 'z'));
    QByteArray changed = studyLineOf(a);
    changed[changed.indexOf("item a") + 5] = 'z';
    const QList<KeptDrill> kept{keptOf(k, 1)};
    EXPECT_EQ(text(historiesFromKept({{changed, studyLineOf(k)}, {conditionLineOf(a), conditionLineOf(k), conditionLineOf(k)}}, kept, cap).conditions),
              text(QList<QByteArray>{conditionLineOf(a), conditionLineOf(k)}));
    const QList<KeptDrill> keptZ{keptOf(kz, 1)};
    const HistoryFiles files{{changed, studyLineOf(kz)}, {conditionLineOf(a), conditionLineOf(kz)}};
    const HistoryFiles mended = historiesFromKept(files, keptZ, cap);
    EXPECT_EQ(text(mended.conditions), text(QList<QByteArray>{conditionLineOf(a), conditionLineOf(kz), conditionLineOf(kz)}));
    EXPECT_EQ(text(historiesFromKept(mended, keptZ, cap).conditions), text(mended.conditions));
}

// Condition lines sorted by their day, and the lines of a day by their bytes: a condition line carries
// only its day, so the repair may put a day's lines in another order than the drills wrote them.
QList<QByteArray> byDayThenBytes(QList<QByteArray> lines)
{
    std::sort(lines.begin(), lines.end(), [](const QByteArray& a, const QByteArray& b) { return std::pair(a.left(10), a) < std::pair(b.left(10), b); });
    return lines;
}

// The cap keeps the newest 100 condition lines, so it can have cut a day only where that day's drills
// and the later days' number more than 100 (the study history counts them, a line without a time as
// one of the day before it). A condition history whose first days the cap dropped but one line (a kept
// drill's among them), a later drill's line gone for good and another's doubled: the kept drill's line
// comes back into the room that leaves and the double goes; the day whose drills from it on number 100
// gets back the line it lacks, one drill more and it gets nothing (the cap may have taken it), now and
// at the next sign-in.
TEST(HistoryFromKept, TheCapMayHaveCutOnlyADayWhoseDrillsFromItOnOutnumberIt)
{
    const ModelDrill k0 = keptDrill("k0", 0, 0, "k0", 'z'), o0 = older(0, 10, 'z'), o1 = older(1, 0, 'a'), o1b = older(1, 10, 'a'),
                     k1 = keptDrill("k1", 1, 20, "k1", 'a'), gone = older(40, 0, 'g');
    struct Case {
        const char* name;
        int fillers;
        bool note;  // a study line without a time after day 1's first (no condition line doubled)
    };
    for (const Case& c : {Case{"day 1's drills and the later days' number 100", 96, false}, Case{"they number 101", 97, false},
                          Case{"a line without a time among them, the line before the newest 100", 97, true}}) {
        SCOPED_TRACE(c.name);
        const bool dayOneWhole = 2 + 1 + c.fillers + 1 + c.note <= cap;  // day 1's drills, the later days' and the one gone
        HistoryFiles files;
        for (const ModelDrill& d : {k0, o0, o1, o1b, k1})
            files.history << studyLineOf(d);
        if (c.note)
            files.history.insert(3, "a note without a time");
        QList<QByteArray> fillerLines;
        for (int i = 0; i < c.fillers; ++i) {
            const ModelDrill filler = older(2 + i / 4, i % 4 * 30, char('A' + i % 26));
            files.history << studyLineOf(filler);
            fillerLines << conditionLineOf(filler);
        }
        files.history << studyLineOf(gone);
        files.conditions = QList<QByteArray>{conditionLineOf(o1b), conditionLineOf(k1)} + fillerLines;
        if (!c.note)
            files.conditions.insert(50, files.conditions[49]);
        QList<QByteArray> expected{conditionLineOf(k0), conditionLineOf(o1b)};
        if (dayOneWhole)
            expected << conditionLineOf(o1);
        expected << conditionLineOf(k1) << fillerLines;
        const QList<KeptDrill> kept{keptOf(k0, 0), keptOf(k1, 4)};
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        EXPECT_EQ(text(mended.conditions), text(expected));
        EXPECT_EQ(text(historiesFromKept(mended, kept, cap).conditions), text(mended.conditions));
    }
}

// A learner past the cap whose every drill is kept (98 earlier days of one kept drill each), a drill
// whose database is gone lacking its line on a day where a kept drill wrote that line: the line comes
// back, as the days' drills number far fewer than the cap, whatever other drills whose databases are
// gone left there or on the next day.
TEST(HistoryFromKept, ALearnerPastTheCapWhoseDrillsAreKeptGetsBackTheLinesItsDaysDecide)
{
    struct Case {
        const char* name;
        std::vector<ModelDrill> last;  // the last days' drills; those of database 2 went
        std::set<QString> lost;        // the drills whose condition lines never reached the file
    };
    const auto goneDrill = [](const char* identity, int day, int minute, char conditions) {
        return told({true, identity, day, minute, identity, conditions, 2u});
    };
    const ModelDrill keptA = told(keptDrill("ka", 98, 20, "ka", 'a')), keptB = told(keptDrill("kb", 98, 40, "kb", 'b'));
    const Case cases[] = {
        {"another gone drill's line there", {goneDrill("g1", 98, 10, 'a'), keptA, goneDrill("g2", 98, 30, 'b')}, {"g1"}},
        {"another gone drill's line on the next day", {goneDrill("g1", 98, 10, 'a'), keptA, goneDrill("g2", 99, 30, 'b')}, {"g1"}},
        {"two drills lacking two kept drills' lines, a third gone drill's line there",
         {goneDrill("g1", 98, 10, 'a'), goneDrill("g2", 98, 15, 'b'), keptA, keptB, goneDrill("g3", 98, 50, 'c')}, {"g1", "g2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model model;
        for (int day = 0; day < 98; ++day)
            model.drills.push_back(told(keptDrill(qPrintable(QStringLiteral("e%1").arg(day)), day, 0, "e", char('A' + day % 26))));
        model.drills.insert(model.drills.end(), c.last.begin(), c.last.end());
        model.gone = 2u;
        Model without = model;
        std::erase_if(without.drills, [&](const ModelDrill& d) { return c.lost.count(d.identity) > 0; });
        const HistoryFiles truth = model.files();
        const HistoryFiles files{truth.history, without.files().conditions};
        const QList<KeptDrill> kept = model.kept();
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        EXPECT_EQ(text(mended.history), text(truth.history));
        EXPECT_EQ(text(byDayThenBytes(mended.conditions)), text(byDayThenBytes(truth.conditions)));
        EXPECT_EQ(text(historiesFromKept(mended, kept, cap).conditions), text(mended.conditions));
    }
}

// A kept drill's line older than the file's oldest comes back beside a line the last day lacks (a
// drill whose database is gone, its line lost, a kept drill of its day under the same conditions):
// the cap then cuts the older line again, and the next sign-in finds nothing to change, with a study
// history one drill past the cap (the whole cap and a small one).
TEST(HistoryFromKept, AKeptLineOlderThanTheFileLeavesTheRepairAtRest)
{
    for (const int lastDay : {99, 2}) {
        SCOPED_TRACE(lastDay + 1);
        Model model;
        model.drills.push_back(told(keptDrill("k0", 0, 0, "k0", 'z')));
        for (int i = 0; i < lastDay; ++i)
            model.drills.push_back(told(keptDrill(qPrintable(QStringLiteral("k%1").arg(i + 1)), 1, i, "k", char('a' + i % 2))));
        model.drills.push_back(told({true, "g", 1, lastDay, "g", 'a', 2u}));
        model.gone = 2u;
        const int smallCap = lastDay + 1;
        HistoryFiles truth = model.files();
        if (truth.conditions.size() > smallCap)
            truth.conditions.remove(0, truth.conditions.size() - smallCap);
        // The file: the last day's kept lines only.
        HistoryFiles files{truth.history, {}};
        for (const QByteArray& line : truth.conditions)
            if (line.startsWith(dayOf(1)))
                files.conditions << line;
        files.conditions.removeOne(conditionLineOf(model.drills.back()));
        const QList<KeptDrill> kept = model.kept();
        const HistoryFiles mended = historiesFromKept(files, kept, smallCap);
        EXPECT_EQ(text(byDayThenBytes(mended.conditions)), text(byDayThenBytes(truth.conditions)));
        EXPECT_EQ(text(historiesFromKept(mended, kept, smallCap).conditions), text(mended.conditions));
    }
}

// Lines that stand for no drill take room in the file too (a note, two copies of a line the count
// cannot tell the double of): the cap then cuts lines of a day whose drills and the later days' number
// no more than it. Of a file at its cap the oldest day may have been cut, so the next sign-in gives it
// nothing back and changes nothing (here with a cap of six lines).
TEST(HistoryFromKept, AFileAtItsCapMayHaveLostItsOldestDayToIt)
{
    constexpr int smallCap = 6;
    const ModelDrill k0 = told(keptDrill("k0", 10, 0, "k0", 'z')), keptA = told(keptDrill("ka", 11, 0, "ka", 'a')),
                     otherC = told(older(11, 10, 'c')), otherA = told(older(11, 20, 'a')), keptC = told(keptDrill("kc", 11, 30, "kc", 'c')),
                     lostA = told(older(11, 40, 'a')), last = told(older(12, 0, 'a'));
    const QList<KeptDrill> kept{keptOf(k0, 0), keptOf(keptA, 1), keptOf(keptC, 4)};
    const HistoryFiles files{linesOf({k0, keptA, otherC, otherA, keptC, lostA, last}, {0, 1, 2, 3, 4, 5, 6}, studyLineOf),
                             linesOf({k0, keptA, otherC, otherA, keptC, last}, {0, 1, 1, 2, 2, 3, 4, 5}, conditionLineOf) << dayOf(12) + " a note"};
    const HistoryFiles mended = historiesFromKept(files, kept, smallCap);
    ASSERT_EQ(mended.conditions.size(), smallCap);
    EXPECT_EQ(text(mended.conditions.mid(smallCap - 2)), text(QList<QByteArray>{conditionLineOf(last), dayOf(12) + " a note"}));
    EXPECT_EQ(text(historiesFromKept(mended, kept, smallCap).conditions), text(mended.conditions));
}

// What a day without kept drills holds that the count cannot prove a double stays: a note written
// twice by hand beside two drills' lines (one of them lost) is no drill's line, and a copy of two
// drills' equal lines beside an older version's drill and a note could be the extra one only if a
// drill that could have written it then lacked its line.
TEST(HistoryFromKept, ADayWithoutKeptDrillsKeepsWhatTheCountCannotProveADouble)
{
    const ModelDrill k = told(keptDrill("k", 10, 0, "k", 'k'));
    const QByteArray note = dayOf(11) + " a note";
    const ModelDrill a0 = told(older(11, 0, 'a')), a1 = told(older(11, 10, 'a')), b0 = told(older(11, 0, 'b')),
                     b1 = told(older(11, 10, 'b')), c = older(11, 20, 'c');
    struct Case {
        const char* name;
        std::vector<ModelDrill> drills;
        QList<QByteArray> conditions;
    };
    const Case cases[] = {
        {"a note twice", {a0, a1}, {conditionLineOf(a0), note, note}},
        {"a copy of equal lines beside an older version's drill", {b0, b1, c},
         {conditionLineOf(b0), note, conditionLineOf(b1), conditionLineOf(told(c))}},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.name);
        HistoryFiles files{{studyLineOf(k)}, QList<QByteArray>{conditionLineOf(k)} + x.conditions};
        for (const ModelDrill& d : x.drills)
            files.history << studyLineOf(d);
        EXPECT_EQ(text(historiesFromKept(files, {keptOf(k)}, cap).conditions), text(files.conditions));
    }
}

// A study line names the junior-high table for a drill of the specialist course too, so a drill whose
// line is gone (changed by hand) could have written the junior-high line or the specialist line of its
// conditions: where kept drills wrote both, both come back, and what they add to the day's count proves
// a line that came back for another drill (one whose study line tells only its course) a double. The
// repair goes on until the file stays, so a second changes nothing.
TEST(HistoryFromKept, WhatALineGivenBackProvesGoesInTheSameRepair)
{
    const auto drill = [](ModelDrill d, char course, bool shortStudy) {
        d.told = true;
        d.course = course;
        d.shortStudy = shortStudy;
        return d;
    };
    const ModelDrill keptJunior = drill(keptDrill("k", 10, 0, "k", 'a'), '0', false), courseOnly = drill(older(10, 10, 'c'), '1', true),
                     junior = drill(older(10, 20, 'a'), '0', false), keptSpecialist = drill(keptDrill("s", 10, 30, "s", 'a'), '2', true),
                     changed = drill(older(10, 40, 'a'), '2', false);
    QByteArray byHand = conditionLineOf(changed);
    byHand[byHand.indexOf("item ") + 5] = 'q';
    const QList<KeptDrill> kept{keptOf(keptJunior, 0), keptOf(keptSpecialist, 3)};
    const HistoryFiles files{linesOf({keptJunior, courseOnly, junior, keptSpecialist, changed}, {0, 1, 2, 3, 4}, studyLineOf),
                            {conditionLineOf(keptJunior), conditionLineOf(courseOnly), conditionLineOf(junior), conditionLineOf(keptSpecialist), byHand}};
    const HistoryFiles mended = historiesFromKept(files, kept, cap);
    const QByteArray a0 = conditionLineOf(keptJunior), a2 = conditionLineOf(keptSpecialist);
    EXPECT_EQ(text(mended.conditions), text(QList<QByteArray>{conditionLineOf(courseOnly), byHand, a0, a2, a0, a2}));
    EXPECT_EQ(text(historiesFromKept(mended, kept, cap).conditions), text(mended.conditions));
}

// Random learners past the cap whose every earlier drill is kept (one a day), 1 to 10 drills over it:
// the last one or two days hold 2 to 8 drills, each kept or its database gone, under conditions shared
// or its own, and 3 in 10 of their condition lines never reached the file. Every lost line a kept
// drill of its day wrote under the same conditions comes back, none stands twice, and a second repair
// changes nothing.
TEST(HistoryFromKept, LearnersPastTheCapGetBackEveryLineTheirDaysDecide)
{
    std::mt19937 chance(96);
    auto roll = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(chance)); };
    int comeBack = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        std::vector<ModelDrill> last;
        for (int day = 0, days = 1 + roll(2); day < days; ++day)
            for (int i = 0, drills = 2 + roll(7); i < drills; ++i) {
                const QByteArray tag = "n" + QByteArray::number(int(last.size()));
                const char conditions = roll(2) ? char('a' + roll(3)) : char('A' + int(last.size()));
                last.push_back(told({true, QString::fromLatin1(tag), day, 10 + 30 * i, tag, conditions, roll(10) < 3 + round % 3 * 2 ? 2u : 1u}));
            }
        const int earlier = cap + 1 + roll(10) - int(last.size());
        Model model;
        for (int day = 0; day < earlier; ++day)
            model.drills.push_back(told(keptDrill(qPrintable(QStringLiteral("e%1").arg(day)), day, 0, "e", char('A' + day % 26))));
        for (ModelDrill& d : last) {
            d.day += earlier;
            model.drills.push_back(d);
        }
        model.gone = 2u;
        // The lines lost, and of them those nothing brings back: a gone drill's, no kept drill of its day
        // under its conditions.
        Model without = model, expected = model;
        QSet<QByteArray> keptLines;
        for (const ModelDrill& d : model.drills)
            if (model.held(d))
                keptLines << conditionLineOf(d);
        for (const ModelDrill& d : last)
            if (roll(10) < 3) {
                std::erase_if(without.drills, [&](const ModelDrill& w) { return w.identity == d.identity; });
                if (!model.held(d) && !keptLines.contains(conditionLineOf(d)))
                    std::erase_if(expected.drills, [&](const ModelDrill& w) { return w.identity == d.identity; });
                else
                    comeBack += !model.held(d);
            }
        const HistoryFiles truth = model.files();
        const HistoryFiles files{truth.history, without.files().conditions};
        const QList<KeptDrill> kept = model.kept();
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        ASSERT_EQ(text(mended.history), text(truth.history));
        ASSERT_EQ(text(byDayThenBytes(mended.conditions)), text(byDayThenBytes(expected.files().conditions)));
        ASSERT_EQ(text(historiesFromKept(mended, kept, cap).conditions), text(mended.conditions));
    }
    // Gone drills' lines that their days decide were lost often enough to mean something.
    EXPECT_GT(comeBack, 50);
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
    // Without a mark, bytes the program's encoding does not read.
    ASSERT_FALSE(platform::decodeCp932(utf8, *std::make_unique<QString>()));
    EXPECT_EQ(historyLinesInOwnEncoding({utf8, "ascii"}, &changed), (QList<QByteArray>{own, "ascii"}));
    EXPECT_TRUE(changed);
    // An ASCII file saved with a byte-order mark loses the mark.
    EXPECT_EQ(historyLinesInOwnEncoding({"\xEF\xBB\xBF" "ascii", "only"}, &changed), (QList<QByteArray>{"ascii", "only"}));
    EXPECT_TRUE(changed);
}

// Half-width katakana in pairs are valid UTF-8 as well ("ﾎｱﾂｰ" are CE B1 C2 B0, "α°" in UTF-8): in a
// file the program's encoding reads they stay as they are.
TEST(HistoryFromKept, TheProgramsOwnEncodingStaysWhereItMightAlsoBeUtf8)
{
    QByteArray own;
    ASSERT_TRUE(platform::encodeCp932(QStringLiteral("2026/11/01 ﾎｱﾂｰ"), own));
    ASSERT_EQ(own.right(4), QByteArray("\xCE\xB1\xC2\xB0"));
    bool changed = true;
    EXPECT_EQ(historyLinesInOwnEncoding({own, "ascii"}, &changed), (QList<QByteArray>{own, "ascii"}));
    EXPECT_FALSE(changed);
}

// Random histories over two to four databases: drills saved before drills were kept (some of the first
// kept drill's day, one now and then of its minute with a line near-equal to its), kept drills each held
// by one or more databases (some in rows without identity), another version's drills among them, two
// computers' drills alike or near-equal in one minute, a condition history past its cap. Then databases
// deleted or damaged after the fact, and the files broken at random: lines lost, doubled, days moved out
// of order, a kept drill's condition line changed by hand. Every other round the lines are as a save
// writes them, the study lines telling the conditions. The study history comes back to one line per
// drill in time order (a second copy of a line no database holds stays: nothing proves it a double), the
// condition history to the lines the drills wrote (and those changed by hand) on every day the files
// settle, and on the others to no fewer (`Unsettled` names them); and a second repair changes nothing.
// A drill of a database that went gets a line of another length than the kept drills' of its minute:
// such a line, and one the learner edited by hand from the line of a kept drill of that minute that the
// file lost, cannot be told apart (and a line byte-equal to a kept drill's stands for that drill).
TEST(HistoryFromKept, RandomBreaksComeBackToTheModel)
{
    std::mt19937 chance(79);
    auto roll = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(chance)); };
    int rounds = 0, withGone = 0, withOthers = 0;
    constexpr int allRounds = 1500;
    for (int round = 0; round < allRounds; ++round) {
        SCOPED_TRACE(round);
        Model model;
        // In every third round each drill under conditions of its own (its own start and last items, as
        // in real use), so that drills of a day rarely write equal lines.
        const bool ownLines = round % 3 == 2;
        static const QByteArray own = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop0123456789";
        const auto conditionsOf = [&] { return ownLines ? own[roll(int(own.size()))] : char('a' + roll(3)); };
        const unsigned databases = 2 + unsigned(roll(3));
        const int olderDrills = roll(4) == 0 ? 0 : roll(120);
        for (int i = 0; i < olderDrills; ++i)
            model.drills.push_back(older(i / 4, i % 4 * 30, conditionsOf()));
        const int firstKeptDay = olderDrills / 4 + (roll(2) ? 0 : 1);
        const int keptDrills = 1 + roll(60);
        int minute = olderDrills % 4 * 30 + 10;
        for (int i = 0; i < keptDrills; ++i) {
            // Now and then another computer's drill alike or near-equal in the same minute.
            const int same = i > 0 ? roll(10) : 9;
            if (same > 1)
                minute += 10 + roll(400);
            const int day = firstKeptDay + minute / 600;
            const QByteArray tag = same == 0 ? model.drills.back().tag : QByteArray::number(roll(3));
            const char conditions = same == 0 ? model.drills.back().conditions : conditionsOf();
            if (i == 0 && roll(3) == 0)
                model.drills.push_back({false, {}, day, minute % 600, QByteArray::number(3 + roll(3)), conditions});
            if (i > 0 && roll(8) == 0)
                model.drills.push_back({false, {}, day, minute % 600 + 5, "other", conditionsOf()});
            const unsigned held = 1 + unsigned(roll(int((1u << databases) - 1)));
            const QString identity = roll(6) == 0 ? QString() : QStringLiteral("id%1").arg(i);
            model.drills.push_back({true, identity, day, minute % 600, tag, conditions, held});
        }
        for (unsigned db = 0; db < databases; ++db)
            if (roll(4) == 0)
                model.gone |= 1u << db;
        if (model.gone == (1u << databases) - 1)
            model.gone &= ~1u;
        if (std::none_of(model.drills.begin(), model.drills.end(), [&](const ModelDrill& d) { return model.held(d); }))
            model.gone = 0;
        for (ModelDrill& d : model.drills)
            if (d.kept && !model.held(d)) {
                d.tag = "gone" + d.tag;
                ++withGone;
            }
        withOthers += std::count_if(model.drills.begin(), model.drills.end(), [](const ModelDrill& d) { return d.tag == "other"; });
        // Every other round the lines as a save writes them, whose study lines tell the conditions.
        const bool toldRound = round % 2 == 1;
        for (ModelDrill& d : model.drills)
            d.told = toldRound;

        const HistoryFiles truth = model.files();
        HistoryFiles files = truth;
        QList<QByteArray> history = truth.history;  // what the study history comes back to
        const QList<KeptDrill> kept = model.kept();
        QHash<QString, bool> lostHistory, lostCondition;  // a drill's line is lost (or changed by hand) once
        QList<QByteArray> byHand;                          // condition lines changed by hand
        QSet<QByteArray> lostOn, doubledOn;
        Unsettled unsettled;
        QByteArray firstHeldDay;
        for (const ModelDrill& d : model.drills)
            if (model.held(d) && (firstHeldDay.isEmpty() || dayOf(d.day) < firstHeldDay))
                firstHeldDay = dayOf(d.day);
        for (int breaks = roll(6); breaks > 0; --breaks) {
            const size_t at = size_t(roll(int(model.drills.size())));
            const ModelDrill& d = model.drills[at];
            const QByteArray study = studyLineOf(d), condition = conditionLineOf(d);
            const QString identity = identityOf(d, at);
            const bool held = model.held(d);
            switch (roll(5)) {
            case 0:
                if (held && !std::exchange(lostHistory[identity], true))
                    removeLine(files.history, study);
                if (held && !std::exchange(lostCondition[identity], true)) {
                    removeLine(files.conditions, condition);
                    lostOn << condition.left(10);
                }
                break;
            case 1:
                // A line that is there doubled; a merge puts the second copy after the first.
                if (const qsizetype i = files.history.indexOf(study); i >= 0 && !lostHistory.value(identity)) {
                    files.history.insert(held ? std::min(i + roll(3), files.history.size()) : i + 1, study);
                    if (!held) {
                        history.insert(history.indexOf(study) + 1, study);
                        unsettled.studyLineDoubled << condition.left(10);
                    }
                }
                if (const qsizetype i = files.conditions.lastIndexOf(condition); i >= 0 && !lostCondition.value(identity)) {
                    files.conditions.insert(i + 1, condition);
                    doubledOn << condition.left(10);
                    if (condition.left(10) < firstHeldDay)
                        unsettled.beforeFirstKept << condition.left(10);
                }
                break;
            case 2:
                if (held && !std::exchange(lostCondition[identity], true)) {
                    removeLine(files.conditions, condition);
                    lostOn << condition.left(10);
                }
                break;
            case 3: {
                // The lines of one day moved to the end, as a computer with a wrong clock appends them.
                const QByteArray day = condition.left(10);
                QList<QByteArray> moved;
                for (qsizetype i = 0; i < files.conditions.size();)
                    if (files.conditions[i].startsWith(day))
                        moved << files.conditions.takeAt(i);
                    else
                        ++i;
                files.conditions << moved;
                break;
            }
            case 4:
                // A kept drill's condition line changed by hand: the change stays, and the drill's own line
                // comes back beside it.
                if (const qsizetype i = files.conditions.lastIndexOf(condition);
                    held && i >= 0 && !std::exchange(lostCondition[identity], true)) {
                    QByteArray& line = files.conditions[i];
                    line[toldRound ? line.indexOf("item ") + 5 : line.size() - 1] = char('q' + byHand.size());
                    byHand << line;
                    if (!toldRound)
                        unsettled.changedUntold << condition.left(10);
                }
                break;
            }
        }
        unsettled.lostAndDoubled = lostOn & doubledOn;
        QHash<QByteArray, int> heldLines, otherLines;  // condition lines of held drills and of the others
        for (const ModelDrill& d : model.drills)
            ++(model.held(d) ? heldLines : otherLines)[conditionLineOf(d)];
        for (const ModelDrill& d : model.drills) {
            const QByteArray day = dayOf(d.day), line = conditionLineOf(d);
            if (model.held(d) || !(lostOn.contains(day) || doubledOn.contains(day)))
                continue;
            if (heldLines.contains(line))
                unsettled.likeAKeptLine << day;
            if (doubledOn.contains(day) && otherLines.value(line) > 1)
                unsettled.othersAlike << day;
        }
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        ASSERT_EQ(text(mended.history), text(history));
        ASSERT_NO_FATAL_FAILURE(expectConditionsAsWritten(mended.conditions, truth.conditions + byHand, unsettled));
        if (HasFailure())
            return;
        const HistoryFiles again = historiesFromKept(mended, kept, cap);
        ASSERT_EQ(text(again.history), text(mended.history));
        ASSERT_EQ(text(again.conditions), text(mended.conditions));
        ++rounds;
    }
    // The rounds met what they are for.
    EXPECT_EQ(rounds, allRounds);
    EXPECT_GT(withGone, 100);
    EXPECT_GT(withOthers, 100);
}

// Random histories broken in more ways than the model above settles (any drill's condition line lost,
// a study line doubled alone, study lines of drills no database keeps changed by hand in their
// conditions or their word table, study lines that tell only their word table beside full condition
// lines, each drill's conditions its own): whatever the first repair makes of them, a second changes
// nothing.
TEST(HistoryFromKept, EveryRepairIsAtRest)
{
    std::mt19937 chance(93);
    auto roll = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(chance)); };
    static const QByteArray own = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnop0123456789";
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(round);
        const int form = round % 3;  // told, short lines, short study lines beside full condition lines
        const bool ownLines = round % 2 == 1;
        const auto conditionsOf = [&] { return ownLines ? own[roll(int(own.size()))] : char('a' + roll(3)); };
        Model model;
        const unsigned databases = 2 + unsigned(roll(3));
        for (int i = 0, olderDrills = 60 + roll(80); i < olderDrills; ++i)
            model.drills.push_back(older(i / 4, i % 4 * 30, conditionsOf()));
        int minute = 10;
        const int firstDay = int(model.drills.size()) / 4 + 1;
        for (int i = 0, keptDrills = 5 + roll(40); i < keptDrills; ++i) {
            minute += roll(4) == 0 ? 0 : 10 + roll(300);
            const int day = firstDay + minute / 600;
            if (roll(3) == 0)
                model.drills.push_back({false, {}, day, minute % 600 + 5, "other", conditionsOf()});
            model.drills.push_back({true, QStringLiteral("id%1").arg(i), day, minute % 600, QByteArray::number(roll(3)), conditionsOf(),
                                    1 + unsigned(roll(int((1u << databases) - 1)))});
        }
        for (unsigned db = 0; db < databases; ++db)
            if (roll(3) == 0)
                model.gone |= 1u << db;
        if (model.gone == (1u << databases) - 1)
            model.gone &= ~1u;
        for (ModelDrill& d : model.drills) {
            d.told = form != 1;
            d.shortStudy = form == 2;
            d.course = char('0' + roll(3));
            if (d.kept && !model.held(d))
                d.tag = "gone" + d.tag;
        }
        const QList<KeptDrill> kept = model.kept();
        HistoryFiles files = model.files();
        for (int breaks = 1 + roll(24); breaks > 0; --breaks) {
            const ModelDrill& d = model.drills[size_t(roll(int(model.drills.size())))];
            const QByteArray study = studyLineOf(d), condition = conditionLineOf(d);
            const qsizetype at = files.history.indexOf(study);
            switch (roll(6)) {
            case 0:
                removeLine(files.conditions, condition);
                break;
            case 1:
                if (at >= 0)
                    files.history.insert(at + 1, study);
                break;
            case 2:
                if (const qsizetype i = files.conditions.lastIndexOf(condition); i >= 0)
                    files.conditions.insert(i + 1, condition);
                break;
            case 3:
                // A study line no database keeps changed by hand: its conditions, or its word table.
                if (at >= 0 && !model.held(d)) {
                    QByteArray& line = files.history[at];
                    if (const qsizetype item = line.indexOf("item "); item >= 0)
                        line[item + 5] = 'z';
                    else
                        line.replace(9, 5, "JTDIC");
                }
                break;
            case 4:
                if (const qsizetype i = files.conditions.lastIndexOf(condition); i >= 0)
                    files.conditions[i][files.conditions[i].size() - 1] = 'q';
                break;
            case 5:
                removeLine(files.history, study);
                removeLine(files.conditions, condition);
                break;
            }
        }
        const HistoryFiles mended = historiesFromKept(files, kept, cap);
        const HistoryFiles again = historiesFromKept(mended, kept, cap);
        ASSERT_EQ(text(again.history), text(mended.history));
        ASSERT_EQ(text(again.conditions), text(mended.conditions));
    }
}

}  // namespace
