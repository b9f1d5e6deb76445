// Where each field lies in the conditions record, a study-history line and a condition-history line:
// the writers build them from these widths and every reader finds the fields here. Positions and
// widths count characters from 0 (a character of code page 932 is one byte or two in a file).
#pragma once

struct FieldAt {
    int at, width;
    constexpr int end() const { return at + width; }
    // The 1-based position the Mid of the old string functions takes.
    constexpr int position() const { return at + 1; }
    // This field of a group of fields (the shared fields) where that group lies in a record or a line.
    constexpr FieldAt in(FieldAt group) const { return {group.at + at, width}; }
};

// A time as the study line and the statistics record write it: "yyyy/mm/dd", then "hh:mm".
namespace stampFields {
inline constexpr FieldAt day{0, 10}, time{10, 5};
}

// The fields a drill's conditions share between the conditions record and the condition line, from
// the flag to the second level range, each from the end of the one before.
namespace sharedConditionFields {
inline constexpr FieldAt flag{0, 1}, method{1, 1}, maxReadWords{2, 5}, maxReadSentences{7, 5}, drive{12, 2}, startMode{14, 1},
    startItem{15, 50}, firstItem{65, 50}, finalItem{115, 50}, memoryMode{165, 1}, levelFrom{166, 2}, levelTo{168, 2},
    level2From{170, 2}, level2To{172, 2};
inline constexpr int width = level2To.end();
static_assert(width == 174);
}  // namespace sharedConditionFields

// The practice-conditions record a word table keeps: the learner's ID, the record's state, the shared
// fields, the target times, the review cycle, the repeat counts and the compare mode, then the lesson
// folder, "|" and the lesson file.
namespace conditionsRecordLayout {
inline constexpr FieldAt uid{0, 8}, state{8, 1}, shared{9, sharedConditionFields::width}, targetSentenceA{183, 4},
    targetSentenceB{187, 2}, targetWordA{189, 4}, targetWordB{193, 2}, reviewCycle{195, 1}, repeatWord{196, 1},
    repeatSentence{197, 1}, requestRepeatWord{198, 1}, requestRepeatSentence{199, 1}, compareMode{200, 1};
inline constexpr int lessonAt = compareMode.end();
static_assert(shared.end() == targetSentenceA.at && lessonAt == 201);
}  // namespace conditionsRecordLayout

// The statistics record a course row keeps; the study line carries it from its state on.
namespace statisticsRecordLayout {
inline constexpr FieldAt uid{0, 8}, state{8, 1};
inline constexpr int width = 345;
}  // namespace statisticsRecordLayout

// A line of the study history: the learner's ID, the statistics state, the word table's name, the
// drill's start and end ("yyyy/mm/ddhh:mm"), the rest time, the statistics record and the conditions
// record, each of those two from its state's end, so that the line ends in the lesson.
namespace studyLineLayout {
inline constexpr FieldAt uid{0, 8}, state{8, 1}, table{9, 11}, start{20, 15}, end{35, 15}, rest{50, 5},
    statistics{55, statisticsRecordLayout::width - statisticsRecordLayout::state.end()};
// The conditions record from its shared fields on.
inline constexpr int conditionsAt = statistics.end();
inline constexpr FieldAt shared{conditionsAt, sharedConditionFields::width};
inline constexpr int lessonAt = conditionsAt + conditionsRecordLayout::lessonAt - conditionsRecordLayout::shared.at;
static_assert(conditionsAt == 391 && lessonAt == 583);
static_assert(start.width == stampFields::time.end() && end.width == stampFields::time.end());
}  // namespace studyLineLayout

// A line of the condition history: the day ("yyyy/mm/dd"), the course, the shared fields, the specialist
// table's name, then the lesson folder, "|" and the lesson file.
namespace conditionLineLayout {
inline constexpr FieldAt day{0, 10}, course{10, 1}, shared{11, sharedConditionFields::width}, specialistTable{185, 25};
inline constexpr int lessonAt = specialistTable.end();
static_assert(shared.end() == specialistTable.at && lessonAt == 210);
}  // namespace conditionLineLayout
