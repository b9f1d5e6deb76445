// What the character says and shows for an answer or a word, and the time-up signal.
#pragma once

#include <QString>
#include <functional>

// The drill screen's message pane (its RichTextBox5): the drill sets this so speakAnswer can show the
// correct answer there in the drill's own mode; unset, nothing is shown.
inline std::function<void(const QString&)> drillMessagePane;

// The phrase pairs of the shared tables applied to a spoken form (first occurrence of each pair).
QString applyPhraseReplacements(const QString& spoken);

// The \Map tag whose spoken form is `text` with the phrase replacements, and whose shown form is `shown`.
QString makeSpeechText(const QString& text, const QString& shown);

// Speaks the correct answer of the current item. Mode "3" (the drill) also shows it in the message pane
// and spells single words; every other mode behaves as "4". Failing steps are skipped silently.
void speakAnswer(const QString& mode, int item, int part);

// The spoken form of a word or idiom: column 2 of the pronunciation table where column 1 holds the word
// (`found`), and the placeholder capital A read as the letter. `speak` is false when the table's spoken
// form is empty (`emptyTableForm`) or the result is shorter than two characters.
struct SpokenWordForm {
    QString spoken;
    bool found = false;
    bool emptyTableForm = false;
    bool speak = false;
};
SpokenWordForm spokenWordForm(const QString& word);

// Every "～" replaced by `by`; the wave dash and the half-width tilde count as the same mark.
QString replaceWaveDashes(QString s, const QString& by);

// Speaks one word or idiom with the pronunciation table, the letter "A" and "～" rules; sets pronFound.
// With no character loaded the failure is left in the error state for the caller.
void speakWord(const QString& word);

// The time-up signal chosen in timeUpSetting, when `pending` is true; `pending` itself is not changed.
void timeUpAlert(bool& pending);
