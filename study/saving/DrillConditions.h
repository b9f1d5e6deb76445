// What the study lines of one day's drills tell of the condition lines those drills wrote. A save
// writes both lines from the same practice conditions: the study line carries the conditions record
// (the fields the condition line holds from its flag to the second level range, then the lesson folder
// and file, which end both lines) and the word table of its course, the condition line the course
// itself. So a study line rules out a condition line of other fields, of another lesson, or of a course
// its word table is not of. A study line is believed as it stands, also where it was changed by hand.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <vector>

// The condition lines one day's drills (by their study lines) could have written, and which of the
// day's kept lines the drills left without a line lack.
class DrillConditions {
public:
    explicit DrillConditions(const QList<QByteArray>& studyLines);

    // What a study line tells, by what it holds: its conditions record and its word table; only its word
    // table (an older version's line, or one cut short inside its conditions); nothing (cut short before
    // its word table ends), when it stands for any line of the day.
    enum class Telling { CourseAndFields, Course, Nothing };
    Telling telling(qsizetype drill) const;
    // Whether drill `drill` could have written `conditionLine`.
    bool couldHaveWritten(qsizetype drill, const QByteArray& conditionLine) const;
    // Whether any of the drills could have written `conditionLine`.
    bool anyCouldHaveWritten(const QByteArray& conditionLine) const;
    // How many of the drills could have written none of `conditionLines`.
    qsizetype fittingNone(const QList<QByteArray>& conditionLines) const;

    // The file's lines of the day that stand for no kept drill (`fileLines`) given to the drills, each
    // drill a line it could have written, as many drills as can be; a line no drill could have written
    // (changed by hand) stands for none. `lacking` is how many drills are then without a line. Of the
    // lines the drills could be without, each of `spareLines` (taken for a double) is taken back
    // (`takenBack`) and each of `candidates` (the kept drills' lines) comes back (`timesEach`) as many
    // times as the drills that could have written it can be without a line at once, a candidate less its
    // spare copies taken back: where the study lines do not tell which line a drill lacks, every line it
    // could be; a drill whose study line rules out every such line gets none. With `toldOnly` only the
    // drills whose study lines tell their conditions count among those without a line.
    struct Giving {
        QList<bool> takenBack;
        qsizetype lacking = 0;
        QList<qsizetype> timesEach;
    };
    Giving give(const QList<QByteArray>& fileLines, const QList<QByteArray>& spareLines, const QList<QByteArray>& candidates,
                bool toldOnly = false) const;

    // A condition line as the drills are compared with it.
    struct Condition {
        char course = 0;  // '0' to '2'; 0 where the line holds none
        bool fields = false;  // long enough for its fields and lesson
        QByteArray key;   // its fields and lesson
    };
    static Condition conditionOf(const QByteArray& line);

private:
    struct Drill {
        Telling telling = Telling::Nothing;
        QByteArray courses;  // the courses its word table can be of; empty: any
        QByteArray key;      // its fields and lesson, where it tells them
    };
    static bool fits(const Drill& drill, const Condition& condition);

    // Drills alike in what they tell are one kind: the giving is counted per kind, so that a day of
    // many drills costs about as much as it has kinds.
    struct Kind {
        Drill drill;
        qsizetype count = 0;
    };
    std::vector<Kind> kinds_;
    std::vector<size_t> kindOfDrill_;
    QHash<QByteArray, std::vector<size_t>> kindsOfKey_;  // the kinds that tell their fields, by them
    std::vector<size_t> untoldKinds_;                    // the others

    class Network;  // the giving's network of kinds and lines
};
