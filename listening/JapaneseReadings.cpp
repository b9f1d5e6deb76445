// The reading rules of the listening play's Japanese read-aloud.
#include "listening/JapaneseReadings.h"

#include "platform/speech/JapaneseNumbers.h"
#include "platform/speech/KanjiReading.h"
#include "platform/text/TextMatch.h"
#include "platform/text/VbText.h"

#include <algorithm>
#include <utility>

using platform::textMatchFold;
using platform::textMatchReplaceAll;

namespace {

using Rule = std::pair<const char16_t*, const char16_t*>;

template <std::size_t N>
QString applyRules(QString text, const Rule (&rules)[N])
{
    for (const auto& [key, replacement] : rules)
        text = replaceAllExact(std::move(text), QString::fromUtf16(key), QString::fromUtf16(replacement));
    return text;
}

// Every `key` replaced by `replacement`, but where a kanji follows one ending in a kanji: there the key is
// the start of a longer word, which keeps its own reading (一文 but 一文字, 日本中 but 日本中央, 日本文 but
// 日本文化).
QString replaceWholeWords(const QString& text, const QString& key, const QString& replacement)
{
    const bool endsInKanji = platform::isKanji(key.back());
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(key); at >= 0; at = text.indexOf(key, at + key.size())) {
        const qsizetype end = at + key.size();
        if (endsInKanji && end < text.size() && platform::isKanji(text[end]))
            continue;
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        from = end;
    }
    out += QStringView(text).mid(from);
    return out;
}

// Sentence rules 1 to 12: terms the voice misreads, before the English is removed; a term that begins
// a longer word is left to it.
constexpr Rule sentenceTermRules[] = {
    {u"仮定法過去", u"仮定 法過去"}, {u"不定詞", u"不貞市"}, {u"２文", u"２ブン"},
    {u"１文", u"１ブン"},            {u"入れなさい", u"いれなさい"}, {u"上手", u"ジョウズ"},
    {u"日本中", u"日本銃"},          {u"木の下", u"記の下"},         {u"日本文", u"日本 文"},
    {u"入れよ", u"射れよ"},          {u"二文", u"弐聞"},             {u"一文", u"壱聞"},
};
// Sentence rules 13 to 16, after the English is removed.
constexpr Rule sentenceVerbRules[] = {
    {u"来る", u"繰る"},
    {u"行って", u"胃って"},
    {u"行った", u"胃った"},
    {u"原形・過去・過分", u"原形 過去 過去分詞"},
};

// Rules 17 to 19, shared by sentence pieces and word texts, last of all: "彼の" → "かれの", then "－"
// and "～" → "・・", a pause. A "－" or "～" with a digit beside it stays: it is a minus, a range or the
// hyphen of a telephone number, which the reading path reads as such (－５度, ５～１０人).
QString applyClosingRules(QString text)
{
    text = replaceAllExact(std::move(text), QStringLiteral("彼の"), QStringLiteral("かれの"));
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool sign = text[i] == u'－' || text[i] == u'～';
        const bool besideDigit = (i > 0 && platform::isAnyWidthDigit(text[i - 1]))
                                 || (i + 1 < text.size() && platform::isAnyWidthDigit(text[i + 1]));
        if (sign && !besideDigit)
            out += QStringLiteral("・・");
        else
            out += text[i];
    }
    return out;
}

// Grammar explanations that quote English on purpose: a piece holding one keeps its English.
constexpr const char16_t* grammarKeys[] = {
    u"so の",    u"for の",    u"whose を",                u"which の",    u" that を",
    u" which を", u" whom を", u" whom, which, that の", u" who か which ", u" who 又は which ",
};

const QString errorCorrection = QStringLiteral("次の英文に誤りがあれば訂正しなさい。");

QString deleteLeadingFullWidthEquals(QString text)
{
    if (text.startsWith(u'＝'))
        text.remove(0, 1);
    return text;
}

