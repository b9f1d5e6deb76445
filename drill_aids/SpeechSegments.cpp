// Speech segments of the current item and their speaking through the character.
#include "drill_aids/SpeechSegments.h"

#include "platform/speech/AgentCharacter.h"
#include "platform/speech/SpeechTags.h"
#include "platform/text/VbText.h"
#include "study/speech/SpeechTexts.h"
#include "study/state/CurrentItem.h"
#include "study/state/SharedTables.h"
#include "study/state/SpeechState.h"

#include <QStringList>
#include <algorithm>

using platform::InStr;
using platform::Left;
using platform::LTrim;
using platform::Mid;
using platform::Trim;

namespace {

constexpr int maxQuestionPieces = 48;
constexpr int maxCommentPieces = 50;
constexpr int lastSlot = 50;

const QString percent = QStringLiteral("％");

// Characters are compared by their UTF-16 code: digits, blanks and most punctuation sort before "=",
// Japanese and full-width characters after "z". An empty text sorts before everything.
char16_t firstUnit(const QString& s) { return s.isEmpty() ? 0 : s.at(0).unicode(); }
bool sortsBeforeEquals(char16_t c) { return c < u'='; }
bool sortsAfterZ(char16_t c) { return c > u'z'; }

// Passive and active forms ("受動態=..."): their answers are spoken after an unspoken slot 0 question.
bool voiceForm(const QString& answers)
{
    return answers.startsWith(QStringLiteral("受動態=")) || answers.startsWith(QStringLiteral("能動態="));
}

// Numbered answer parts and Japanese answers are not spoken.
bool numberedOrJapanese(const QString& answers)
{
    return answers.startsWith(QStringLiteral("(1) (")) || answers.startsWith(QStringLiteral("(1)("))
           || sortsAfterZ(firstUnit(answers));
}

// Spoken without the final dot of a " in." ending, shown as written, phrase pairs applied.
QString mappedSegment(const QString& t)
{
    QString spoken = t;
    if (t.size() > 4 && t.endsWith(QStringLiteral(" in.")))
        spoken.chop(1);
    return makeSpeechText(spoken, t);
}

// The text markup taken out: "[", "]", "{", "}" removed, every "％％" made one "％".
void removeMarkup(QString& s)
{
    for (const QChar mark : {u'[', u']', u'{', u'}'})
        s.remove(mark);
    const QString doubled = percent + percent;
    qsizetype at = s.indexOf(doubled);
    while (at >= 0) {
        s.remove(at + 1, 1);
        at = s.indexOf(doubled, at + 1);
    }
}

// The answer of part i, after its "=" when it has a hint, trimmed; empty outside the parts.
QString answerText(int i)
{
    if (i < 0 || i > CurrentItem::maxParts)
        return {};
    QString t = currentItem.正[size_t(i)];
    if (currentItem.hintLen[size_t(i)] >= 1) {
        const qsizetype eq = t.indexOf(u'=');
        if (eq >= 0)
            t = t.mid(eq + 1);
    }
    return Trim(t);
}

// What fills gap j: the answer, or its text after the "=" that ends its hint.
QString gapAnswer(int j)
{
    const QString& answer = currentItem.正[size_t(j)];
    const int hint = currentItem.hintLen[size_t(j)];
    if (hint >= 1 && Mid(answer, hint, 1) == u"=")
        return Mid(answer, hint + 1);
    return answer;
}

// 1-based position of the last of `marks` in s, 0 when none.
qsizetype lastOf(const QString& s, std::initializer_list<char16_t> marks)
{
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        if (std::find(marks.begin(), marks.end(), s.at(i).unicode()) != marks.end())
            return i + 1;
    return 0;
}

bool endsAsSentence(const QString& piece)
{
    const auto closes = [](QChar c) { return c == u'.' || c == u'!' || c == u'?'; };
    const QChar lastChar = piece.back();
    if (closes(lastChar))
        return true;
    return lastChar == u'"' && piece.size() >= 2 && closes(piece.at(piece.size() - 2));
}

enum class Question { Finished, ToAnswers };

// The question of a sentence item: its English pieces, cleaned, with their gaps. Either the question with
// the answers in its gaps is the whole list, or the answers follow (after the question with empty gaps
// when it was built: base 1).
Question buildQuestion(QString& S2, int parts, int& base)
{
    SpeechState& s = speechState;
    removeMarkup(S2);

    QStringList pieces;
    // False for a dialogue line: then only the answers are spoken.
    const auto examine = [&pieces](QString piece, bool last) {
        if (Mid(piece, 1, 1) == u"(" && Mid(piece, 3, 1) == u")" && (last || Mid(piece, 2, 1) != u" "))
            piece = LTrim(Mid(piece, 4));
        const char16_t c = firstUnit(piece);
        if (c == u'＝')
            piece[0] = u'=';
        const bool admitted = c == u'＝' || c == u'(' || c == u'"' || (last && c == u'△');
        if ((sortsBeforeEquals(c) || sortsAfterZ(c)) && !admitted)
            return true;
        if (Mid(piece, 2, 1) == u":")
            return false;
        if (pieces.size() < maxQuestionPieces)
            pieces << piece;
        return true;
    };
    qsizetype p = 1;
    for (;;) {
        const qsizetype q = InStr(p, S2, percent);
        if (q == 0 || q == p)
            break;
        if (!examine(Trim(Mid(S2, p, q - p)), false))
            return Question::ToAnswers;
        p = q + 1;
    }
    const QString rest = Trim(Mid(S2, p));
    if (!rest.isEmpty() && !examine(rest, true))
        return Question::ToAnswers;
    if (pieces.isEmpty())
        return Question::ToAnswers;

    for (QString& piece : pieces) {
        piece.replace(u'～', QStringLiteral(".. "));
        qsizetype at = InStr(1, piece, QStringLiteral("△"));
        while (at > 0) {
            piece.remove(at - 1, 1);
            at = InStr(at + 1, piece, QStringLiteral("△"));
        }
        // A trailing remark in parentheses or angle brackets is cut (either width of the opening mark).
        if (piece.endsWith(u')') || piece.endsWith(u'）')) {
            const qsizetype open = lastOf(piece, {u'(', u'（'});
            if (open >= 6)
                piece = Trim(Left(piece, open - 1));
        }
        if (piece.endsWith(u'＞')) {
            const qsizetype open = lastOf(piece, {u'＜', u'<'});
            if (open >= 6)
                piece = Trim(Left(piece, open - 1));
        }
        if (!piece.isEmpty() && !endsAsSentence(piece)) {
            if (piece.size() == 1)
                return Question::ToAnswers;
            piece.clear();
        }
    }

    // Gaps: the words in parentheses go, "()" stays.
    int m = 0;
    for (QString& piece : pieces) {
        qsizetype from = 1;
        for (;;) {
            const qsizetype q = InStr(from, piece, QStringLiteral("("));
            if (q == 0)
                break;
            const qsizetype r = InStr(from, piece, QStringLiteral(")"));
            if (r == 0 || r == 1)
                return Question::ToAnswers;
            ++m;
            piece = Left(piece, q) + Mid(piece, r);
            from = q + 2;
        }
    }
    QString T;
    for (QString& piece : pieces) {
        if (!piece.contains(QStringLiteral("()")))
            piece.clear();
        T += QLatin1Char(' ') + piece;
    }

    if (m == parts) {
        // One gap per answer part: the question is spoken with its gaps filled, and nothing else.
        qsizetype from = 1;
        for (int j = 1; j <= CurrentItem::maxParts; ++j) {
            const qsizetype at = InStr(from, T, QStringLiteral("()"));
            if (at == 0)
                break;
            T = Left(T, at - 1) + gapAnswer(j) + Mid(T, at + 2);
            from = at + 2;
        }
        s.speechCount = 1;
        s.arraySPEECH[1] = mappedSegment(Trim(T));
        return Question::Finished;
    }
    s.arraySPEECH[size_t(s.speechCount)] = mappedSegment(Trim(T));
    base = 1;
    return Question::ToAnswers;
}

}  // namespace

