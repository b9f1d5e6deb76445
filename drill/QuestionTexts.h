// What the drill screen composes for a question without touching a window: the tidied answer, the answer texts of a finished item, the question's source caption and the rules of a
// known sub-question's test.
#pragma once

#include "study/state/CurrentItem.h"

#include <QString>
#include <optional>

// The answer without surrounding blanks, each run of blanks one blank, no blank before a comma.
QString tidyBlanks(const QString& answer);

// A word's synonym line (" ( ＝ a ＝ b )" and CR LF, none without synonyms) and its meanings, each
// followed by two blanks, with the trailing blanks removed.
QString synonymLines(const CurrentItem& item);

// A sentence's answer parts: `displayLines` gets CR LF and the part with its optional part in
// parentheses for each part, `plainLines` the part and CR LF; returns the number of parts.
int sentenceAnswerLines(const CurrentItem& item, QString& displayLines, QString& plainLines);

// The practice log's line before each finished item, numbered with the run's count.
QString practiceLogSeparator(int practiceCounter);

// The caption naming where the question comes from; nothing when the caption is to stay as it is.
std::optional<QString> questionSourceCaption(const QString& kind, const QString& english, const QString& course);

// The rules of the test of a known sub-question (state "1" or "2") shown over the answers; "" for
// another state.
QString knownRuleText(const QString& state, int part);