// Each at most once, in this order: a leading CR, LF, CR LF, then a trailing CR, LF, CR LF.
QString stripLineEnds(QString piece)
{
    for (const QString& end : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")})
        if (piece.startsWith(end))
            piece.remove(0, end.size());
    for (const QString& end : {QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n")})
        if (piece.endsWith(end))
            piece.chop(end.size());
    return piece;
}

bool isBlankChar(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

bool isHiragana(QChar c)
{
    return c >= u'ぁ' && c <= u'ゖ';
}

bool isRangeSign(QChar c)
{
    return QStringView(u"～〜~－-−–").contains(c);
}

bool allDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), platform::isAnyWidthDigit);
}

// Where a number of up to three digits in brackets that begins at `at` ends ((3), （１２）), or -1.
qsizetype numberGroupEnd(QStringView piece, qsizetype at)
{
    if (at >= piece.size() || (piece[at] != u'(' && piece[at] != u'（'))
        return -1;
    qsizetype end = at + 1;
    while (end < piece.size() && end - at <= 3 && platform::isAnyWidthDigit(piece[end]))
        ++end;
    const bool closed = end < piece.size() && (piece[end] == u')' || piece[end] == u'）');
    return closed && end - at >= 2 && end - at <= 4 ? end + 1 : -1;
}

// The sentence goes on at `at`, right after a bracketed number: a particle that no other kana follows
// ((3)の答え, (1)と(2)の違い, (2)で答えた, (1)では; not (1)のどが渇いた, (2)もし…), after more bracketed
// numbers, alone or after a range sign ((1)(2)に, (1)～(3)の問い).
bool sentenceGoesOnAt(QStringView piece, qsizetype at)
{
    static constexpr QStringView particles[] = {u"からの", u"までの", u"から", u"まで", u"より", u"では", u"には", u"とは",
                                                u"への",   u"での",   u"との", u"の",   u"と",   u"は",   u"が",   u"を",
                                                u"に",     u"で",     u"も",   u"や",   u"へ",   u"か"};
    for (;;) {
        const qsizetype next = numberGroupEnd(piece, at < piece.size() && isRangeSign(piece[at]) ? at + 1 : at);
        if (next < 0)
            break;
        at = next;
    }
    const QStringView rest = piece.mid(std::min(at, piece.size()));
    for (const QStringView p : particles)
        if (rest.startsWith(p))
            return rest.size() == p.size() || !isHiragana(rest[p.size()]);
    return false;
}

// "(1)" standing alone at the start of a line starts the first sub-question, the later numbers leave
// a pause. A number that the sentence goes on after is the sentence's own ((3)の答えは…) and stays.
QString stripNumbering(QString piece)
{
    if (piece.size() <= 3)
        return piece;
    if (piece.startsWith(u"(1)") && !sentenceGoesOnAt(piece, 3))
        piece.remove(0, 3);
    for (char16_t n = u'2'; n <= u'6'; ++n)
        if (piece.startsWith(QStringLiteral("(") + QChar(n) + u')') && !sentenceGoesOnAt(piece, 3))
            piece.replace(0, 3, QStringLiteral("　"));
    return piece;
}

bool onlyBlanks(QStringView s)
{
    return std::all_of(s.begin(), s.end(), isBlankChar);
}

// The choice a group from `o` to `c` names: a letter or a kana alone in brackets ((A), (ｂ), (ア), (い)),
// given back as the capital or the kana read in its place; nothing for any other group.
QChar choiceIn(const QString& piece, qsizetype o, qsizetype c)
{
    if (c - o != 2)
        return {};
    const char16_t u = piece[o + 1].unicode();
    if (u >= u'ａ' && u <= u'ｚ')
        return QChar(char16_t(u - u'ａ' + u'A'));
    if (u >= u'Ａ' && u <= u'Ｚ')
        return QChar(char16_t(u - u'Ａ' + u'A'));
    if (u >= u'a' && u <= u'z')
        return QChar(char16_t(u - u'a' + u'A'));
    if ((u >= u'A' && u <= u'Z') || (u >= u'ア' && u <= u'ン') || (u >= u'あ' && u <= u'ん'))
        return QChar(u);
    return {};
}

// A year or a range of numbers, as a bracket holds it where a sentence reads it: 1964, 1964年,
// 1939-1945, 1867～1916年, 3-5.
bool yearsOrRange(QStringView inside)
{
    qsizetype i = 0;
    const auto number = [&](bool* year) {
        const qsizetype start = i;
        while (i < inside.size() && platform::isAnyWidthDigit(inside[i]))
            ++i;
        const qsizetype digits = i - start;
        *year = digits > 0 && i < inside.size() && inside[i] == u'年';
        if (*year)
            ++i;
        return digits;
    };
    bool year = false;
    const qsizetype first = number(&year);
    if (first == 0)
        return false;
    if (i == inside.size())
        return year || first == 4;
    if (!isRangeSign(inside[i++]))
        return false;
    return number(&year) > 0 && i == inside.size();
}

// Parenthesised groups of a piece: blank brackets at the start are read as "括弧", a group after "次の"
// too; a note at the start or the end goes with what it annotates; other groups are dropped. A choice
// ((C), (ア)) is read where it stands, in a list of choices a range sign between two as から ((ア)〜(エ)
// アからエ); at the start only when the list goes on after it ((A)と(B)から選びなさい), else it numbers the
// piece as (1) does and stays silent, and at the end only after another choice (答え(A) stays 答え).
// A number that the sentence goes on after is read, at the start too ((3)の答え, 問(2)で), and so are
// years and ranges ((1939-1945)). The piece is read once from its start: every group is found in the
// folded text, and the rewritten piece is built up to the group being looked at.
QString applyParenthesisRule(const QString& piece)
{
    static const QString brackets = QStringLiteral("括弧");
    static const QString listGoesOn = QStringLiteral("とかや、,・～〜~をがのもでには(（");
    static const QString rangeSigns = QStringLiteral("～〜~－-");
    const QString folded = textMatchFold(piece);
    const auto groupAt = [&](qsizetype from, qsizetype* o, qsizetype* c) {
        *o = folded.indexOf(u'(', from);
        *c = *o < 0 ? -1 : folded.indexOf(u')', *o);
        return *c >= 0;
    };
    QString out;  // the piece as rewritten up to `from`
    bool choiceRead = false;
    qsizetype from = 0;
    for (;;) {
        qsizetype o = 0, c = 0;
        if (!groupAt(from, &o, &c))
            return out + piece.mid(from);
        out += QStringView(piece).mid(from, o - from);
        const qsizetype at = out.size();  // where the group stands in the rewritten piece
        const QStringView inside = QStringView(piece).mid(o + 1, c - o - 1);
        const bool last = c == piece.size() - 1;
        from = c + 1;
        if (at == 0 && c == o + 1)
            return {};
        if (const QChar choice = choiceIn(piece, o, c); !choice.isNull()) {
            const bool read = at <= 1 ? !last && listGoesOn.contains(piece[c + 1]) : !last || choiceRead;
            if (read) {
                out += choice;
                choiceRead = true;
                qsizetype o2 = 0, c2 = 0;
                const bool rangeToChoice = from + 1 < piece.size() && rangeSigns.contains(piece[from]) && groupAt(from, &o2, &c2)
                                           && o2 == from + 1 && !choiceIn(piece, o2, c2).isNull();
                if (rangeToChoice) {
                    out += QStringLiteral("から");
                    ++from;
                } else if (groupAt(from, &o2, &c2) && o2 == from && !choiceIn(piece, o2, c2).isNull()) {
                    out += u'・';  // (A)(B): a pause between the two
                }
                continue;
            }
        }
        if (inside.size() <= 3 && allDigits(inside) && sentenceGoesOnAt(piece, from)) {
            out += inside;
            if (numberGroupEnd(piece, from) > 0)
                out += u'・';  // (1)(2)に: a pause between the two
            continue;
        }
        if (yearsOrRange(inside)) {
            // A hyphen between the numbers is a range as well (3-5 サンカラゴ).
            for (const QChar ch : QStringView(piece).mid(o, c - o + 1))
                out += isRangeSign(ch) ? QChar(u'～') : ch;
            continue;
        }
        if (last)
            return out;
        if (at <= 1)
            return onlyBlanks(inside) ? brackets + piece.mid(from) : piece.mid(from);
        if (out.endsWith(u"次の"))
            return out + brackets + piece.mid(from);
    }
}

// The "〔…〕" and "＜…＞" notes.
QString removeNotes(const QString& text)
{
    return removeGroups(removeGroups(text, u'〔', u'〕'), u'＜', u'＞');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}

// Abbreviations whose full stop closes no sentence (Mr.スミス, Tom vs. Ken, p.25, No.1): where the
// abbreviation that begins at `k` ends, or -1. p., pp. and No. only before a number.
qsizetype abbreviationEnd(const QString& piece, qsizetype k)
{
    if (k > 0 && isAsciiLetterOrDigit(piece[k - 1]))
        return -1;
    static const QStringView titles[] = {u"Mrs.", u"Mr.", u"Ms.", u"Dr.", u"vs."};
    static const QStringView numbers[] = {u"pp.", u"p.", u"P.", u"No."};
    const QStringView rest = QStringView(piece).mid(k);
    for (const QStringView t : titles)
        if (rest.startsWith(t))
            return k + t.size();
    for (const QStringView n : numbers) {
        qsizetype end = k + n.size();
        if (end < piece.size() && piece[end] == u' ')
            ++end;
        if (rest.startsWith(n) && end < piece.size() && isAsciiDigit(piece[end]))
            return end;
    }
    return -1;
}

// Where a run of half-width letters and digits that begins at `k` ends, with the signs that join its
// parts or stand after its number: NHK, CD, T, I'm, 50%, 1/2, 3-2, 3〜5, 10:30, 1,000, 3.5kg, A4, Mr.,
// p.25.
qsizetype latinRunEnd(const QString& piece, qsizetype k)
{
    const auto at = [&](qsizetype i) { return i < piece.size() ? piece[i] : QChar(); };
    qsizetype end = k;
    while (end < piece.size()) {
        const QChar c = piece[end];
        const bool afterDigit = end > k && isAsciiDigit(piece[end - 1]);
        if (const qsizetype abbreviation = end == k ? abbreviationEnd(piece, k) : -1; abbreviation > end) {
            end = abbreviation;
        } else if (isAsciiLetterOrDigit(c) || (c == u'%' && afterDigit)) {
            ++end;
        } else if (end > k && isAsciiLetterOrDigit(piece[end - 1]) && QStringLiteral("-/'").contains(c) && isAsciiLetterOrDigit(at(end + 1))) {
            ++end;
        } else if (afterDigit && QStringLiteral(".,:~〜～").contains(c) && isAsciiDigit(at(end + 1))) {
            ++end;
        } else {
            break;
        }
    }
    return end;
}

// A run of Latin script is English when another word follows it after a blank or a comma (He is, 3
// boys, 5m long, Yes, I do) or a "." "?" "!" closes it (Yes.); standing alone among Japanese it is the
// sentence's own (NHKの, CDを3枚, 50%が, 3〜5人, 090-1234-5678です, A: こんにちは) and is read as Japanese.
bool startsEnglish(const QString& piece, qsizetype end)
{
    if (end < piece.size() && QStringLiteral(".?!").contains(piece[end]))
        return true;
    if (end + 1 < piece.size() && piece[end] == u',' && piece[end + 1] == u' ')
        ++end;
    qsizetype next = end;
    while (next < piece.size() && piece[next] == u' ')
        ++next;
    // A ○ for a word to fill in (She ○ a student.) goes on with the English.
    if (next > end && next + 2 < piece.size() && (piece[next] == u'○' || piece[next] == u'◯') && piece[next + 1] == u' ')
        next += 2;
    return next > end && next < piece.size() && isAsciiLetter(piece[next]);
}

// A "." "?" or "!" at `k` that closes an English sentence: not a decimal point (3.5) nor a stop
// between letters (U.S.A).
bool closesSentence(const QString& piece, qsizetype k)
{
    if (!QStringLiteral(".?!").contains(piece[k]))
        return false;
    const bool between = k > 0 && k + 1 < piece.size() && isAsciiLetterOrDigit(piece[k - 1]) && isAsciiLetterOrDigit(piece[k + 1]);
    return !(piece[k] == u'.' && between);
}

// English in a Japanese piece. An English sentence, closed by ".", "?" or "!", is dropped up to its
// closing sign; English that runs to the end of the piece without one cuts it there. A phrase that the
// Japanese sentence goes on after (私はNew Yorkに住んでいます, Good morningと言いましょう) stays, for
// the English voice, and so does vs between two Japanese words (日本vs.韓国). Letters, digits and signs
// that stand in a Japanese sentence as a word of its own stay, and a half-width sign that is no letter
// or digit (: ; [ ] @ _ ?) never begins English. The piece is read once: what stays is copied as the
// scan passes it.
QString removeEnglish(const QString& piece)
{
    QString out;
    qsizetype copied = 0, k = 0;
    for (;;) {
        while (k < piece.size() && !isAsciiLetterOrDigit(piece[k]))
            ++k;
        if (k >= piece.size())
            return out + piece.mid(copied);
        const qsizetype end = latinRunEnd(piece, k);
        if (const qsizetype versus = platform::versusEnd(piece, k); versus > 0) {
            k = versus;
            continue;
        }
        if (!startsEnglish(piece, end)) {
            k = end;
            continue;
        }
        // The English runs over half-width text (words, blanks, signs) up to the Japanese after it, and
        // over a ○ that stands in it for a word to fill in (She ○ a student.).
        qsizetype stretchEnd = k, lastClose = -1;
        const auto inEnglish = [&](qsizetype i) {
            const char16_t u = piece[i].unicode();
            const bool betweenWords = i >= 2 && i + 2 < piece.size() && piece[i - 1] == u' ' && piece[i + 1] == u' '
                                      && isAsciiLetter(piece[i - 2]) && isAsciiLetter(piece[i + 2]);
            return (u >= 0x20 && u < 0x7F) || ((u == u'○' || u == u'◯') && betweenWords);
        };
        while (stretchEnd < piece.size() && inEnglish(stretchEnd)) {
            if (const qsizetype abbreviation = abbreviationEnd(piece, stretchEnd); abbreviation > stretchEnd) {
                stretchEnd = abbreviation;
                continue;
            }
            if (closesSentence(piece, stretchEnd))
                lastClose = stretchEnd;
            ++stretchEnd;
        }
        if (lastClose >= 0) {
            out += QStringView(piece).mid(copied, k - copied);
            copied = k = lastClose + 1;
        } else if (stretchEnd >= piece.size()) {
            return out + piece.mid(copied, k - copied);
        } else {
            k = stretchEnd;
        }
    }
}

// The marks of a right, a wrong and a half-right answer (○ × △) as a sentence names them or an answer
// key lists them: マル, バツ and サンカク. A mark is read before a particle or a pause (合うものに○、
// ○か×で答えなさい, 正しいものは○), after a colon (答え:○), where nothing but blanks and other marks
// follow it, whatever numbers them ((1) ○ (2) × (3) △, 1. ○  2. ×), and right after a mark read
// (○○さん マルマル, ○×クイズ マルバツ). Any other mark stays layout: a bullet before a sentence, a blank in
// an English sentence (She ○ a student), and × between numbers or right after one, which the voice reads
// as a product (3 × 4, 2×(3+4)).
QString withAnswerMarks(const QString& piece)
{
    static const QString marks = QStringLiteral("○◯×✕△");
    static const QString followers = QStringLiteral("をかでがはのともに、。,") + marks;
    const auto reading = [](QChar mark) {
        return mark == u'△' ? QStringLiteral("サンカク") : mark == u'×' || mark == u'✕' ? QStringLiteral("バツ") : QStringLiteral("マル");
    };
    QString out;
    bool lastRead = false;  // the character before was a mark read
    for (qsizetype i = 0; i < piece.size(); ++i) {
        if (!marks.contains(piece[i])) {
            out += piece[i];
            lastRead = false;
            continue;
        }
        qsizetype next = i + 1, before = i - 1;
        while (next < piece.size() && isBlankChar(piece[next]))
            ++next;
        while (before >= 0 && isBlankChar(piece[before]))
            --before;
        const bool followed = i + 1 < piece.size() && followers.contains(piece[i + 1]);
        const bool afterColon = i > 0 && (piece[i - 1] == u':' || piece[i - 1] == u'：');
        const bool alone = next == piece.size() || marks.contains(piece[next]);
        const bool inEnglish = before >= 0 && isAsciiLetter(piece[before]);
        const bool afterDigit = before >= 0 && platform::isAnyWidthDigit(piece[before]);
        const bool product = (piece[i] == u'×' || piece[i] == u'✕') && afterDigit
                             && (before == i - 1 || (next < piece.size() && platform::isAnyWidthDigit(piece[next])));
        lastRead = !product && (lastRead || afterColon || ((followed || alone) && !inEnglish));
        out += lastRead ? reading(piece[i]) : QString(piece[i]);
    }
    return out;
}

// Steps of the sentence rules for one piece; false when the piece is an error-correction question,
// which silences the whole record.
bool substitutePiece(QString& work)
{
    for (const auto& [key, replacement] : sentenceTermRules)
        work = replaceWholeWords(work, QString::fromUtf16(key), QString::fromUtf16(replacement));

    bool keepsEnglish = false;
    for (const char16_t* key : grammarKeys)
        if (work.contains(QString::fromUtf16(key)))
            keepsEnglish = true;
    const QString enoughTo = QStringLiteral("enough to ～");
    if (!keepsEnglish && work.contains(enoughTo)) {
        work.replace(work.indexOf(enoughTo), enoughTo.size(), QStringLiteral("enough to do"));
    } else if (!keepsEnglish) {
        work = removeEnglish(work);
        if (work == u"括弧 \"")
            work.clear();
        if (work.startsWith(errorCorrection))
            return false;
    }

    work = applyRules(std::move(work), sentenceVerbRules);
    work = withAnswerMarks(work);
    work = deleteLeadingFullWidthEquals(std::move(work));
    work = applySuffixRules(std::move(work));
    work = applyClosingRules(std::move(work));
    work = platform::Trim(work);
    if (work == u".")
        work.clear();
    if (work.size() >= 2) {
        if (work.endsWith(u"括弧"))
            work.chop(2);
        if (work.endsWith(u"括弧,"))
            work.chop(3);
    }
    return true;
}

}  // namespace