void eraseSpeechSegments()
{
    for (QString& slot : speechState.arraySPEECH)
        slot.clear();
}

void speechQA(const QString& S1, QString& S2, int 小問数)
{
    SpeechState& s = speechState;
    const int parts = std::clamp(小問数, 0, CurrentItem::maxParts);
    int base = 0;
    s.speechCount = 0;
    if (!voiceForm(S1)) {
        if (numberedOrJapanese(S1))
            return;
        s.speechCount = 1;  // slot 1 is kept for the question
    }
    // A correction question ("誤り") speaks only its answers.
    if (!S2.contains(QStringLiteral("誤り")) && buildQuestion(S2, parts, base) == Question::Finished)
        return;
    for (int i = 1; i <= parts; ++i)
        s.arraySPEECH[size_t(i + base)] = mappedSegment(answerText(i));
    s.speechCount = base + parts;
}

void answerSegment(const QString& answer, int part)
{
    SpeechState& s = speechState;
    s.speechCount = 0;
    if (!voiceForm(answer)) {
        if (numberedOrJapanese(answer))
            return;
        s.speechCount = 1;
    }
    const QString T = answerText(part);
    s.arraySPEECH[1] = T;
    if (T.size() > 4 && T.endsWith(QStringLiteral(" in.")))
        s.arraySPEECH[1] = platform::mapTag(T.chopped(1), T);
    s.arraySPEECH[size_t(s.speechCount)] = mappedSegment(T);
    s.speechCount = 1;
}

