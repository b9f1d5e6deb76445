// Reading the tags of a text given to the speaking character.
#include "platform/speech/SpeechTags.h"

namespace platform {

namespace {

// Only ASCII letters count, so a name ends at the first digit or other character, and "\Spd2=…" is
// no tag.
bool isTagNameChar(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Empty text changes nothing, not even lastIsPlain; otherwise plain text joins a preceding plain
// piece, so neighbouring plain text stays one piece.
void appendPlain(QList<SpeechPiece>& pieces, const QString& text, bool& lastIsPlain)
{
    if (text.isEmpty())
        return;
    if (lastIsPlain && !pieces.isEmpty()) {
        pieces.last().spoken += text;
        pieces.last().shown += text;
    } else {
        pieces.append({text, text});
    }
    lastIsPlain = true;
}

}  // namespace

QString ParsedSpeech::spokenText() const
{
    QString s;
    for (const SpeechPiece& p : pieces)
        s += p.spoken;
    return s;
}

QString ParsedSpeech::shownText() const
{
    QString s;
    for (const SpeechPiece& p : pieces)
        s += p.shown;
    return s;
}

// Text is left in place until a tag is accepted: plainStart marks where pending plain text begins,
// and it is flushed just before each accepted tag and at the end.
ParsedSpeech parseSpeechText(const QString& text)
{
    ParsedSpeech out;
    bool lastIsPlain = false;
    qsizetype plainStart = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();

    auto flushPlain = [&](qsizetype end) {
        appendPlain(out.pieces, text.mid(plainStart, end - plainStart), lastIsPlain);
    };

    while (i < n) {
        if (text[i] != u'\\') {
            ++i;
            continue;
        }
        qsizetype nameEnd = i + 1;
        while (nameEnd < n && isTagNameChar(text[nameEnd]))
            ++nameEnd;
        const QString name = text.mid(i + 1, nameEnd - i - 1);
        // A name must be followed by "=" or a backslash; otherwise only this backslash is skipped
        // and becomes plain text.
        if (name.isEmpty() || nameEnd >= n || (text[nameEnd] != u'=' && text[nameEnd] != u'\\')) {
            ++i;  // not a tag: the backslash stays plain text
            continue;
        }

        if (name.compare(u"Map", Qt::CaseInsensitive) == 0) {
            // Skips the =" pair that opens the spoken text.
            const qsizetype spokenStart = nameEnd + 2;
            if (text.mid(nameEnd, 2) != u"=\"") {
                ++i;
                continue;
            }
            // Example \Map="x"="y"\: nameEnd 4, spokenStart 6, sep 7, close 11, giving spoken "x",
            // shown "y" and i 13.
            const qsizetype sep = text.indexOf(u"\"=\"", spokenStart);
            const qsizetype close = sep < 0 ? -1 : text.indexOf(u"\"\\", sep + 3);
            if (close < 0) {
                ++i;
                continue;
            }
            flushPlain(i);
            out.pieces.append({text.mid(spokenStart, sep - spokenStart), text.mid(sep + 3, close - sep - 3)});
            // Plain text after a Map piece starts a new piece instead of joining it.
            lastIsPlain = false;
            i = close + 2;
            plainStart = i;
            continue;
        }

        // Every other tag ends at the next backslash.
        const qsizetype close = text.indexOf(u'\\', nameEnd);
        // Without a closing backslash the tag is unfinished and its backslash stays plain text.
        if (close < 0) {
            ++i;
            continue;
        }
        const QString value = text[nameEnd] == u'=' ? text.mid(nameEnd + 1, close - nameEnd - 1) : QString();
        if (name.compare(u"Spd", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const int speed = value.toInt(&ok);
            // A bad speed leaves the tag as plain text; of several valid ones the last sets the
            // speed.
            if (!ok || speed <= 0) {
                ++i;
                continue;
            }
            out.speed = speed;
        } else if (name.compare(u"Ctx", Qt::CaseInsensitive) == 0) {
            // A Ctx value must be quoted, at least two characters; an accepted one yields no
            // piece.
            if (value.size() < 2 || !value.startsWith(u'"') || !value.endsWith(u'"')) {
                ++i;
                continue;
            }
        }
        flushPlain(i);
        i = close + 1;
        plainStart = i;
    }
    // An empty text gives no pieces.
    flushPlain(n);
    return out;
}

QString mapTag(const QString& spoken, const QString& shown)
{
    // A quote before "=" in the spoken text, or before a backslash in the shown text, would end the tag
    // early and leave the rest to be spoken as tag text: a blank between them keeps the tag whole.
    QString safeSpoken = spoken;
    safeSpoken.replace(QStringLiteral("\"="), QStringLiteral("\" ="));
    QString safeShown = shown;
    safeShown.replace(QStringLiteral("\"\\"), QStringLiteral("\" \\"));
    // Example: mapTag("a", "b") gives \Map="a"="b"\.
    return QStringLiteral("\\Map=\"") + safeSpoken + QStringLiteral("\"=\"") + safeShown + QStringLiteral("\"\\");
}

}  // namespace platform