QString replaceAllExact(const QString& text, const QString& key, const QString& replacement)
{
    return platform::exactReplaceAll(text, key, replacement);
}

QString removeGroups(const QString& text, QChar open, QChar close)
{
    const QString folded = textMatchFold(text);
    const QChar o(textMatchFold(open.unicode())), c(textMatchFold(close.unicode()));
    QString out;
    qsizetype from = 0;
    for (qsizetype at = folded.indexOf(o); at >= 0; at = folded.indexOf(o, from)) {
        out += QStringView(text).mid(from, at - from);
        const qsizetype end = folded.indexOf(c, at);
        if (end < 0)
            return out;
        from = end + 1;
    }
    return out + text.mid(from);
}

QString applySuffixRules(QString text)
{
    // All four are tested against the length before the first of them.
    const qsizetype L = text.size();
    if (L < 5)
        return text;
    using platform::Left;
    using platform::Mid;
    if (Mid(text, L - 2, 3) == u"３単現")
        text = Left(text, L - 2) + QStringLiteral("単元");
    if (Mid(text, L - 3, 4) == u"３単現形")
        text = Left(text, L - 3) + QStringLiteral("単元");
    if (Mid(text, L - 3, 4) == u"現在分詞")
        text = Left(text, L - 4) + QStringLiteral("ゲンザイ分詞");
    if (Mid(text, L - 4, 5) == u"過去・過分")
        text = Left(text, L - 5) + QStringLiteral("過去 過去分詞");
    return text;
}

