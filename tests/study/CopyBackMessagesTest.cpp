// What a copy-back's note puts together: "copied" only where nothing else tells what became of the
// databases, the merge's sentence by whether equal lines could be told apart, and the changes after a
// failed carry-over on a line of their own.
#include "study/saving/CopyBackMessages.h"

#include <gtest/gtest.h>

namespace {

// These sentences are matched as substrings of a note, so any change to the wording in changesNote
// must be made here too, or cases pass or fail on the text alone.
const QString copied = QStringLiteral("このパソコンの学習データをデータフォルダにコピーしました。");
// Expected after a merge without a base when the data folder was behind, and also when baseNotHeld
// is set even though nothing was behind.
const QString equalOnceBehind = QStringLiteral("データフォルダの履歴ファイルに前にコピーした時の行がなかったので、同じ内容の行は一つにしてあります。");
// Expected only for a merge or a kept-apart line without a base, when neither behind nor
// baseNotHeld is set.
const QString equalOnceNoBase = QStringLiteral("前回コピーした時の記録が無いか読めなかったので、同じ内容の行は一つにしてあります。");
// Appears with a line kept apart while the data folder was behind; otherComputer appears instead
// for a plain merge that was not behind.
const QString bothDrills = QStringLiteral("履歴ファイルには両方の練習の行を入れました。");
const QString otherComputer = QStringLiteral("履歴ファイルには、ほかのパソコンでの練習の行も入れました。");

// Each case names text that must appear and text that must not, so it checks both what the note
// adds and what it leaves out.
TEST(CopyBackMessages, AChangesNoteSaysWhatHappenedAndOnlyThat)
{
    struct Case {
        const char* name;
        CopyBackChanges changes;
        QStringList present, absent;
    };
    // Each variant below copies behind or another variant and then sets one or two fields, so it
    // differs from its base by exactly those fields.
    CopyBackChanges behind;
    behind.behind = true;
    behind.dataFolder = QStringLiteral("/media/stick");
    CopyBackChanges behindFailed = behind;
    behindFailed.failed = true;
    CopyBackChanges behindKept = behind;
    behindKept.conflict = QStringLiteral("［残した］");
    behindKept.historiesMerged = true;
    CopyBackChanges behindDamaged = behind;
    behindDamaged.damaged = QStringLiteral("［壊れていた］");
    CopyBackChanges behindWithoutBase = behind;
    behindWithoutBase.historiesMerged = true;
    behindWithoutBase.withoutBase = true;
    CopyBackChanges mergedWithoutBase;
    mergedWithoutBase.historiesMerged = true;
    mergedWithoutBase.withoutBase = true;
    CopyBackChanges baseNotHeld = mergedWithoutBase;
    baseNotHeld.baseNotHeld = true;
    CopyBackChanges merged;
    merged.historiesMerged = true;
    CopyBackChanges keptApart;
    keptApart.conflict = QStringLiteral("［残した］");
    CopyBackChanges keptApartWithoutBase = keptApart;
    keptApartWithoutBase.withoutBase = true;
    // "copied" appears only when behind is set and no failure, kept-apart line or damaged file is
    // set.
    const Case cases[] = {
        {"nothing changed", {}, {}, {copied}},
        {"behind, copied", behind, {copied, QStringLiteral("/media/stick")}, {bothDrills, otherComputer}},
        {"behind, the copy failed", behindFailed, {}, {copied}},
        {"behind, one kept apart", behindKept, {QStringLiteral("［残した］"), bothDrills}, {copied}},
        {"behind, a damaged one", behindDamaged, {QStringLiteral("［壊れていた］")}, {copied}},
        {"behind, merged without base", behindWithoutBase, {copied, equalOnceBehind}, {equalOnceNoBase, bothDrills}},
        {"merged without base", mergedWithoutBase, {equalOnceNoBase}, {equalOnceBehind, otherComputer}},
        {"merged without the base's lines there", baseNotHeld, {equalOnceBehind}, {equalOnceNoBase, copied}},
        {"merged", merged, {otherComputer}, {bothDrills, equalOnceNoBase}},
        {"kept apart, nothing merged", keptApart, {QStringLiteral("［残した］")}, {bothDrills, otherComputer}},
        {"kept apart without base", keptApartWithoutBase, {equalOnceNoBase}, {bothDrills}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString note = changesNote(c.changes);
        for (const QString& text : c.present)
            EXPECT_TRUE(note.contains(text)) << note.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(note.contains(text)) << note.toStdString();
    }
    // A default changes value gives an empty note, not a blank line.
    EXPECT_TRUE(changesNote({}).isEmpty());
}

TEST(CopyBackMessages, AFailedCarryOverPutsTheChangesOnALineOfTheirOwn)
{
    const QStringList failures{QStringLiteral("LexaDB000.mdb（エラー番号 70）")};
    const QString alone = carryOverFailed(failures, QStringLiteral("/home/a/work"), {});
    EXPECT_TRUE(alone.contains(failures.first()));
    // With no changes, the note ends at the failure text and no CR LF follows it.
    EXPECT_FALSE(alone.endsWith(QStringLiteral("\r\n")));
    const QString withChanges = carryOverFailed(failures, QStringLiteral("/home/a/work"), QStringLiteral("［変わっていた］"));
    // The changes text is appended unaltered after exactly one CR LF.
    EXPECT_EQ(withChanges, alone + QStringLiteral("\r\n［変わっていた］"));

    // The lead sentence and each item are joined by CR LF, so lead, a, b gives "lead\r\na\r\nb",
    // with nothing after the last item.
    const QString history = historiesNotCopied(QStringLiteral("［前の文］"), {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(history.startsWith(QStringLiteral("［前の文］\r\n")));
    EXPECT_TRUE(history.endsWith(QStringLiteral("\r\na\r\nb")));
}

} // namespace
