// Reading, merging and indexing the headwords, and the look-up over the index.
#include "lesson_maker/HeadwordIndex.h"

#include "platform/db/Database.h"
#include "platform/db/KeyOrder.h"
#include "platform/text/TextMatch.h"
#include "platform/text/VbText.h"
#include "study/database/StudyDb.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

int compareFolded(const QString& a, const QString& b)
{
    if (const int c = platform::compareKeys(a, b))
        return c;
    return a.compare(b);
}

QStringList readWordTableHeadwords(const std::shared_ptr<platform::Recordset>& rs, const std::function<bool()>& yield)
{
    QStringList read;
    if (!rs)
        return read;
    rs->setIndex(fld英語);
    rs->Seek(QStringLiteral(">="), QStringLiteral("'"));
    for (int row = 1; row <= headwordReadLimit; ++row) {
        if (row % 500 == 1 && yield && !yield())
            break;
        if (rs->NoMatch() || rs->EOF_())
            break;
        const QString key = rs->text(fld英語);
        if (QString::compare(key, wordEndKey, Qt::CaseSensitive) >= 0)
            break;
        const QString headword = platform::Trim(key);
        if (!headword.isEmpty())
            read << headword;
        rs->MoveNext();
    }
    return read;
}

QStringList mergeHeadwords(const QStringList& junior, const QStringList& senior)
{
    std::vector<QString> fj, fs;
    fj.reserve(size_t(junior.size()));
    fs.reserve(size_t(senior.size()));
    for (const QString& h : junior)
        fj.push_back(platform::textMatchFold(h));
    for (const QString& h : senior)
        fs.push_back(platform::textMatchFold(h));

    QStringList merged;
    merged.reserve(junior.size() + senior.size());
    qsizetype i = 0, j = 0;
    while (i < junior.size() && j < senior.size()) {
        const int c = compareFolded(fj[size_t(i)], fs[size_t(j)]);
        if (c > 0) {
            merged << senior.at(j++);
        } else {
            if (c == 0)
                ++j;  // the senior spelling of the same headword is dropped
            merged << junior.at(i++);
        }
    }
    for (; i < junior.size(); ++i)
        merged << junior.at(i);
    for (; j < senior.size(); ++j)
        merged << senior.at(j);
    return merged;
}

HeadwordIndex buildHeadwordIndex(const QStringList& headwords)
{
    HeadwordIndex index;
    index.headwords = headwords;
    index.foldedHeadwords.reserve(headwords.size());
    for (const QString& h : headwords)
        index.foldedHeadwords << platform::textMatchFold(h);

    // Positions of the first eight blanks of each idiom (none for a headword that begins with one).
    constexpr int maxTails = 8;
    std::vector<std::array<qsizetype, maxTails>> blanks(size_t(headwords.size()));
    std::vector<int> blankCount(size_t(headwords.size()), 0);
    for (qsizetype h = 0; h < headwords.size(); ++h) {
        const QString& text = headwords.at(h);
        qsizetype from = 0;
        int n = 0;
        while (n < maxTails) {
            const qsizetype p = text.indexOf(u' ', from);
            if (p < 0 || p == 0)
                break;
            blanks[size_t(h)][size_t(n++)] = p;
            from = p + 1;
        }
        blankCount[size_t(h)] = n;
    }
    for (int w = 1; w <= maxTails; ++w) {
        for (qsizetype h = 0; h < headwords.size(); ++h) {
            if (blankCount[size_t(h)] < w)
                continue;
            const QString& text = headwords.at(h);
            const qsizetype p = blanks[size_t(h)][size_t(w - 1)];
            index.phraseHeads << text.left(p + 1);
            index.phraseTails << text.mid(p + 1);
            index.foldedTails << index.foldedHeadwords.at(h).mid(p + 1);
        }
    }
    return index;
}

QStringList headwordDumpLines(const HeadwordIndex& index)
{
    QStringList lines;
    lines.reserve(index.headwords.size() + index.phraseTails.size());
    long long n = 0;
    for (const QString& h : index.headwords)
        lines << platform::Str(++n) + h;
    for (const QString& t : index.phraseTails)
        lines << platform::Str(++n) + t;
    return lines;
}

HeadwordLookUp lookUpWord(const HeadwordIndex& index, const QString& word)
{
    HeadwordLookUp found;
    const QString fw = platform::textMatchFold(word);
    QString caseMatch;
    for (qsizetype i = 0; i < index.foldedHeadwords.size(); ++i) {
        const QString& fh = index.foldedHeadwords.at(i);
        if (!fh.startsWith(fw))
            continue;
        const QString& headword = index.headwords.at(i);
        if (fh.size() == fw.size()) {
            found.headwordFound = true;
            if (headword == word)
                found.storedHeadword = headword;
            else if (caseMatch.isEmpty())
                caseMatch = headword;
        }
        // Past the limit each further match takes the last row.
        if (found.headMatchCount < headMatchLimit) {
            ++found.headMatchCount;
            found.headRows << headword;
        } else {
            found.headRows.last() = headword;
        }
    }
    if (found.headwordFound && found.storedHeadword.isEmpty())
        found.storedHeadword = caseMatch;

    std::vector<qsizetype> tails;
    for (qsizetype t = 0; t < index.foldedTails.size(); ++t)
        if (index.foldedTails.at(t).startsWith(fw))
            tails.push_back(t);
    found.tailMatchCount = int(tails.size());
    if (tails.empty())
        return found;

    // Whole idioms, sorted by the text match, each once (the first of equal ones stays).
    std::vector<QString> idioms, folded;
    idioms.reserve(tails.size());
    folded.reserve(tails.size());
    for (qsizetype t : tails) {
        idioms.push_back(index.phraseHeads.at(t) + index.phraseTails.at(t));
        folded.push_back(platform::textMatchFold(idioms.back()));
    }
    std::vector<size_t> order(idioms.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return compareFolded(folded[a], folded[b]) < 0; });
    for (size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && folded[order[k]] == folded[order[k - 1]])
            continue;
        found.phraseMatches << idioms[order[k]];
    }
    return found;
}
