// The packed item records: splitting them into the current item or the look-up panel, packing them back.
#pragma once

#include "study/state/CurrentItem.h"
#include "study/state/LookUpPanel.h"

#include <QString>

// Splits `record` (a word record, or a sentence record when `kind` is "B") into `currentItem`; for a
// word the headword (`key` without surrounding blanks) goes to `answer`.
void parseItemRecord(const QString& record, const QString& key, const QString& kind, QString& answer);
// The same on any item, for callers that keep their own copy.
void parseItemRecordInto(CurrentItem& item, const QString& record, const QString& key, const QString& kind,
                         QString& answer);

// Splits a looked-up word record into `lookUpPanel`; also replaces `currentItem.pronNote`.
void parseDisplayRecord(const QString& record);

// Sets `currentItem.pronNote` to the marked-up note of a pronunciation field.
void makePronunciationNote(const QString& pron);
QString pronunciationNote(const QString& pron);

// Answer part `part` of a sentence as shown and printed: its optional part (bracketStart to bracketEnd)
// in parentheses.
QString answerPartDisplay(const CurrentItem& item, int part);

// The record text of an item in exactly the stored formats: parse then pack gives the text back.
QString packWordRecord(const CurrentItem& item);
QString packSentenceRecord(const CurrentItem& item);
QString packItemRecordText(const CurrentItem& item, const QString& kind);
