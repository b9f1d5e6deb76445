// The lesson list of the lesson-file maker: its entries, the insertion cursor and the whole-list commands.
#pragma once

#include "study/lessons/LessonFile.h"

#include <QString>
#include <QStringList>
#include <functional>

class LessonList {
public:
    // Entry i (1-based) is lessonEntries[i - 1].
    QStringList lessonEntries;
    // Where the next entry goes: 1 .. entryCount() + 1, before the entry now at that position.
    int insertCursor = 1;

    int entryCount() const { return int(lessonEntries.size()); }
    bool full() const { return entryCount() >= lessonListCapacity; }

    // Inserts at the cursor and moves the cursor past the new entry; false (nothing changed) when full.
    bool insert(const QString& entry);
    // Moves the cursor to the row clicked: that entry, or after the last one for a row past the end.
    void placeCursorAtRow(int row);
    // Deletes the entries of rows a to b (either order; rows past the end are cut off). False when
    // there is nothing to delete. The cursor goes to where the deleted entries were, or to the last
    // entry when it lay beyond the new end, or to 1 when the list is empty.
    bool deleteRows(int a, int b);
    // Replaces the list (a lesson file read); the cursor goes to entry 1.
    void replace(const QStringList& entries);

    // Empties every later copy of an entry (exact comparison) and then drops the empty entries; returns
    // how many entries went. `progress(i)` runs after every 500th entry and stops the pass (nothing
    // changed) when it returns false. The cursor goes after the last entry.
    struct Removal {
        bool done = false;
        int removed = 0;
    };
    Removal removeRepeats(const std::function<bool(int)>& progress = {});
    // Exchanges each entry that is no comment with a partner drawn from `rnd` (values in [0, 1)):
    // partner Int((count - 1) × R) + 1, left alone when it is a comment. The cursor goes after the last entry.
    void shuffle(const std::function<double()>& rnd);
};

// A comment entry of the lesson list: it begins with "*".
inline bool isCommentEntry(const QString& entry) { return entry.startsWith(u'*'); }
