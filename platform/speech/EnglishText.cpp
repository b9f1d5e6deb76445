// English written forms read as a teacher reads them: one pass over the text, each form handed to the
// reader of its kind (EnglishNumbers, EnglishUnits, EnglishLetters, EnglishNames) with the tables of
// EnglishWords, and a memory of the last three words for context.
#include "platform/speech/EnglishText.h"

#include "platform/speech/EnglishLetters.h"
#include "platform/speech/EnglishNames.h"
#include "platform/speech/EnglishNumbers.h"
#include "platform/speech/EnglishUnits.h"
#include "platform/speech/RomajiWords.h"

namespace platform {

namespace {

using namespace english;

class Scanner : public EnglishReader {
public:
    using EnglishReader::EnglishReader;

    QString read()
    {
        out.reserve(text.size() + text.size() / 2);
        while (i < text.size()) {
            const QChar c = text[i];
            if (const Currency* money = UnitReader(scan).currencyAt(i))
                UnitReader(scan).amount(*money);
            else if (isDigit(c))
                NumberReader(scan).number();
            else if (isLetter(c))
                word();
            else
                other(c);
        }
        return out;
    }

private:
    void other(QChar c)
    {
        if (c == u'#' && digitAt(i + 1) && !letterAt(i - 1) && !digitAt(i - 1)) {
            out += QStringLiteral("number ");
            ++i;
            return;
        }
        static const QString sentenceMarks = QStringLiteral(".!?;:()[]\"“”");
        if (c == u',')
            push({{}, i + 1, false, false, false, true});
        else if (sentenceMarks.contains(c))
            recent = {};
        out += c;
        ++i;
    }

    void word()
    {
        qsizetype end = i;
        while (letterAt(end))
            ++end;
        const QStringView w = QStringView(text).mid(i, end - i);
        NameReader names(scan);
        LetterReader letters(scan);
        if (names.nameRange(end) || letters.abbreviation())
            return;
        if (names.month(w, end) || names.roman(w, end) || UnitReader(scan).perUnit(w, end) || letters.letterA(w, end))
            return;
        // No word with an apostrophe is romaji (Aren't, Shan't, O'Brien), but a name before 's is the
        // name: Sakura's.
        const bool possessive = isApostrophe(charAt(end)) && charAt(end + 1) == u's' && !letterAt(end + 2);
        const bool apostrophe = (isApostrophe(charAt(end)) && letterAt(end + 1) && !possessive) || (isApostrophe(charAt(i - 1)) && letterAt(i - 2));
        if (const QString japanese = apostrophe ? QString() : japaneseWordSpelling(w); !japanese.isEmpty())
            out += japanese;
        else
            out += w;
        push({w, end});
        i = end;
    }
};

}  // namespace

QString englishReading(const QString& text)
{
    EnglishScan scan(text);
    return Scanner(scan).read();
}

}  // namespace platform
