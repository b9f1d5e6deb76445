// Turns the written demo content into stored rows: word and sentence records, marks and memory states.
#include "tools/demo/DemoData.h"

#include "study/database/StudyDb.h"

#include <QSet>
#include <algorithm>

namespace {

// Every stored meaning begins with a sign of the program's private-character font, which the listening
// play does not speak.
const QChar meaningMarker(0xE000);

// Pads with leading zeros to the given width, but a wider number is kept whole rather than cut:
// digits(7, 2) gives "07" and digits(123, 2) gives "123". The width checks in the callers keep
// every field within its width.
QString digits(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// A null pointer becomes an empty string, so optional fields of the demo tables can be left out.
QString u(const char* text)
{
    return QString::fromUtf8(text ? text : "");
}

// Blank text gives an empty list rather than one empty item. Empty pieces such as the middle of
// "a//b" are kept, and makeWordRow rejects them.
QStringList splitList(const QString& text)
{
    QStringList items;
    if (text.trimmed().isEmpty())
        return items;
    for (const QString& item : text.split(QLatin1Char('/')))
        items << item.trimmed();
    return items;
}

// "|" separates the fields of a stored record and "^" ends each list element, so neither may
// appear inside a field or an element.
bool hasSeparator(const QString& text)
{
    return text.contains(QLatin1Char('|')) || text.contains(QLatin1Char('^'));
}

// Contraction-list items that end without a blank; every other item ends with one.
bool contractionEndsWithBlank(int item)
{
    // The listed ranges are inclusive. For example, item 50 is not listed and must end with a
    // blank, while 45 and 100 are listed and must not.
    const bool bare = item == 45 || item == 46 || item == 51 || item == 52 || (item >= 55 && item <= 60)
        || item == 63 || item == 64 || item == 67 || item == 68 || (item >= 77 && item <= 116)
        || (item >= 133 && item <= 144);
    return !bare;
}

// "[", "]", "{", "}" must pair up without nesting, in at most 50 stretches, as the comment display needs.
bool checkMarkup(const QString& text, QString& error)
{
    // The bracket of the mark now open, or a null character when outside any mark. A closing
    // bracket must match it.
    QChar open;
    int stretches = 0;
    // The position just after the last closing bracket, where the current run of plain text began.
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[') || c == QLatin1Char('{')) {
            if (!open.isNull()) {
                error = QStringLiteral("nested mark at %1").arg(i + 1);
                return false;
            }
            // Counts the plain run before this mark as its own stretch, but only when that run is
            // not empty. For "ab[cd]ef" the "[" adds 1, the "]" adds 1, and the trailing "ef" adds
            // 1, giving 3.
            if (i > plainFrom)
                ++stretches;
            open = c;
        } else if (c == QLatin1Char(']') || c == QLatin1Char('}')) {
            const QChar expected = c == QLatin1Char(']') ? QLatin1Char('[') : QLatin1Char('{');
            if (open != expected) {
                error = QStringLiteral("unpaired mark at %1").arg(i + 1);
                return false;
            }
            open = QChar();
            ++stretches;
            plainFrom = i + 1;
        }
    }
    if (!open.isNull()) {
        error = QStringLiteral("mark left open");
        return false;
    }
    // The plain text after the last mark, or the whole text when there is no mark, is one more
    // stretch. Empty text counts as zero stretches and passes.
    if (plainFrom < text.size())
        ++stretches;
    if (stretches > 50) {
        error = QStringLiteral("more than 50 marked stretches");
        return false;
    }
    return true;
}

// 32-bit FNV-1a over the UTF-16 code units. Unsigned arithmetic wraps modulo 2^32, and the same
// key always gives the same hash, so planned marks are stable from run to run.
quint32 keyHash(const QString& key)
{
    quint32 h = 2166136261u;
    for (const QChar c : key) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

}  // namespace

// Turns notation into plain answer text plus a mark string. "(x)" marks the one optional stretch,
// "{text=N}" is a contraction slot with item N, and "[text=alt=alt...]" is a free slot with
// alternatives. Positions are 1-based in the answer text. Example: "a (b) [c=d]" gives the text "a
// b c" and the mark string "03030001050501d".
bool parseAnswerNotation(const QString& notation, QString& answerText, QString& markInfo, QString& error)
{
    struct ContractionSlot { int start, length, item; };
    struct FreeSlot { int start, end; QString text; };
    QString text;
    // A start of 0 means there is no optional part, since real positions start at 1. The "("
    // branch relies on this to allow only one.
    int optionalStart = 0, optionalEnd = 0;
    bool inOptional = false;
    std::vector<ContractionSlot> contractions;
    std::vector<FreeSlot> freeSlots;

    for (qsizetype i = 0; i < notation.size(); ++i) {
        const QChar c = notation.at(i);
        if (c == QLatin1Char('(')) {
            if (inOptional || optionalStart) {
                error = QStringLiteral("only one optional part");
                return false;
            }
            inOptional = true;
            optionalStart = int(text.size()) + 1;
        } else if (c == QLatin1Char(')')) {
            // A text length still below the recorded start means nothing was added since "(", as
            // in "()" where the start is 1 and the length is 0.
            if (!inOptional || int(text.size()) < optionalStart) {
                error = QStringLiteral("empty or unopened optional part");
                return false;
            }
            inOptional = false;
            optionalEnd = int(text.size());
        } else if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char(']');
            // A slot runs to the next closing bracket of its own kind. Everything between the
            // brackets is taken literally, so "(" or the other bracket kind inside a slot is not
            // read as notation.
            const qsizetype end = notation.indexOf(close, i + 1);
            if (end < 0) {
                error = QStringLiteral("slot not closed");
                return false;
            }
            // The first piece is the text shown in the answer. The remaining pieces are the
            // contraction item or the accepted alternatives.
            const QStringList pieces = notation.mid(i + 1, end - i - 1).split(QLatin1Char('='));
            if (pieces.size() < 2 || pieces.first().isEmpty()) {
                error = QStringLiteral("slot needs text=replacement");
                return false;
            }
            const int start = int(text.size()) + 1;
            text += pieces.first();
            const int last = int(text.size());
            if (c == QLatin1Char('{')) {
                bool ok = false;
                const int item = pieces.at(1).toInt(&ok);
                // A contraction slot takes exactly one replacement, a whole number from 1 to 182.
                // For example, "{can't=45}" passes, while "{can't=45=46}" and "{can't=x}" fail.
                if (pieces.size() != 2 || !ok || item < 1 || item > 182) {
                    error = QStringLiteral("contraction item must be 1..182");
                    return false;
                }
                if (pieces.first().endsWith(QLatin1Char(' ')) != contractionEndsWithBlank(item)) {
                    error = QStringLiteral("contraction item %1 and \"%2\" disagree on the trailing blank")
                                .arg(item).arg(pieces.first());
                    return false;
                }
                // The length equals the size of the slot's text. The start is 1-based, hence the
                // added 1.
                contractions.push_back({start, last - start + 1, item});
            } else {
                // Each alternative becomes its own slot over the same span, so "[c=d=e]" counts as
                // two slots toward the limit of 10.
                for (qsizetype k = 1; k < pieces.size(); ++k) {
                    if (pieces.at(k).size() > 99) {
                        error = QStringLiteral("alternative longer than 99 characters");
                        return false;
                    }
                    freeSlots.push_back({start, last, pieces.at(k)});
                }
            }
            // Jumps to the closing bracket; the loop's increment then moves past it.
            i = end;
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            error = QStringLiteral("unopened slot");
            return false;
        } else {
            text += c;
        }
    }
    if (inOptional) {
        error = QStringLiteral("optional part not closed");
        return false;
    }
    // The 999 limit matches the three-digit length field that makeSentenceRow writes before the
    // text.
    if (text.trimmed().isEmpty() || text.size() > 999 || hasSeparator(text)) {
        error = QStringLiteral("answer text empty, too long or holding a separator");
        return false;
    }
    for (const FreeSlot& s : freeSlots) {
        if (hasSeparator(s.text)) {
            error = QStringLiteral("alternative holding a separator");
            return false;
        }
    }
    // The optional part counts as one slot when present.
    const size_t slotCount = (optionalStart ? 1 : 0) + contractions.size() + freeSlots.size();
    if (slotCount > 10) {
        error = QStringLiteral("more than 10 slots take no part in judging");
        return false;
    }
    // Every marked position is written with two digits.
    const bool marksOutOfRange = optionalEnd > 99
        || std::any_of(contractions.begin(), contractions.end(), [](const auto& s) { return s.start + s.length - 1 > 99; })
        || std::any_of(freeSlots.begin(), freeSlots.end(), [](const auto& s) { return s.end > 99; });
    if (marksOutOfRange) {
        error = QStringLiteral("marked position beyond character 99");
        return false;
    }

    answerText = text;
    // The mark string starts with four two-digit fields: optional start, optional end, contraction
    // count and free-slot count. Each contraction then takes seven characters (start, length,
    // three-digit item). Each free slot takes its start, end and alternative length, followed by
    // the alternative itself.
    markInfo = digits(optionalStart, 2) + digits(optionalEnd, 2) + digits(int(contractions.size()), 2)
        + digits(int(freeSlots.size()), 2);
    for (const ContractionSlot& s : contractions)
        markInfo += digits(s.start, 2) + digits(s.length, 2) + digits(s.item, 3);
    for (const FreeSlot& s : freeSlots)
        markInfo += digits(s.start, 2) + digits(s.end, 2) + digits(int(s.text.size()), 2) + s.text;
    return true;
}

// The marks are derived only from the key, so each item gets the same made-up history every time.
// The band h % 100 chooses a profile: 0–61 never practised, 62–77 counted but still state 0, 78–92
// vaguely known, 93–99 fully known.
StudyMarks planStudyMarks(const QString& key, int subQuestions)
{
    StudyMarks marks;
    const quint32 h = keyHash(key);
    const int band = int(h % 100);
    for (int i = 0; i < subQuestions; ++i) {
        // Adding 7 per sub-question makes the meanings of one item differ from each other while
        // staying reproducible.
        const quint32 r = (h >> 8) + quint32(i) * 7u;
        QString state = QStringLiteral("0");
        int count = 0;
        if (band < 62) {
            // never practised
        } else if (band < 78) {
            count = 1 + int(r % 3);
        } else if (band < 93) {
            // vaguely known: the first meaning is うろ覚え, later ones mixed with 完全
            state = (i == 0 || r % 3 != 0) ? QStringLiteral("1") : QStringLiteral("2");
            count = 2 + int(r % 5);
        } else {
            state = QStringLiteral("2");
            count = 4 + int(r % 6);
        }
        marks.subStates << state;
        marks.subCounts << count;
    }
    const int most = marks.subCounts.isEmpty() ? 0 : *std::max_element(marks.subCounts.begin(), marks.subCounts.end());
    // The item count is the largest sub-question count plus 0 to 2, capped at 99 to fit two
    // digits. For example, a largest count of 5 with (h >> 20) % 3 == 2 gives 7. An item with no
    // counted answers stays at 0.
    marks.itemCount = most == 0 ? 0 : std::min(99, most + int((h >> 20) % 3));
    return marks;
}

// Gives "2" only when every state is "2" and "0" only when every state is "0". Any mix, any "1",
// or an empty list gives "1".
QString wordItemState(const QStringList& subStates)
{
    const bool zero = subStates.contains(QStringLiteral("0"));
    const bool one = subStates.contains(QStringLiteral("1"));
    const bool two = subStates.contains(QStringLiteral("2"));
    if (!zero && !one && two)
        return QStringLiteral("2");
    if (!one && !two && zero)
        return QStringLiteral("0");
    return QStringLiteral("1");
}

// Unlike a word, a sentence with any unanswered part ("0") is "0" as a whole. It is "2" only when
// all parts are "2", and otherwise "1", which includes an empty list.
QString sentenceItemState(const QStringList& subStates)
{
    if (subStates.contains(QStringLiteral("0")))
        return QStringLiteral("0");
    if (!subStates.contains(QStringLiteral("1")) && subStates.contains(QStringLiteral("2")))
        return QStringLiteral("2");
    return QStringLiteral("1");
}

namespace {

// Marks of an item nobody has practised: every sub-question 全然, no answers counted.
StudyMarks freshStudyMarks(int subQuestions)
{
    StudyMarks marks;
    for (int i = 0; i < subQuestions; ++i) {
        marks.subStates << QStringLiteral("0");
        marks.subCounts << 0;
    }
    return marks;
}

}  // namespace

// Checks the word, then builds the record. The fields are the pronunciation, then each synonym
// followed by "^", then for each meaning its state, its two-digit count, the meaning marker, the
// meaning and "^", and last the comment. The fields are joined by "|". On failure only the error
// is set, with the headword in front.
bool makeWordRow(const DemoWord& word, DemoWordRow& row, QString& error, bool practised)
{
    const QString english = u(word.english);
    const auto fail = [&](const QString& why) {
        error = QStringLiteral("word \"%1\": %2").arg(english, why);
        return false;
    };
    // Comparing with the trimmed text rejects leading and trailing blanks, so the headword can be
    // compared by case alone when makeDemoDatabase checks for duplicates.
    if (english.isEmpty() || english.size() > 60 || english.trimmed() != english)
        return fail(QStringLiteral("headword empty, longer than 60 or with surrounding blanks"));
    if (english.startsWith(QStringLiteral("zzzz"), Qt::CaseInsensitive))
        return fail(QStringLiteral("headword in the control-row range"));
    if (word.level < 0 || word.level > 10)
        return fail(QStringLiteral("level outside 0..10"));
    const QString pron = u(word.pron);
    // Stress marks such as "′" may appear inside a pronunciation, as in "ァa′lgorithm", but not as
    // its first character.
    if (pron.contains(QLatin1Char('|')) || pron.startsWith(QChar(0x2032)) || pron.startsWith(QChar(0x2019)))
        return fail(QStringLiteral("pronunciation holds \"|\" or starts with a stress mark"));
    const QStringList synonyms = splitList(u(word.synonyms));
    const QStringList meanings = splitList(u(word.meanings));
    if (synonyms.size() > 19 || meanings.isEmpty() || meanings.size() > 19)
        return fail(QStringLiteral("needs 1..19 meanings and at most 19 synonyms"));
    // The element checks cover synonyms and meanings alike, because both are stored as "^"-ended
    // lists.
    for (const QString& s : synonyms + meanings) {
        if (s.isEmpty() || hasSeparator(s))
            return fail(QStringLiteral("empty list element or one holding a separator"));
    }
    const QString comment = u(word.comment);
    QString why;
    if (!checkMarkup(comment, why))
        return fail(QStringLiteral("comment: ") + why);

    // Each meaning is one sub-question, so the mark lists have exactly one entry per meaning, and
    // the at(i) calls below stay in range.
    const int subQuestions = int(meanings.size());
    const StudyMarks marks = practised ? planStudyMarks(english, subQuestions) : freshStudyMarks(subQuestions);
    QString record = pron + QLatin1Char('|');
    for (const QString& s : synonyms)
        record += s + QLatin1Char('^');
    record += QLatin1Char('|');
    for (qsizetype i = 0; i < meanings.size(); ++i)
        record += marks.subStates.at(i) + digits(marks.subCounts.at(i), 2) + meaningMarker + meanings.at(i)
            + QLatin1Char('^');
    record += QLatin1Char('|') + comment;

    row.english = english;
    // The level is 0 to 10, checked above, and is written as two digits, such as "07".
    row.level = digits(word.level, 2);
    row.state = wordItemState(marks.subStates);
    row.count = digits(marks.itemCount, 2);
    row.record = record;
    // A missing reading gives a null variant rather than an empty string.
    row.readAloud = word.readAloud ? QVariant(u(word.readAloud)) : QVariant();
    return true;
}

// Validates the sentence and builds its record: the question, then the answer parts each ended by
// "^", then the comment, joined by "|". The six-digit number is also the key for the planned
// marks.
bool makeSentenceRow(const DemoSentence& sentence, DemoSentenceRow& row, QString& error, bool practised)
{
    const QString number = u(sentence.number);
    const auto fail = [&](const QString& why) {
        error = QStringLiteral("sentence %1: %2").arg(number, why);
        return false;
    };
    if (number.size() != 6 || std::any_of(number.begin(), number.end(), [](QChar c) { return !c.isDigit(); }))
        return fail(QStringLiteral("number must be six digits"));
    const QString question = u(sentence.question);
    const QString comment = u(sentence.comment);
    QString why;
    if (question.isEmpty() || question.contains(QLatin1Char('|')))
        return fail(QStringLiteral("question empty or holding \"|\""));
    if (!checkMarkup(question, why) || !checkMarkup(comment, why))
        return fail(QStringLiteral("markup: ") + why);
    if (sentence.answers.empty() || sentence.answers.size() > 19)
        return fail(QStringLiteral("needs 1..19 answer parts"));

    const int subQuestions = int(sentence.answers.size());
    const StudyMarks marks = practised ? planStudyMarks(number, subQuestions) : freshStudyMarks(subQuestions);
    QString parts;
    for (size_t i = 0; i < sentence.answers.size(); ++i) {
        QString text, markInfo;
        if (!parseAnswerNotation(u(sentence.answers[i].answer), text, markInfo, why))
            return fail(QStringLiteral("part %1: %2").arg(i + 1).arg(why));
        const int hint = sentence.answers[i].hint;
        // The hint must be shorter than the answer text and fit two digits. With the answer "a b
        // c", hints 0 to 4 pass and 5 fails.
        if (hint < 0 || hint >= text.size() || hint > 99)
            return fail(QStringLiteral("part %1: hint must be shorter than the answer").arg(i + 1));
        // Each part stores its two-digit hint, its state, its three-digit text length, the text
        // and the mark string. Unlike a word meaning, a part stores no answer count.
        parts += digits(hint, 2) + marks.subStates.at(qsizetype(i)) + digits(int(text.size()), 3) + text + markInfo
            + QLatin1Char('^');
    }

    row.number = number;
    row.state = sentenceItemState(marks.subStates);
    row.count = digits(marks.itemCount, 2);
    row.record = question + QLatin1Char('|') + parts + QLatin1Char('|') + comment;
    row.readAloud = sentence.readAloud ? QVariant(u(sentence.readAloud)) : QVariant();
    return true;
}

// Converts every table and sentence, stopping at the first failure with a message. Because db is
// reset first and filled as it goes, a failure can leave it partly filled.
bool makeDemoDatabase(const DemoContent& content, DemoDatabase& db, QString& error)
{
    db = DemoDatabase();
    // BDIC is placed among the taken names first, so no word table can use that name. Names are
    // compared in upper case, so "abc" and "ABC" count as repeats.
    QSet<QString> tableNames{BDIC};
    for (const DemoWordTable& table : content.wordTables) {
        if (table.name.isEmpty() || table.name.size() > 25 || tableNames.contains(table.name.toUpper())) {
            error = QStringLiteral("table name \"%1\" empty, longer than 25 or repeated").arg(table.name);
            return false;
        }
        tableNames.insert(table.name.toUpper());
        DemoWordTableRows rows{table.name, {}};
        QSet<QString> seen;
        for (const DemoWord& word : table.words) {
            DemoWordRow row;
            if (!makeWordRow(word, row, error, content.practised)) {
                error = table.name + QStringLiteral(", ") + error;
                return false;
            }
            // The index ignores letter case and trailing blanks, so such twins could not both be found.
            if (seen.contains(row.english.toLower())) {
                error = QStringLiteral("%1: headword \"%2\" appears twice").arg(table.name, row.english);
                return false;
            }
            seen.insert(row.english.toLower());
            rows.rows.push_back(row);
        }
        db.wordTables.push_back(rows);
    }
    // Sentence numbers must be unique across all sentences, not per table.
    QSet<QString> numbers;
    for (const DemoSentence& sentence : content.sentences) {
        DemoSentenceRow row;
        // The error from makeSentenceRow already names the sentence, so nothing is put in front of
        // it.
        if (!makeSentenceRow(sentence, row, error, content.practised))
            return false;
        if (numbers.contains(row.number)) {
            error = QStringLiteral("sentence %1 appears twice").arg(row.number);
            return false;
        }
        numbers.insert(row.number);
        db.sentences.push_back(row);
    }
    return true;
}

// Builds the three word tables in junior, senior, specialist order, then adds the demo sentences.
DemoContent standardDemoContent()
{
    DemoContent content;
    content.wordTables = {{JTDIC, juniorWords()},
                          {STDIC, seniorWords()},
                          {demoSpecialistTable, specialistWords()}};
    content.sentences = demoSentences();
    return content;
}

