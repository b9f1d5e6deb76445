// The state of one reading of an English text, and what every reader of it asks of the text: where the
// reading stands, what it has written, the last three words for context, and the text around a place.
#pragma once

#include "platform/speech/EnglishWords.h"

#include <QString>
#include <QStringView>

#include <array>

namespace platform::english {

// A word or a number already read, for the context of what follows.
struct Token {
    QStringView word;
    qsizetype end = -1;  // where it ends in the text
    bool number = false;
    bool year = false;
    bool month = false;
    bool comma = false;
    bool dialled = false;  // a number to call, read digit by digit
};

// The unit right after a number, where it ends, and whether a hyphen joins it.
struct FoundUnit {
    const Unit* unit = nullptr;
    qsizetype end = 0;
    bool joined = false;  // by a hyphen: a 5-km run
};

// One reading of a text: the place it has reached, what it has written so far, and the words before.
struct EnglishScan {
    explicit EnglishScan(const QString& given) : text(given) {}

    const QString& text;
    QString out;
    qsizetype i = 0;
    std::array<Token, 3> recent{};  // the last first; a sentence's end forgets them
};

// What the readers share: the scan's state under its own names, and questions about the text around a
// place. Each reader of a kind of written form (numbers, units, letters and abbreviations, names)
// derives from it, and is made afresh on the scan wherever another reader needs it.
class EnglishReader {
public:
    explicit EnglishReader(EnglishScan& s) : scan(s), text(s.text), out(s.out), i(s.i), recent(s.recent) {}

protected:
    EnglishScan& scan;
    const QString& text;
    QString& out;
    qsizetype& i;
    std::array<Token, 3>& recent;

    void push(const Token& t)
    {
        recent[2] = recent[1];
        recent[1] = recent[0];
        recent[0] = t;
    }

    QChar charAt(qsizetype k) const { return k >= 0 && k < text.size() ? text[k] : QChar(); }
    bool digitAt(qsizetype k) const { return isDigit(charAt(k)); }
    bool letterAt(qsizetype k) const { return isLetter(charAt(k)); }
    qsizetype digitsEnd(qsizetype k) const
    {
        while (k < text.size() && isDigit(text[k]))
            ++k;
        return k;
    }

    qsizetype blanksEnd(qsizetype k) const
    {
        while (k < text.size() && isBlank(text[k]))
            ++k;
        return k;
    }

    // Only blanks, at least one, between `from` and `to`.
    bool blanksBetween(qsizetype from, qsizetype to) const { return from >= 0 && from < to && blanksEnd(from) == to; }
    int valueOf(qsizetype from, qsizetype to) const { return QStringView(text).mid(from, to - from).toInt(); }
    bool endsText(qsizetype k) const;
    // `text` at `k` begins with `w` (compared without regard to case when `anyCase`) and no letter
    // follows it.
    bool wordAt(qsizetype k, QStringView w, bool anyCase = false) const
    {
        const QStringView rest = QStringView(text).mid(k);
        return rest.startsWith(w, anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive) && !letterAt(k + w.size());
    }

    qsizetype numberEnd(qsizetype k) const;
    QStringView wordFrom(qsizetype k) const;
    bool capitalLetterAt(qsizetype k) const;
    bool capitalAfterBlanks(qsizetype k) const;
    void expand(QStringView read, qsizetype after, bool dotted, bool isMonth = false, bool title = false);
    bool needsMet(Needs needs, qsizetype after) const;
    bool afterOrdinal() const;
    bool placeAfter(qsizetype k) const;
    bool standsAlone(qsizetype from, qsizetype to) const;
    bool countedNounAfter(qsizetype k) const;
    bool monthAt(qsizetype k) const;
    FoundUnit unitAt(qsizetype k) const;
};

}  // namespace platform::english
