// The text a voice is given: readings and the silent-symbol tables.
#include "platform/speech/VoiceText.h"

#include "platform/speech/EnglishText.h"
#include "platform/speech/KanjiReading.h"

#include <QRegularExpression>

#include <algorithm>

namespace platform {

namespace {

// Symbols of the study texts and the reading rules that the Japanese voice names ("・" as "Japanese
// letter", "~" as "tilde", "/" as "slash", a full-width letter as "letter FF21") or reads past without
// the pause they stand for ("～", "－", "…", brackets). Found by rendering every character of the demo
// data and the reading rules to phonemes with the Japanese voice; each symbol's other width goes with it.
const QString japaneseSilent = QStringLiteral(
    u"・･～〜~－―‐‑–—−-…‥＊*"
    u"（）()〔〕［］[]｛｝{}＜＞<>〈〉《》「」『』【】\"＂“”"
    u"／/＼\\｜|＝=＋+×※→←↑↓⇔⇒○●◎△▲□■◇◆☆★♪〃＃#＆&＠@＾^＿_｀`′″");
// Symbols that English study texts use as layout and that the English voice names ("~" as "tilde", "/"
// as "slash", "・" as "Japanese symbol", "→" as "right arrow"); "&" and "+" keep their words, and "%"
// and "×" theirs after a number (numberSymbols).
const QString englishSilent = QStringLiteral(u"・･～〜~／/＝=＊*→←⇔⇒※＿_｜|＼\\");

const QString japanesePause = QStringLiteral("、");
const QString englishPause = QStringLiteral(", ");

bool isHalfWidthKana(QChar c)
{
    return c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F;
}

// Half-width katakana as the analyser knows them: ｶﾞ → ガ.
QString widenKana(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && isHalfWidthKana(text[end]))
            ++end;
        if (end > i) {
            out += text.mid(i, end - i).normalized(QString::NormalizationForm_KC);
            i = end;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Full-width letters and digits as ASCII: the voice names the full-width ones or drops them.
QChar narrowed(QChar c)
{
    const char16_t u = c.unicode();
    if ((u >= 0xFF10 && u <= 0xFF19) || (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A))
        return QChar(char16_t(u - 0xFEE0));
    return c;
}

QString narrowedText(QString text)
{
    for (QChar& c : text)
        c = narrowed(c);
    return text;
}

// The vowel a kana ends in (as katakana "アイウエオ"), or 0 for a kana without one (ン, ッ).
char16_t vowelOf(QChar c)
{
    static const QString rows[] = {
        QStringLiteral(u"アカサタナハマヤラワガザダバパァャヮヵ"), QStringLiteral(u"イキシチニヒミリギジヂビピィヰ"),
        QStringLiteral(u"ウクスツヌフムユルグズヅブプゥュヴ"), QStringLiteral(u"エケセテネヘメレゲゼデベペェヱヶ"),
        QStringLiteral(u"オコソトノホモヨロヲゴゾドボポォョ")};
    static const char16_t vowels[] = u"アイウエオ";
    char16_t u = c.unicode();
    if (u >= 0x3041 && u <= 0x3096)
        u += 0x60;  // hiragana to katakana
    for (int v = 0; v < 5; ++v)
        if (rows[v].contains(QChar(u)))
            return vowels[v];
    return 0;
}

// The Japanese voice spells out a whole word, naming its "ー" as "Japanese letter", when a long-vowel
// mark follows a vowel kana that repeats the vowel before it (ノオーク, the reading of の多く). Written
// as the vowel itself the word is read, and sounds the same.
bool makesThirdVowel(const QString& before)
{
    if (before.size() < 2)
        return false;
    const QChar last = before.back();
    const char16_t v = vowelOf(last);
    const bool vowelKana = v && (last == QChar(v) || last.unicode() + 0x60 == v);
    return vowelKana && vowelOf(before[before.size() - 2]) == v;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\u3000';
}

// A text without a letter or a digit gives the voice nothing to say.
bool saysSomething(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool isDigitAt(const QString& text, qsizetype i)
{
    return i >= 0 && i < text.size() && narrowed(text[i]).isDigit();
}

// "%" and "×" stand for a word after a number ("60%", "3 × 4") and for layout anywhere else (a line
// break in marked-up text, a wrong example). Runs before the analyser, which would read every "％".
QString numberSymbols(const QString& text, const QString& voice)
{
    const bool japanese = voice == u"ja";
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool percent = c == u'%' || c == u'％';
        if (!percent && c != u'×') {
            out += c;
            continue;
        }
        qsizetype before = i - 1;
        while (before >= 0 && isBlank(text[before]))
            --before;
        if (japanese && c == u'×' && before >= 0 && text[before] == u'〇')
            out += QStringLiteral("バツ");  // 〇× マルバツ, the marks of a right and a wrong answer
        else if (!isDigitAt(text, before))
            out += u'・';  // in both silent tables: a pause for either voice
        else if (japanese)
            out += percent ? QStringLiteral("パーセント") : QStringLiteral("カケル");
        else
            out += percent ? u'%' : c;
    }
    return out;
}

// Letters spelt out, as the letters' names: a run of three or more single letters ("b a n a n a"), and
// a letter in quotes ("'a' b i l i t y", "\"A\" of B"), which study texts quote to mean the letter. The
// voice reads a lone "a" between words as the article, so it is given the name's spelling "eh"; the
// quotes go, the voice would pause at them.
QString spelledLetters(const QString& text)
{
    QStringList words = text.split(u' ');
    const auto letterOf = [](const QString& w, bool* quoted) {
        const bool inQuotes = w.size() == 3 && (w[0] == u'\'' || w[0] == u'"') && w[2] == w[0];
        const QChar c = inQuotes ? w[1] : w.size() == 1 ? w[0] : QChar();
        *quoted = inQuotes;
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ? c : QChar();
    };
    // A small "a" before a capital letter is the article: a B student, a P H D.
    const auto article = [&](qsizetype k) {
        return words[k] == u"a" && k + 1 < words.size() && words[k + 1].size() == 1 && words[k + 1][0] >= u'A'
               && words[k + 1][0] <= u'Z';
    };
    for (qsizetype i = 0; i < words.size();) {
        qsizetype end = i;
        bool anyQuoted = false, quoted = false;
        while (end < words.size() && !letterOf(words[end], &quoted).isNull() && !article(end)) {
            anyQuoted = anyQuoted || quoted;
            ++end;
        }
        if (end - i >= 3 || anyQuoted) {
            for (qsizetype k = i; k < end; ++k) {
                const QChar c = letterOf(words[k], &quoted);
                words[k] = c.toLower() == u'a' ? QStringLiteral("eh") : QString(c);
            }
        }
        i = std::max(end, i + 1);
    }
    return words.join(u' ');
}

// The stop at `i` is the one of "vs." between two English words (Tom vs. Ken), which the English voice
// reads as versus, without a pause.
bool closesVersus(const QString& text, qsizetype i)
{
    const auto letter = [&](qsizetype k) { return k >= 0 && k < text.size() && ((text[k] >= u'a' && text[k] <= u'z') || (text[k] >= u'A' && text[k] <= u'Z')); };
    return i >= 2 && QStringView(text).mid(i - 2, 2).compare(u"vs", Qt::CaseInsensitive) == 0 && !letter(i - 3)
           && i + 2 < text.size() && text[i + 1] == u' ' && letter(i + 2);
}

// Every silent symbol a pause (one pause for a run of them, without blanks around it, none at the start).
QString withPauses(const QString& text, const QString& voice)
{
    const bool japanese = voice == u"ja";
    const QString& pause = japanese ? japanesePause : englishPause;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = narrowed(text[i]);
        // The long-vowel mark after a kana lengthens it; standing alone it is a dash. The Japanese voice
        // names a full stop between two kana; between two digits it is a decimal point.
        const bool dash = japanese && c == u'ー' && (out.isEmpty() || !isKanaLetter(out.back().unicode()));
        const bool stop = japanese && c == u'.' && !(isDigitAt(text, i - 1) && isDigitAt(text, i + 1)) && !closesVersus(text, i);
        if (dash || stop || isSilentSymbol(c, voice)) {
            if (out.endsWith(pause))
                continue;
            while (!out.isEmpty() && isBlank(out.back()))
                out.chop(1);
            if (!out.isEmpty())
                out += pause;
        } else if (japanese && c == u'ー' && makesThirdVowel(out)) {
            out += out.back();
        } else if (!(isBlank(c) && (out.isEmpty() || out.endsWith(pause)))) {
            out += c;
        }
    }
    return saysSomething(out) ? out : QString();
}

// Appends a part, joined to the part before when that is in the same voice.
void append(QList<VoicePart>& parts, const QString& voice, const QString& text)
{
    if (!parts.isEmpty() && parts.back().voice == voice) {
        QString& last = parts.back().text;
        if (voice == u"en" && !last.isEmpty() && !isBlank(last.back()))
            last += u' ';
        last += text;
    } else {
        parts.append({voice, text});
    }
}

// What the Japanese voice is given, with its English words for the English voice, read as English
// text is (englishReading: "vs" versus): the Japanese voice spells them letter by letter. A pause
// between two of them stays with the English.
QList<VoicePart> japaneseParts(const QString& given)
{
    // "vs." with its stop is a word of the run (Tom vs. Ken), a stop elsewhere ends it.
    static const QString word = QStringLiteral("(?:[Vv][Ss]\\.(?= )|[A-Za-z][A-Za-z'-]*)");
    static const QRegularExpression english(word + QStringLiteral("(?:[ ]+") + word + QStringLiteral(")*"));
    QList<VoicePart> parts;
    qsizetype from = 0;
    const auto japanese = [&](const QString& text) {
        if (saysSomething(text))
            append(parts, QStringLiteral("ja"), text);
        else if (!parts.isEmpty() && parts.back().voice == u"en" && text.contains(japanesePause))
            parts.back().text += u',';
    };
    for (const QRegularExpressionMatch& m : english.globalMatch(given)) {
        japanese(given.mid(from, m.capturedStart() - from));
        append(parts, QStringLiteral("en"), englishReading(m.captured()));
        from = m.capturedEnd();
    }
    japanese(given.mid(from));
    return parts;
}

bool isJapaneseLetter(QChar c)
{
    const char16_t u = c.unicode();
    return isKanaLetter(u) || isKanji(c) || (u >= 0xFF66 && u <= 0xFF9F);
}

// Japanese script and what stands between its letters in a Japanese text.
bool isJapaneseText(QChar c)
{
    const char16_t u = c.unicode();
    return isJapaneseLetter(c) || (u >= 0x3000 && u <= 0x303F) || u == 0x30FB || (u >= 0xFF01 && u <= 0xFF65);
}

}  // namespace

bool isSilentSymbol(QChar c, const QString& voice)
{
    // Private characters (the marks of a meaning, a learner's own characters) have no reading.
    if (c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF)
        return true;
    return (voice == u"ja" ? japaneseSilent : englishSilent).contains(c);
}

QString voiceText(const QString& spoken, const QString& voice)
{
    const QString text = numberSymbols(spoken, voice);
    if (voice == u"ja")
        return withPauses(japaneseReading(widenKana(text)), voice);
    return withPauses(spelledLetters(englishReading(narrowedText(text))), voice);
}

QList<VoicePart> voiceParts(const QString& spoken, const QString& voice)
{
    if (voice == u"ja")
        return japaneseParts(voiceText(spoken, voice));
    QList<VoicePart> parts;
    const auto english = [&](const QString& text) {
        if (const QString given = voiceText(text, voice); !given.isEmpty())
            append(parts, voice, given);
    };
    // Runs of Japanese text that hold a letter; the symbols around them stay with the English.
    qsizetype from = 0;
    for (qsizetype i = 0; i < spoken.size();) {
        if (!isJapaneseLetter(spoken[i])) {
            ++i;
            continue;
        }
        qsizetype start = i;
        while (start > from && isJapaneseText(spoken[start - 1]))
            --start;
        qsizetype end = i;
        while (end < spoken.size() && isJapaneseText(spoken[end]))
            ++end;
        english(spoken.mid(from, start - from));
        for (const VoicePart& part : voiceParts(spoken.mid(start, end - start), QStringLiteral("ja")))
            append(parts, part.voice, part.text);
        from = i = end;
    }
    english(spoken.mid(from));
    return parts;
}

}  // namespace platform
