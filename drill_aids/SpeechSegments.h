// What the character reads out after an item: the numbered speech segments built from the current item
// (speechState.arraySPEECH, slots 1..speechCount) and the speaking of them. The drill screen's procedures
// of the same names call these, and so does the listening play.
#pragma once

#include <QString>
#include <array>

// Every slot of arraySPEECH emptied (callers do this before a new text is built where they need it).
void eraseSpeechSegments();

// The segments of a sentence item: its question S2 with the answers in its gaps, or the question and
// the answers S1 (each followed by CR LF) one by one. S2 loses its markup in place when it is examined.
// Numbered and Japanese answers build nothing (speechCount 0). Speaks nothing.
void speechQA(const QString& S1, QString& S2, int 小問数);

// The one segment of answer part `part` into slot 1 (the automatic play), as speechQA's answers.
void answerSegment(const QString& answer, int part);

// The one segment of a word item's English into slot 1; sets speechCount (0 or 1) and pronFound.
void speechAns(QString S1);

// Appends a segment for each English line of a comment behind speechCount (at most up to slot 50);
// the comment loses its markup in place.
void speechComment(QString& comment);

// At most one segment for one comment line, cut at `cut` where its Japanese explanation begins.
void commentPieceSpeech(QString& t, int cut, std::array<QString, 51>& segments, int& count);

// True when slot J1 is spoken without the context tag: it holds ":" or ";" from its second character on,
// or the listening play's speechWord is a written form of the pronunciation table.
bool 発Exception(int J1);

// Speaks slots 1..speechCount J4 times over through speechState.agentCharacter; each slot is one request,
// with \Ctx="E-mail"\ in front unless it is an exception. Slots shorter than three characters, "= be"
// and "so A" are passed over. Returns once everything is queued; with no character it does nothing.
void SPEECH(int J4);
