// The lesson-file maker's in-memory indexes: the merged headwords of the junior and senior high school
// word tables, the tails of their idioms, and the look-up of a picked or typed word in both.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace platform {
class Recordset;
}

// Headword look-ups, merges and sorts compare texts folded by platform::textMatchFold, which keeps one
// character for one, so a prefix of the folded text is the folded prefix.
// Order of two folded texts: the study database's key order, then character codes, so that texts
// compare equal exactly when their folds are equal.
int compareFolded(const QString& a, const QString& b);

// Rows read from one word table, at most this many.
inline constexpr int headwordReadLimit = 30000;

// The headwords of a word table in index order from the key "'" on, up to the end key of the items:
// each trimmed of blanks, empty ones left out. `yield` runs before rows 1, 501, 1001, ... and stops the
// reading when it returns false. A missing recordset gives nothing.
QStringList readWordTableHeadwords(const std::shared_ptr<platform::Recordset>& rs,
                                   const std::function<bool()>& yield = {});

struct HeadwordIndex {
    QStringList headwords;       // the merged list, 1-based in the screen's terms: headwords[i - 1]
    QStringList phraseHeads;     // per tail: the idiom up to and including the blank before the tail
    QStringList phraseTails;     // the text after the 1st, 2nd, ... 8th blank of each idiom
    QStringList foldedHeadwords;
    QStringList foldedTails;
    int headwordCount() const { return int(headwords.size()); }
    int phraseTailCount() const { return int(phraseTails.size()); }
};

// One pass over both lists in their order: on a tie (by the text match) the junior spelling is kept and
// the senior one dropped; the rest of the longer list follows. Nothing is re-sorted.
QStringList mergeHeadwords(const QStringList& junior, const QStringList& senior);
// Builds the index of the merged list: folded headwords and, for blank counts 1 to 8, every tail.
HeadwordIndex buildHeadwordIndex(const QStringList& headwords);
// The lines of the headword dump file: " 1" followed by the first headword, ..., then the tails
// numbered on from headwordCount + 1.
QStringList headwordDumpLines(const HeadwordIndex& index);

// What a look-up finds.
struct HeadwordLookUp {
    QStringList headRows;      // rows of the headword grid: at most 2000, the 2000th the last match
    int headMatchCount = 0;    // rows listed (never above 2000)
    bool headwordFound = false;
    QString storedHeadword;    // the word as stored: the exact spelling when it is a headword, else the first match
    int tailMatchCount = 0;    // every matching tail, before repeats are removed
    QStringList phraseMatches; // the idioms found through their tails, sorted, each once
};
inline constexpr int headMatchLimit = 2000;
HeadwordLookUp lookUpWord(const HeadwordIndex& index, const QString& word);