void speechAns(QString S1)
{
    SpeechState& s = speechState;
    if (S1.size() < 2) {
        s.speechCount = 0;
        return;
    }
    s.speechCount = 1;
    const SpokenWordForm form = spokenWordForm(S1);
    s.pronFound = form.found;
    if (form.emptyTableForm) {
        s.speechCount = 0;
        return;
    }
    if (!form.speak)
        return;
    const QString pause = QStringLiteral("..");
    s.arraySPEECH[1] = platform::mapTag(replaceWaveDashes(form.spoken, pause), replaceWaveDashes(S1, pause));
}

void speechComment(QString& comment)
{
    if (comment.size() < 2)
        return;
    removeMarkup(comment);

    QStringList pieces;
    qsizetype p = 1;
    while (pieces.size() < maxCommentPieces - 1) {
        const qsizetype q = InStr(p, comment, percent);
        if (q == 0 || q == p)
            break;
        pieces << Trim(Mid(comment, p, q - p));
        p = q + 1;
    }
    pieces << Trim(Mid(comment, p));

    for (QString piece : pieces) {
        if (piece.startsWith(u'×'))  // a wrong example
            continue;
        const char16_t c = firstUnit(piece);
        if (c == u'＝')
            piece[0] = u'=';
        if ((sortsBeforeEquals(c) || sortsAfterZ(c)) && c != u'(' && c != u'＝' && c != u'"')
            continue;
        // Where the Japanese explanation begins.
        qsizetype cut = 0;
        for (qsizetype i = 1; i < piece.size() && !cut; ++i) {
            const char16_t ch = piece.at(i).unicode();
            if (sortsAfterZ(ch) && ch != u'～' && ch != u'＝')
                cut = i + 1;
        }
        if (!cut)
            cut = std::max<qsizetype>(piece.size() + 1, 2);
        commentPieceSpeech(piece, int(cut), speechState.arraySPEECH, speechState.speechCount);
    }
}

