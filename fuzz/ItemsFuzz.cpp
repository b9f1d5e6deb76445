// Feeds arbitrary record texts and answers through parsing, packing, judging and the markup parser.
#include "fuzz/FuzzCheck.h"
#include "study/SharedTables.h"
#include "study/items/AnswerBox.h"
#include "study/items/AnswerJudging.h"
#include "study/items/CommentDisplay.h"
#include "study/items/ItemRecords.h"
#include "study/items/JudgePresentation.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

namespace {

// A parsed record packs to a text that parses and packs to itself.
void packingIsStable(const QString& record, const QString& kind)
{
    CurrentItem first;
    QString answer;
    parseItemRecordInto(first, record, QStringLiteral("key"), kind, answer);
    const QString packed = packItemRecordText(first, kind);
    CurrentItem second;
    parseItemRecordInto(second, packed, QStringLiteral("key"), kind, answer);
    check(packItemRecordText(second, kind) == packed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool filled = (fillSharedTables(), true);
    (void)filled;

    // The input is split at "\n" into a record, a typed answer and a marked-up text.
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList parts = input.split(u'\n');
    const QString record = parts.value(0);
    const QString typed = parts.value(1);
    const QString markup = parts.value(2);
    const int n = parts.size() > 3 ? int(parts[3].size() % 22) - 1 : 1;

    packingIsStable(record, QStringLiteral("B"));
    packingIsStable(record, QStringLiteral("1"));

    for (const bool sentence : {true, false}) {
        CurrentItem item;
        parseItemRecordInto(item, record, QStringLiteral("key"), sentence ? QStringLiteral("B") : QStringLiteral("2"),
                            item.curAnswer);
        for (int mode = 0; mode < 4; ++mode) {
            const CompareMode compare{(mode & 1) != 0, (mode & 2) != 0, (mode & 2) != 0};
            const int code = judgeTypedAnswer(item, sentence, n, typed, compare, sharedTables.contractionList);
            check(code >= 1 && code <= 5);
            check(item.variantCount >= 0 && item.variantCount <= CurrentItem::maxVariants);
            const JudgePresentation p = presentJudgeCode(code, sentence, item.typedAnswer, item.正[qBound(0, n, 20)],
                                                         item.judgeResult, item.bracketStart[1], item.diffStart,
                                                         item.diffEnd);
            check(p.highlightLength >= 0);
        }
    }

    const ParsedMarkup parsed = parseTextMarkup(markup);
    for (const MarkupMark& m : parsed.marks)
        check(m.start >= 0 && m.length >= 0 && m.start + m.length <= parsed.shown.size());
    check(parsed.marks.size() <= 25);

    (void)pronunciationNote(record);
    parseDisplayRecord(record);
    PlainAnswerBox box;
    prepareAnswerBox(box, record, n);
    (void)sentenceToCorrect(markup);
    return 0;
}
