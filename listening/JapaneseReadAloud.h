// The Japanese read-aloud of the listening play: the balloon text of a sentence, and the utterance of a
// word or sentence record in the Japanese voice, built from the reading rules.
#pragma once

#include <QString>

// The speed of every Japanese utterance.
inline constexpr int japaneseSpeechSpeed = 190;

// Every CR LF pair deleted: the question shows as one run of text in the balloon. A lone CR or LF stays.
QString removeLineBreaks(const QString& jpDisplayText);

// The texts of a sentence record without a stored read-aloud text: `jpSpeechText` rewritten by the
// sentence rules (empty for an error-correction question).
void prepareSentenceJapanese(QString& jpSpeechText);
// The texts of a word record: `jpSpeechText` trimmed and rewritten by the word rules, `jpDisplayText`
// without its parenthesised notes.
void prepareWordJapanese(QString& jpSpeechText, QString& jpDisplayText);

// The Speak text of a Japanese utterance: the speed tag, then a map tag that speaks `spoken` and shows
// `shown` in the balloon (a text cannot end the tag early).
QString japaneseUtterance(const QString& spoken, const QString& shown);

// Switches the character "peedy" to Japanese (language 1041, the Japanese voice mode) and has
// `agentCharacter` speak japaneseUtterance(spoken, shown). With `stopOnFailure` a character that is not
// loaded ends it before anything is set or spoken; otherwise each failing step is passed over. The
// utterance is only queued; the result says whether it was.
bool speakJapaneseUtterance(const QString& spoken, const QString& shown, bool stopOnFailure);

// The read-aloud of a sentence record without a stored read-aloud text: prepares `jpSpeechText` and
// speaks it with `jpDisplayText` in the balloon, unless it came out empty (then nothing is switched).
void speakSentenceJapanese(QString& jpSpeechText, const QString& jpDisplayText);
// The read-aloud of a word record: prepares both texts and speaks unless `jpSpeechText` came out empty.
void speakWordJapanese(QString& jpSpeechText, QString& jpDisplayText);
