// The text a voice is given: Japanese read word by word in context, and the symbols that study texts use
// as layout turned into pauses, so that no voice names them.
#pragma once

#include <QList>
#include <QString>

namespace platform {

// What the engine's voice ("ja" or "en") is given for `spoken`. Japanese: half-width katakana widened,
// the words and numbers read by the analyser (KanjiReading.h), full-width letters narrowed, and every
// symbol of the silent table ("・", "～", "－", "…", "＊", brackets, …) a pause "、". English: years,
// money, times, units, abbreviations … written out as a teacher says them (EnglishText.h), letters
// spelt out ("'a' b i l i t y") read as the letters' names, and the layout symbols it would name ("・",
// "~", "/", "→", …) a pause ", ". A text with no letter or digit left comes out empty: there is
// nothing to say.
QString voiceText(const QString& spoken, const QString& voice);

// One stretch of an utterance in one voice, as voiceText gives it to that voice.
struct VoicePart {
    QString voice;
    QString text;
    bool operator==(const VoicePart&) const = default;
};
// The utterance as the engine speaks it, part after part, each as voiceText gives it. In an English
// utterance every run of Japanese (one holding kana or kanji) is a part in the Japanese voice; in the
// Japanese, every run of English words is a part in the English voice. Each voice would otherwise name
// the other's letters one by one. Parts with nothing to say are left out.
QList<VoicePart> voiceParts(const QString& spoken, const QString& voice);

// The symbols each voice is given as a pause instead.
bool isSilentSymbol(QChar c, const QString& voice);

}  // namespace platform
