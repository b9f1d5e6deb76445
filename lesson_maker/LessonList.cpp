// Insertion, deletion, repeats and shuffling of the lesson list.
#include "lesson_maker/LessonList.h"

#include <QSet>
#include <cmath>

bool LessonList::insert(const QString& entry)
{
    if (full())
        return false;
    // The cursor is clamped into 1 .. count + 1 first. For example, with 3 entries and the cursor
    // at 7, the entry is appended as entry 4 and the cursor becomes 5.
    insertCursor = qBound(1, insertCursor, entryCount() + 1);
    lessonEntries.insert(insertCursor - 1, entry);
    ++insertCursor;
    return true;
}

void LessonList::placeCursorAtRow(int row)
{
    if (entryCount() < 1)
        return;
    // Example: with 4 entries, row 2 gives cursor 2, while row 0 or row 6 gives cursor 5, after
    // the last entry.
    insertCursor = (row >= 1 && row <= entryCount()) ? row : entryCount() + 1;
}

bool LessonList::deleteRows(int a, int b)
{
    // False, with nothing changed, for an empty list, a start row below 1, or a start row past the
    // last entry.
    if (entryCount() < 1 || a < 1)
        return false;
    if (a > b)
        std::swap(a, b);
    if (a > entryCount())
        return false;
    b = std::min(b, entryCount());
    const int n = b - a + 1;
    lessonEntries.remove(a - 1, n);
    // Example: 10 entries with the cursor at 9, and rows 3..5 deleted, leave 7 entries. Since 9 -
    // 7 ≥ 1, the cursor goes to 7. With the cursor at 2 it would go to 3.
    if (entryCount() == 0)
        insertCursor = 1;
    else if (insertCursor - entryCount() >= 1)
        insertCursor = entryCount();
    else
        insertCursor = a;
    return true;
}

void LessonList::replace(const QStringList& entries)
{
    lessonEntries = entries.mid(0, lessonListCapacity);
    insertCursor = 1;
}

LessonList::Removal LessonList::removeRepeats(const std::function<bool(int)>& progress)
{
    // One set of the entries seen gives what comparing every pair gives: the first copy stays where it
    // is and every later one goes.
    Removal r;
    QStringList kept;
    kept.reserve(lessonEntries.size());
    QSet<QString> seen;
    seen.reserve(lessonEntries.size());
    for (int i = 1; i <= entryCount(); ++i) {
        const QString& e = lessonEntries.at(i - 1);
        if (!e.isEmpty() && !seen.contains(e)) {
            seen.insert(e);
            kept << e;
        }
        // Stopping returns before kept replaces the entries, so an interrupted pass leaves the
        // list and cursor as they were. No call comes after the last entry.
        if (i % 500 == 0 && i < entryCount() && progress && !progress(i))
            return r;
    }
    r.done = true;
    r.removed = entryCount() - int(kept.size());
    lessonEntries = kept;
    insertCursor = entryCount() + 1;
    return r;
}

void LessonList::shuffle(const std::function<double()>& rnd)
{
    // For rnd in [0, 1) the partner is 1 .. count - 1, so the last entry is never drawn as a
    // partner, though it can move as entry i. Example: with 5 entries and rnd 0.6, floor(4 × 0.6)
    // + 1 = 3. With one entry, n is 0 and the entry is swapped with itself.
    const int n = entryCount() - 1;
    for (int i = 1; i <= entryCount(); ++i) {
        if (isCommentEntry(lessonEntries.at(i - 1)))
            continue;
        const int r = int(std::floor(n * rnd())) + 1;
        // The comment test reads the current contents, so it looks at the entry an earlier swap
        // left at r.
        if (r >= 1 && r <= entryCount() && !isCommentEntry(lessonEntries.at(r - 1)))
            lessonEntries.swapItemsAt(i - 1, r - 1);
    }
    insertCursor = entryCount() + 1;
}