SpeechPieces splitSpeechPieces(const QString& jpSpeechText)
{
    QString workText = jpSpeechText;
    workText = textMatchReplaceAll(workText, QStringLiteral("（　）の"), QStringLiteral("括弧の"));
    workText = textMatchReplaceAll(workText, QStringLiteral("（　）に"), QStringLiteral("括弧に"));
    workText = textMatchReplaceAll(workText, QStringLiteral("（　）内"), QStringLiteral("括弧内"));
    workText = removeNotes(workText);

    SpeechPieces speechPieces;
    const QStringList lines = workText.split(u'\n');
    for (qsizetype i = 0; i < lines.size() && i < 19; ++i)
        speechPieces[size_t(i) + 1] = lines[i];
    for (size_t i = 1; i <= 20; ++i) {
        QString& piece = speechPieces[i];
        if (piece.isEmpty())
            continue;
        piece = stripLineEnds(std::move(piece));
        piece = stripNumbering(std::move(piece));
        piece = applyParenthesisRule(piece);
    }
    return speechPieces;
}

QString substituteReadings(const SpeechPieces& speechPieces)
{
    QString jpSpeechText;
    for (size_t i = 1; i <= 20; ++i) {
        QString workText = speechPieces[i];
        if (!substitutePiece(workText))
            return {};
        jpSpeechText += workText;
    }
    return jpSpeechText;
}

QString cleanWordSpeech(const QString& jpSpeechText)
{
    QString workText = replaceAllExact(jpSpeechText, QStringLiteral("原形・過去・過分"), QStringLiteral("原形 過去 過去分詞"));
    workText = replaceAllExact(workText, QStringLiteral("過去・過分"), QStringLiteral("過去 過去分詞"));
    // A line end becomes a pause: CR LF gives "　、", a lone LF "、"; a lone CR stays.
    workText = replaceAllExact(workText, QStringLiteral("\r\n"), QStringLiteral("　\n"));
    workText = replaceAllExact(workText, QStringLiteral("\n"), QStringLiteral("、"));
    workText = removeGroups(workText, u'(', u')');
    return removeNotes(workText);
}

QString substituteWordReadings(const QString& jpSpeechText)
{
    QString text = replaceAllExact(jpSpeechText, QStringLiteral("来る"), QStringLiteral("繰る"));
    text = deleteLeadingFullWidthEquals(std::move(text));
    text = applySuffixRules(std::move(text));
    return applyClosingRules(std::move(text));
}
