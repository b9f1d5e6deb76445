// What the study lines of one day's drills tell of the condition lines those drills wrote. A save
// writes both lines from the same practice conditions: the study line carries the conditions record
// from its flag on (the fields the condition line holds from its flag to the second level range, then
// the lesson folder and file, which end both lines) and the word table of its course, the condition
// line the course itself. So a study line rules out a condition line of other fields, of another
// lesson, or of a course its word table is not of.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <vector>

// The condition lines one day's drills (by their study lines) could have written. A drill's study line
// tells only where it fits a line of the day: one that fits none (changed by hand, or a drill whose
// condition line is gone with no equal line left) tells less, first without its word table's course,
// then without its fields, and then nothing, so that it may stand for any line.
class DrillConditions {
public:
    // `studyLines` the drills' study lines, `dayLines` the condition lines of the day there are (the
    // file's and the kept drills').
    DrillConditions(const QList<QByteArray>& studyLines, const QList<QByteArray>& dayLines);

    // Whether drill `drill` could have written `conditionLine`.
    bool couldHaveWritten(qsizetype drill, const QByteArray& conditionLine) const;

    // The file's lines of the day that stand for no kept drill (`fileLines`) given to the drills, each
    // drill a line it could have written, as many drills as can be; a line no drill could have written
    // (a line changed by hand) stands for none. `lacking` is how many drills are then without a line. A
    // spare line (`spareLines`: taken for a double) is taken back (`takenBack`) as many times as drills
    // that could have written it can be without a line at once; each of `candidates` comes back
    // (`timesEach`) as many times, less its spare lines taken back, and, where the day lacks more by the
    // count of its lines alone (`lackingByCount`: a line given may be a double of another drill's, so
    // that the drill it seems to be given to lacks its own), up to that many as far as drills could have
    // written it. Where the study lines do not tell which line a drill lacks, every line it could be.
    struct Giving {
        QList<bool> takenBack;
        qsizetype lacking = 0;
        QList<qsizetype> timesEach;
    };
    Giving give(const QList<QByteArray>& fileLines, const QList<QByteArray>& spareLines, const QList<QByteArray>& candidates,
                qsizetype lackingByCount) const;

    // A study line's parts that a condition line is compared with; a condition line's.
    struct Study {
        bool read = false;
        QByteArray courses;  // the courses its word table can be of; empty: any
        QByteArray text;
    };
    struct Condition {
        bool course = false, fields = false;  // long enough to hold them
        char courseCode = 0;
        QByteArray shared, lesson;
    };
    enum class Telling { CourseAndFields, Fields, Course, Nothing };

private:
    static bool fits(const Study& study, const Condition& condition, Telling telling);
    Condition conditionOfLine(const QByteArray& line) const;

    struct Drill {
        Study study;
        Telling telling = Telling::Nothing;
    };
    std::vector<Drill> drills_;
    QHash<QByteArray, Condition> day_;  // the day's lines, read
};
