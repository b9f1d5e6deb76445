// The drill screen's speech procedures: the segments of the current item and their speaking, done by
// the shared builders in drill_aids/SpeechSegments (the listening play calls those directly).
#include "drill/LEXA3.h"

#include "drill_aids/SpeechSegments.h"

void LEXA3::speechQA(QString& S1, QString& S2, int 小問数) { ::speechQA(S1, S2, 小問数); }

void LEXA3::speechAns(const QString& S1) { ::speechAns(S1); }

void LEXA3::speechComment(QString& comment) { ::speechComment(comment); }

void LEXA3::commentPieceSpeech(QString& piece, int cut, std::array<QString, 51>& segments, int& count)
{
    ::commentPieceSpeech(piece, cut, segments, count);
}

void LEXA3::answerSegment(const QString& answer, int part) { ::answerSegment(answer, part); }

void LEXA3::SPEECH(int& J4) { ::SPEECH(J4); }

bool LEXA3::発Exception(int& J1) { return ::発Exception(J1); }
