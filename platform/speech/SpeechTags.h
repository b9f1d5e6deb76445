// Reading the tags of a text given to the speaking character: what is spoken, what the balloon shows.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace platform {

struct SpeechPiece {
    QString spoken;
    QString shown;
    bool operator==(const SpeechPiece&) const = default;
};

struct ParsedSpeech {
    QList<SpeechPiece> pieces;   // in the order of the text; neighbouring plain text is one piece
    std::optional<int> speed;    // \Spd=n\, words per minute, for the whole utterance
    QString spokenText() const;  // all spoken parts joined
    QString shownText() const;   // all shown parts joined
};

// Tags: \Map="spoken"="shown"\ (the spoken text runs to the first "=" quote pair, the shown text to the
// first quote-backslash after it), \Spd=n\, \Ctx="..."\ (accepted, never spoken). Other well-formed tags
// (\Name\ or \Name=value\) are dropped; a backslash that starts no well-formed tag is plain text.
ParsedSpeech parseSpeechText(const QString& text);

// The \Map tag of a spoken and a shown text, as the speech texts build it. A quote followed by "=" in the
// spoken text, or by a backslash in the shown text, gets a blank after it, so neither text can end the
// tag early; everything else is kept as given.
QString mapTag(const QString& spoken, const QString& shown);

}  // namespace platform