void commentPieceSpeech(QString& t, int cut, std::array<QString, 51>& segments, int& count)
{
    t = Trim(cut > 2 && Mid(t, cut - 1, 1) == u"～" ? Left(t, cut - 2) : Left(t, cut - 1));
    qsizetype L = t.size();
    if (L < 5)
        return;
    if (t.endsWith(u'(') || t.endsWith(u'（'))
        --L;
    if (t.contains(u'/') || t.contains(u'／'))
        return;
    t = Trim(t);
    if (InStr(2, t, QStringLiteral(" ")) == 0)  // single words are not spoken
        return;
    if (count < 0 || count >= lastSlot)
        return;
    ++count;

    QString W = Left(t, L);
    QString S = W;
    // Fixed forms: the placeholder A in quotes, and a line the voice would otherwise mangle.
    const bool exactForm = W == u"A of B" || W == u"A and B";
    if (exactForm)
        S = QStringLiteral("\"A\"") + W.mid(1);
    else if (W.startsWith(QStringLiteral("A or B")))
        S = QStringLiteral("\"A\" or B") + W.mid(6);
    else if (W.startsWith(QStringLiteral("A differs ")))
        S = QStringLiteral("\"A\" differs ") + W.mid(10);
    else if (W.startsWith(QStringLiteral("A had not ")))
        S = QStringLiteral("\"A\" had not ") + W.mid(10);
    else if (W.startsWith(QStringLiteral("A = ")))
        S = QStringLiteral("\"A\" = ") + W.mid(4);
    else if (W.startsWith(QStringLiteral("= Long may the King live! = May the King live long!")))
        S = QStringLiteral("= Long may the King liv! = May the King liv long!");

    if (!exactForm) {
        qsizetype at = InStr(2, S, QStringLiteral(" A "));
        while (at > 0) {
            S = Left(S, at - 1) + QStringLiteral(" 'A' ") + Mid(S, at + 3);
            at = InStr(at + 3, S, QStringLiteral(" A "));
        }
        W.replace(u'～', QStringLiteral(".."));
        S.replace(u'～', QStringLiteral("'..'"));
        if (S.size() > 3 && S.endsWith(QStringLiteral(" A")))
            S = S.chopped(1) + QStringLiteral("'A'");
        for (const QChar bracket : {u'(', u')'}) {
            qsizetype b = S.indexOf(bracket);
            while (b > 0) {
                S.remove(b, 1);
                b = S.indexOf(bracket);
            }
        }
    }
    for (QString* text : {&W, &S})
        if (text->endsWith(u'＝') || text->endsWith(u'='))
            text->chop(1);
    // Long blanks become a short pause.
    while (S.contains(QStringLiteral("   ")))
        S.replace(QStringLiteral("   "), QStringLiteral("  "));
    S.replace(QStringLiteral("  "), QStringLiteral(" .."));
    if (S.size() > 3 && S.endsWith(QStringLiteral("in.")))
        S.chop(1);
    segments[size_t(count)] = platform::mapTag(S, W);
}

bool 発Exception(int J1)
{
    if (J1 < 0 || J1 > lastSlot)
        return false;
    const QString& slot = speechState.arraySPEECH[size_t(J1)];
    if (InStr(2, slot, QStringLiteral(":")) > 0 || InStr(2, slot, QStringLiteral(";")) > 0)
        return true;
    // An empty key word is no written form (the table's unused rows are empty).
    const QString word = Trim(speechState.speechWord);
    if (word.isEmpty())
        return false;
    for (int row = 1; row <= 200; ++row)
        if (sharedTables.pronunciationTable[size_t(row)][1] == word)
            return true;
    return false;
}

void SPEECH(int J4)
{
    SpeechState& s = speechState;
    if (s.speechCount < 1 || !s.agentCharacter)
        return;
    for (int pass = 1; pass <= J4; ++pass) {
        const int last = std::min(s.speechCount, lastSlot);
        for (int slot = 1; slot <= last; ++slot) {
            const QString& text = s.arraySPEECH[size_t(slot)];
            if (text.size() < 3 || text == u"= be" || text == u"so A")
                continue;
            // A refused request is passed over: the rest is still spoken.
            s.agentCharacter->Speak(発Exception(slot) ? text : QStringLiteral("\\Ctx=\"E-mail\"\\") + text);
        }
    }
}
