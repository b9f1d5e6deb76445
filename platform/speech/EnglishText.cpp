// English written forms read as a teacher reads them, by one scanner over the text with the tables of
// currencies, units, abbreviations and month names, and a memory of the last three words for context.
#include "platform/speech/EnglishText.h"

#include "platform/speech/RomajiWords.h"

#include <QHash>
#include <QStringView>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

namespace platform {

namespace {

bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

bool isHyphen(QChar c)
{
    return c == u'-' || c == u'‐' || c == u'‑' || c == u'–';
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'’';
}

bool isTilde(QChar c)
{
    return c == u'~' || c == u'～' || c == u'〜';
}

bool sameWord(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template <typename Words>
bool oneOf(QStringView word, const Words& words)
{
    return std::any_of(std::begin(words), std::end(words), [&](QStringView w) { return sameWord(word, w); });
}

bool oneOf(QStringView word, std::initializer_list<QStringView> words)
{
    return oneOf<std::initializer_list<QStringView>>(word, words);
}

// Numbers in words, for what the voice reads otherwise: the halves of a year, tens as a decade, ordinals.
const char16_t* const onesWords[] = {u"zero",    u"one",     u"two",       u"three",    u"four",
                                     u"five",    u"six",     u"seven",     u"eight",    u"nine",
                                     u"ten",     u"eleven",  u"twelve",    u"thirteen", u"fourteen",
                                     u"fifteen", u"sixteen", u"seventeen", u"eighteen", u"nineteen"};
const char16_t* const tensWords[] = {u"", u"ten", u"twenty", u"thirty", u"forty", u"fifty", u"sixty", u"seventy", u"eighty", u"ninety"};

// 0 to 99, as the voice reads the digits: 64 sixty four.
QString numberWords(int n)
{
    if (n < 20)
        return QString::fromUtf16(onesWords[n]);
    QString out = QString::fromUtf16(tensWords[n / 10]);
    if (n % 10)
        out += u' ' + QString::fromUtf16(onesWords[n % 10]);
    return out;
}

// 1 to 100.
QString ordinalWords(int n)
{
    static const char16_t* const small[] = {u"",           u"first",      u"second",    u"third",      u"fourth",
                                            u"fifth",      u"sixth",      u"seventh",   u"eighth",     u"ninth",
                                            u"tenth",      u"eleventh",   u"twelfth",   u"thirteenth", u"fourteenth",
                                            u"fifteenth",  u"sixteenth",  u"seventeenth", u"eighteenth", u"nineteenth"};
    if (n < 20)
        return QString::fromUtf16(small[n]);
    if (n == 100)
        return QStringLiteral("hundredth");
    QString tens = QString::fromUtf16(tensWords[n / 10]);
    if (n % 10)
        return tens + u' ' + QString::fromUtf16(small[n % 10]);
    tens.chop(1);  // twenty → twentieth
    return tens + QStringLiteral("ieth");
}

// The plural of the last word: sixty sixties, hundred hundreds, half halves.
QString plural(QString words)
{
    if (words.endsWith(u'y')) {
        words.chop(1);
        return words + QStringLiteral("ies");
    }
    if (words.endsWith(u'f')) {
        words.chop(1);
        return words + QStringLiteral("ves");
    }
    return words + u's';
}

// The last two digits of a year: 1905 nineteen oh five.
QString yearTail(int n)
{
    return n < 10 ? QStringLiteral("oh ") + numberWords(n) : numberWords(n);
}

// 1000 to 2099 as a year is said: in pairs of digits (1990 nineteen ninety, 1066 ten sixty-six, 1800
// eighteen hundred), but 2000 to 2009 in thousands (two thousand and five).
QString yearWords(int year)
{
    if (year % 1000 == 0)
        return numberWords(year / 1000) + QStringLiteral(" thousand");
    if (year > 2000 && year < 2010)
        return QStringLiteral("two thousand and ") + numberWords(year % 10);
    if (year > 1000 && year < 1010)
        return QStringLiteral("one thousand and ") + numberWords(year % 10);
    const int high = year / 100, low = year % 100;
    return numberWords(high) + (low ? u' ' + yearTail(low) : QStringLiteral(" hundred"));
}

// The numeral in I, V and X (1 to 39) in its usual form, or 0.
int romanValue(QStringView w)
{
    static constexpr QStringView units[] = {u"", u"I", u"II", u"III", u"IV", u"V", u"VI", u"VII", u"VIII", u"IX"};
    qsizetype k = 0;
    int value = 0;
    while (k < w.size() && w[k] == u'X' && value < 30) {
        value += 10;
        ++k;
    }
    const QStringView rest = w.mid(k);
    for (int u = 0; u < 10; ++u)
        if (rest == units[u])
            return value + u;
    return 0;
}

// What must follow an abbreviation for it to be read as the word.
enum class Needs : unsigned char {
    Anything,
    Number,  // No. 1, p. 5, Jan 5
    Name,    // Mt. Fuji: a name after a blank, its capital no sentence's first word
    Date,    // Sat., May 3; Sun. 5
    Day,     // a date, or after "on", "until", "by" … or at a sentence's end: See you on Sat. (not "the Sun.")
    Title,   // anything, and it stands before a name: Prof. Sato, vs. Korea (its point never ends a sentence)
    AfterName,  // after a name or a number and before no name: 10 Baker St., Park St. (St. Paul is Saint)
};

struct Abbreviation {
    QStringView written;
    QStringView read;
    Needs needs = Needs::Anything;
};

// Abbreviations the voice spells, reads as another word or as a syllable ("vs." v s, "Mt." m t,
// "No. 1" no one, "approx." aprox, "Ms." m s, "Ph.D." p h dot d, "ALT" olt, "PE" pee). Those it reads
// right ("Mr.", "Mrs.", "Dr.", "St." before a name, "e.g.", "i.e.", "etc.", "a.m.", "p.m.", "ATM",
// "NHK") are not here.
const Abbreviation abbreviations[] = {
    {u"St.", u"Street", Needs::AfterName},
    {u"ALT", u"A L T"},
    {u"PE", u"P E"},
    {u"PTA", u"P T A"},
    {u"IQ", u"I Q"},
    {u"LED", u"L E D"},
    {u"SOS", u"S O S"},
    {u"NGO", u"N G O"},
    {u"ICU", u"I C U"},
    {u"vs.", u"versus", Needs::Title},
    {u"vs", u"versus", Needs::Title},
    {u"Vs.", u"versus", Needs::Title},
    {u"Mt.", u"Mount", Needs::Name},
    {u"Mt", u"Mount", Needs::Name},
    {u"No.", u"number", Needs::Number},
    {u"no.", u"number", Needs::Number},
    {u"No", u"number", Needs::Number},
    {u"Nos.", u"numbers", Needs::Number},
    {u"approx.", u"approximately"},
    {u"approx", u"approximately"},
    {u"Approx.", u"approximately"},
    {u"Ms.", u"Miz", Needs::Title},
    {u"Ms", u"Miz", Needs::Name},
    {u"Prof.", u"Professor", Needs::Title},
    {u"Jr.", u"Junior"},
    {u"Sr.", u"Senior"},
    {u"Gov.", u"Governor", Needs::Name},
    {u"Gen.", u"General", Needs::Name},
    {u"Capt.", u"Captain", Needs::Name},
    {u"Lt.", u"Lieutenant", Needs::Name},
    {u"Sgt.", u"Sergeant", Needs::Name},
    {u"Ave.", u"Avenue"},
    {u"Ph.D.", u"P H D"},
    {u"Fig.", u"Figure", Needs::Number},
    {u"p.", u"page", Needs::Number},
    {u"pp.", u"pages", Needs::Number},
    {u"Vol.", u"Volume", Needs::Number},
    {u"vol.", u"volume", Needs::Number},
    {u"Ch.", u"Chapter", Needs::Number},
    {u"ch.", u"chapter", Needs::Number},
    {u"ca.", u"circa", Needs::Number},
    {u"Mon.", u"Monday"},
    {u"Tue.", u"Tuesday"},
    {u"Tues.", u"Tuesday"},
    {u"Wed.", u"Wednesday"},
    {u"Thu.", u"Thursday"},
    {u"Thur.", u"Thursday"},
    {u"Thurs.", u"Thursday"},
    {u"Fri.", u"Friday"},
    {u"Sat.", u"Saturday", Needs::Day},
    {u"Sun.", u"Sunday", Needs::Day},
};

struct Month {
    QStringView abbreviation;  // read as a syllable ("Dec." deck): with a point, or before a day
    QStringView name;
    bool alsoAName = false;    // "Jun." and "Jan." are names too: the month only by a day or a word for when
};

const Month months[] = {{u"Jan", u"January", true}, {u"Feb", u"February"}, {u"Mar", u"March"},     {u"Apr", u"April"},
                        {u"May", u"May"},     {u"Jun", u"June", true},     {u"Jul", u"July"},      {u"Aug", u"August"},
                        {u"Sep", u"September"}, {u"Sept", u"September"}, {u"Oct", u"October"}, {u"Nov", u"November"},
                        {u"Dec", u"December"}};

struct Currency {
    QStringView sign;
    QStringView one;
    QStringView many;
    QStringView centOne = {};  // the hundredth, where prices are written with one
    QStringView centMany = {};
};

const Currency currencies[] = {
    {u"US$", u"US dollar", u"US dollars", u"cent", u"cents"},
    {u"$", u"dollar", u"dollars", u"cent", u"cents"},
    {u"＄", u"dollar", u"dollars", u"cent", u"cents"},
    {u"£", u"pound", u"pounds", u"penny", u"pence"},
    {u"￡", u"pound", u"pounds", u"penny", u"pence"},
    {u"€", u"euro", u"euros", u"cent", u"cents"},
    {u"¥", u"yen", u"yen"},
    {u"￥", u"yen", u"yen"},
    {u"₩", u"won", u"won"},
};

struct Unit {
    QStringView written;
    QStringView one;
    QStringView many;
};

// Units written after a number, which the voice spells ("km" k m) or reads as a word ("min", "mi").
const Unit units[] = {
    {u"km", u"kilometer", u"kilometers"},
    {u"m", u"meter", u"meters"},
    {u"cm", u"centimeter", u"centimeters"},
    {u"mm", u"millimeter", u"millimeters"},
    {u"km/h", u"kilometer per hour", u"kilometers per hour"},
    {u"kph", u"kilometer per hour", u"kilometers per hour"},
    {u"m/s", u"meter per second", u"meters per second"},
    {u"mph", u"mile per hour", u"miles per hour"},
    {u"m2", u"square meter", u"square meters"},
    {u"m²", u"square meter", u"square meters"},
    {u"km2", u"square kilometer", u"square kilometers"},
    {u"km²", u"square kilometer", u"square kilometers"},
    {u"cm2", u"square centimeter", u"square centimeters"},
    {u"cm²", u"square centimeter", u"square centimeters"},
    {u"m3", u"cubic meter", u"cubic meters"},
    {u"m³", u"cubic meter", u"cubic meters"},
    {u"ha", u"hectare", u"hectares"},
    {u"kg", u"kilogram", u"kilograms"},
    {u"g", u"gram", u"grams"},
    {u"mg", u"milligram", u"milligrams"},
    {u"L", u"liter", u"liters"},
    {u"l", u"liter", u"liters"},
    {u"mL", u"milliliter", u"milliliters"},
    {u"ml", u"milliliter", u"milliliters"},
    {u"°C", u"degree Celsius", u"degrees Celsius"},
    {u"℃", u"degree Celsius", u"degrees Celsius"},
    {u"°F", u"degree Fahrenheit", u"degrees Fahrenheit"},
    {u"℉", u"degree Fahrenheit", u"degrees Fahrenheit"},
    {u"°", u"degree", u"degrees"},
    {u"ft", u"foot", u"feet"},
    {u"yd", u"yard", u"yards"},
    {u"mi", u"mile", u"miles"},
    {u"oz", u"ounce", u"ounces"},
    {u"lb", u"pound", u"pounds"},
    {u"lbs", u"pound", u"pounds"},
    {u"hr", u"hour", u"hours"},
    {u"hrs", u"hour", u"hours"},
    {u"min", u"minute", u"minutes"},
    {u"mins", u"minute", u"minutes"},
    {u"sec", u"second", u"seconds"},
    {u"secs", u"second", u"seconds"},
    {u"yr", u"year", u"years"},
    {u"yrs", u"year", u"years"},
    {u"kcal", u"kilocalorie", u"kilocalories"},
    {u"kW", u"kilowatt", u"kilowatts"},
    {u"kWh", u"kilowatt hour", u"kilowatt hours"},
    {u"Hz", u"hertz", u"hertz"},
    {u"kHz", u"kilohertz", u"kilohertz"},
    {u"MHz", u"megahertz", u"megahertz"},
    {u"GHz", u"gigahertz", u"gigahertz"},
    {u"KB", u"kilobyte", u"kilobytes"},
    {u"kB", u"kilobyte", u"kilobytes"},
    {u"MB", u"megabyte", u"megabytes"},
    {u"GB", u"gigabyte", u"gigabytes"},
    {u"TB", u"terabyte", u"terabytes"},
};

// A table's entries by their first character, the longest first.
template <typename Entry>
QHash<QChar, std::vector<const Entry*>> byFirstCharacter(const Entry* begin, const Entry* end, QStringView Entry::*written)
{
    QHash<QChar, std::vector<const Entry*>> index;
    for (const Entry* e = begin; e != end; ++e)
        index[(e->*written)[0]].push_back(e);
    for (auto& list : index)
        std::stable_sort(list.begin(), list.end(), [&](const Entry* a, const Entry* b) {
            return (a->*written).size() > (b->*written).size();
        });
    return index;
}

const QHash<QChar, std::vector<const Abbreviation*>>& abbreviationIndex()
{
    static const auto index = byFirstCharacter(std::begin(abbreviations), std::end(abbreviations), &Abbreviation::written);
    return index;
}

const QHash<QChar, std::vector<const Unit*>>& unitIndex()
{
    static const auto index = byFirstCharacter(std::begin(units), std::end(units), &Unit::written);
    return index;
}

// Words after which a four-digit number is a year.
constexpr QStringView beforeYear[] = {
    u"in",     u"since", u"by",    u"from",  u"until", u"till",  u"before", u"after",  u"during", u"around",
    u"circa",  u"year",  u"born",  u"early", u"late",  u"mid",   u"spring", u"summer", u"autumn", u"fall",
    u"winter"};
// Before "of" a year: the summer of 1969, the end of 1990.
constexpr QStringView beforeOfYear[] = {u"spring", u"summer", u"autumn", u"fall",   u"winter", u"year",
                                                             u"end",    u"beginning", u"start", u"middle", u"class"};
// Words that may follow a year; any other word in small letters is what a number counts ("1500 students").
constexpr QStringView afterYear[] = {
    u"a",     u"an",     u"the",   u"and",   u"or",     u"but",    u"to",    u"till",   u"until", u"when",
    u"while", u"where",  u"after", u"before", u"as",    u"at",     u"in",    u"on",     u"of",    u"by",
    u"for",   u"from",   u"with",  u"since", u"during", u"through", u"then", u"so",     u"because", u"if",
    u"that",  u"which",  u"who",   u"he",    u"she",    u"it",     u"i",     u"we",     u"they",  u"you",
    u"there", u"this",   u"these", u"those", u"his",    u"her",    u"my",    u"our",    u"their", u"its",
    u"your",  u"was",    u"is",    u"were",  u"are",    u"had",    u"has",   u"have",   u"will",  u"would",
    u"could", u"can",    u"did",   u"do",    u"does",   u"many",   u"most",  u"some",   u"all",   u"onwards",
    u"onward", u"not",   u"also"};
// Words after a number that say when, how or what is done, not what it counts: 3/4 at, call 911 now.
constexpr QStringView notCounted[] = {
    u"now",   u"right",  u"away",  u"again", u"please", u"here",  u"today", u"tomorrow", u"yesterday", u"tonight",
    u"soon",  u"later",  u"ago",   u"first", u"next",   u"last",  u"every", u"each",     u"only",      u"just",
    u"too",   u"am",     u"be",    u"been",  u"should", u"must",  u"may",   u"might",    u"shall",     u"immediately",
    u"quickly", u"instead"};
// Words before a Roman numeral that is read as a number: World War II, Chapter IV.
constexpr QStringView numberedTitles[] = {
    u"war",   u"chapter", u"part",  u"act",   u"scene", u"book",  u"volume", u"section", u"article", u"lesson",
    u"unit",  u"episode", u"phase", u"stage", u"level", u"round", u"class",  u"type",    u"appendix", u"psalm"};
// Names of monarchs and popes, after which a Roman numeral is an ordinal (Henry VIII, Louis XIV, John
// Paul II); after other names it is the number (Apollo XI, Rocky II).
constexpr QStringView regnalNames[] = {
    u"Henry",     u"Edward",   u"George",    u"William",   u"Elizabeth", u"Charles",  u"James",     u"Richard",
    u"Louis",     u"Philip",   u"Mary",      u"Victoria",  u"Anne",      u"John",     u"Paul",      u"Pius",
    u"Benedict",  u"Leo",      u"Gregory",   u"Innocent",  u"Clement",   u"Alexander", u"Nicholas", u"Peter",
    u"Frederick", u"Ferdinand", u"Napoleon", u"Catherine", u"Ivan",      u"Alfonso",  u"Carlos",    u"Juan",
    u"Felipe",    u"Gustav",   u"Gustavus",  u"Wilhelm",   u"Otto",      u"Rudolf",   u"Francis",   u"Constantine",
    u"Stephen",   u"Edmund",   u"Harold",    u"David",     u"Robert",    u"Ludwig",   u"Rama",      u"Isabella",
    u"Margaret",  u"Christian", u"Olaf",     u"Haakon",    u"Harald",    u"Umberto",  u"Victor",    u"Emmanuel",
    u"Urban",     u"Boniface", u"Sixtus",    u"Julius",    u"Adrian",    u"Martin",   u"Celestine", u"Honorius",
    u"Eugene",    u"Sigismund", u"Casimir",  u"Vladislav", u"Manuel",    u"Pedro",    u"Akihito"};
// Titles before a name after which a Roman numeral is an ordinal: King Tut II, Pope Francis I.
constexpr QStringView regnalTitles[] = {u"King",   u"Queen",   u"Pope",     u"Emperor", u"Empress", u"Prince",
                                        u"Princess", u"Tsar",  u"Czar",     u"Saint",   u"Sultan",  u"Kaiser"};
// Words before a month that tell a time: in Jun., by Jan. 5.
constexpr QStringView beforeMonth[] = {u"in",    u"on",     u"by",    u"since",  u"until",  u"till",  u"from",
                                       u"of",    u"early",  u"late",  u"mid",    u"next",   u"last",  u"this",
                                       u"every", u"before", u"after", u"during", u"through"};
// Words before a weekday's abbreviation that make it the day: on Sat., until Sun.
constexpr QStringView beforeDay[] = {u"on", u"until", u"till", u"by", u"every", u"next", u"last", u"this", u"from", u"to"};
// Capitalised words that begin a sentence rather than a name: "I met Gen. He was kind."
constexpr QStringView sentenceOpeners[] = {
    u"I",    u"He",    u"She",   u"It",    u"We",    u"They",  u"You",  u"The",   u"A",     u"An",
    u"This", u"That",  u"These", u"Those", u"There", u"His",   u"Her",  u"My",    u"Our",   u"Their",
    u"Its",  u"Your",  u"But",   u"And",   u"So",    u"Then",  u"When", u"If",    u"What",  u"Who",
    u"Where", u"How",  u"Why",   u"Let",   u"Let's", u"Please", u"Thank", u"Thanks", u"Yes", u"No",
    u"OK"};
// Nouns that money before them describes, singular: two $100 bills.
constexpr QStringView moneyNouns[] = {u"bill", u"note", u"banknote", u"coin", u"ticket", u"check", u"cheque", u"voucher"};
// Scales written short after an amount: £40m, $5bn, $10k.
constexpr std::pair<QStringView, QStringView> shortScales[] = {{u"bn", u"billion"}, {u"m", u"million"}, {u"k", u"thousand"}};
// Words before a score or a ratio, whose numbers a hyphen joins as "to": won 3-2, a ratio of 3-1.
constexpr QStringView scoreWords[] = {u"won",    u"win",    u"wins",     u"lost",  u"lose",  u"loses",
                                      u"beat",   u"beats",  u"beaten",   u"score", u"scored", u"scores",
                                      u"defeated", u"ratio", u"odds",    u"vote",  u"votes", u"voted"};
constexpr QStringView phoneWords[] = {u"call", u"phone", u"telephone", u"tel", u"fax", u"dial", u"number"};
// Verbs of calling, after which a short number is a number to call: dial 110, call 104.
constexpr QStringView callingWords[] = {u"call", u"calls", u"called", u"calling", u"dial", u"dials", u"dialed", u"dialled",
                                        u"dialing", u"dialling", u"phone", u"ring", u"press"};
// Emergency numbers, said digit by digit wherever they stand alone or are called: 110, 119, 911, 999.
constexpr int emergencyNumbers[] = {110, 118, 119, 911, 999, 112};
// Words before numbers that name a room, a class or a seat, in which a hyphen joins two numbers of the
// name: Room 2-3, Class 1-3.
constexpr QStringView namingWords[] = {u"room", u"class", u"no", u"number", u"platform", u"gate", u"apartment", u"apt",
                                       u"flat", u"building", u"seat", u"car", u"track", u"block", u"lot"};
// Nouns before a capital letter that make it the letter's name: Vitamin A, Question A, Plan A.
constexpr QStringView letterNamingWords[] = {
    u"vitamin", u"question", u"plan",   u"type",    u"group",  u"part",  u"section", u"class",  u"room",
    u"grade",   u"team",     u"block",  u"level",   u"exercise", u"problem", u"step", u"answer", u"option",
    u"choice",  u"figure",   u"table",  u"appendix", u"unit",  u"lesson", u"size",   u"gate",   u"terminal",
    u"platform", u"seat",    u"row",    u"model",   u"category", u"side", u"person", u"student", u"box",
    u"line",    u"area",     u"zone",   u"building", u"floor", u"course", u"rank",   u"mr",     u"ms",
    u"mrs",     u"dr",       u"point",  u"case",    u"pattern", u"company", u"country", u"sentence", u"word"};
// The days of the week and their short forms, which a hyphen joins as a range: Monday-Friday.
constexpr std::pair<QStringView, QStringView> weekdays[] = {
    {u"Monday", u"Monday"},  {u"Mon", u"Monday"},      {u"Tuesday", u"Tuesday"}, {u"Tue", u"Tuesday"},
    {u"Tues", u"Tuesday"},   {u"Wednesday", u"Wednesday"}, {u"Wed", u"Wednesday"}, {u"Thursday", u"Thursday"},
    {u"Thu", u"Thursday"},   {u"Thur", u"Thursday"},   {u"Thurs", u"Thursday"}, {u"Friday", u"Friday"},
    {u"Fri", u"Friday"},     {u"Saturday", u"Saturday"}, {u"Sat", u"Saturday"}, {u"Sunday", u"Sunday"},
    {u"Sun", u"Sunday"}};
constexpr QStringView scales[] = {u"thousand", u"million", u"billion", u"trillion"};

class Scanner {
public:
    explicit Scanner(const QString& given) : text(given) {}

    QString read()
    {
        out.reserve(text.size() + text.size() / 2);
        while (i < text.size()) {
            const QChar c = text[i];
            if (const Currency* money = currencyAt(i))
                amount(*money);
            else if (isDigit(c))
                number();
            else if (isLetter(c))
                word();
            else
                other(c);
        }
        return out;
    }

private:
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

    const QString& text;
    QString out;
    qsizetype i = 0;
    std::array<Token, 3> recent{};  // the last first; a sentence's end forgets them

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

    // Nothing but blanks and closing quotes or brackets from `k` on.
    bool endsText(qsizetype k) const
    {
        static const QString closing = QStringLiteral("\"')]”’");
        for (; k < text.size(); ++k)
            if (!isBlank(text[k]) && !closing.contains(text[k]))
                return false;
        return true;
    }

    // `text` at `k` begins with `w` (compared without regard to case when `anyCase`) and no letter
    // follows it.
    bool wordAt(qsizetype k, QStringView w, bool anyCase = false) const
    {
        const QStringView rest = QStringView(text).mid(k);
        return rest.startsWith(w, anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive) && !letterAt(k + w.size());
    }

    // The end of a number written with groups of three and decimals (2,500.75).
    qsizetype numberEnd(qsizetype k) const
    {
        k = digitsEnd(k);
        while (k < text.size() && text[k] == u',' && digitsEnd(k + 1) == k + 4)
            k += 4;
        if (k + 1 < text.size() && text[k] == u'.' && isDigit(text[k + 1]))
            k = digitsEnd(k + 1);
        return k;
    }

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
        if (nameRange(end) || abbreviation())
            return;
        if (month(w, end) || roman(w, end) || perUnit(w, end) || letterA(w, end))
            return;
        // No word with an apostrophe is romaji: Aren't, Shan't, O'Brien.
        const bool apostrophe = (isApostrophe(charAt(end)) && letterAt(end + 1)) || (isApostrophe(charAt(i - 1)) && letterAt(i - 2));
        if (const QString japanese = apostrophe ? QString() : japaneseWordSpelling(w); !japanese.isEmpty())
            out += japanese;
        else
            out += w;
        push({w, end});
        i = end;
    }

    // The full name of a weekday or a month written at `k` in full or short (Mon, Mon., Dec.), and where
    // it ends; an empty name when none is written there.
    std::pair<QStringView, qsizetype> dayOrMonthAt(qsizetype k) const
    {
        const QStringView w = wordFrom(k);
        qsizetype end = k + w.size();
        QStringView name;
        for (const auto& [written, full] : weekdays)
            if (w == written)
                name = full;
        for (const Month& m : months)
            if (w == m.name || w == m.abbreviation)
                name = m.name;
        if (!name.isEmpty() && w != name && charAt(end) == u'.')
            ++end;
        return {name, end};
    }

    // Two weekdays or months joined by a hyphen or a tilde are a range: Monday-Friday Monday to Friday,
    // Mon.-Fri., Jan~Mar.
    bool nameRange(qsizetype end)
    {
        const auto [first, firstEnd] = dayOrMonthAt(i);
        if (first.isEmpty() || firstEnd < end)
            return false;
        const qsizetype joint = blanksEnd(firstEnd);
        if (!(isHyphen(charAt(joint)) || isTilde(charAt(joint))))
            return false;
        const auto [second, secondEnd] = dayOrMonthAt(blanksEnd(joint + 1));
        if (second.isEmpty())
            return false;
        out += first;
        out += QStringLiteral(" to ");
        out += second;
        // The point of a short form that ends the sentence keeps its pause: open Mon.-Fri. We …
        const bool endsSentence = secondEnd > 0 && text[secondEnd - 1] == u'.' && (endsText(secondEnd) || capitalAfterBlanks(secondEnd));
        if (endsSentence)
            out += u'.';
        push({second, secondEnd, false, false, true});
        if (endsSentence)
            recent = {};
        i = secondEnd;
        return true;
    }

    // A capital A that is the letter, not the article: after "an" (an A), after a noun that names things
    // by letters (Vitamin A, Question A), or where no noun can follow it (The answer is A.).
    bool letterA(QStringView w, qsizetype end)
    {
        if (w != u"A")
            return false;
        const qsizetype next = blanksEnd(end);
        // Nor before "or" and another letter: A or B.
        const bool noNounAfter = next >= text.size() || QStringView(u".,!?;:)\"”’").contains(text[next])
                                 || ((wordAt(next, u"or") || wordAt(next, u"and")) && capitalLetterAt(blanksEnd(next + (wordAt(next, u"or") ? 2 : 3))));
        const bool named = blanksBetween(recent[0].end, i) && (oneOf(recent[0].word, {u"an", u"An"}) || oneOf(recent[0].word, letterNamingWords));
        if (!named && !(noNounAfter && !recent[0].word.isEmpty()))
            return false;
        out += QStringLiteral("eh");
        push({w, end});
        i = end;
        return true;
    }

    // A unit after "per" without a number: $3 per kg, per kilogram.
    bool perUnit(QStringView w, qsizetype end)
    {
        if (!sameWord(w, u"per") || charAt(end) != u' ')
            return false;
        const FoundUnit u = unitAt(end);
        if (!u.unit || u.joined)
            return false;
        out += w;
        out += u' ';
        out += u.unit->one;
        push({w, u.end});
        i = u.end;
        return true;
    }

    // The letters of the word at `k` (with an apostrophe: Let's).
    QStringView wordFrom(qsizetype k) const
    {
        qsizetype end = k;
        while (letterAt(end) || (isApostrophe(charAt(end)) && letterAt(end + 1)))
            ++end;
        return QStringView(text).mid(k, end - k);
    }

    // A single capital letter stands at `k`: B, C.
    bool capitalLetterAt(qsizetype k) const
    {
        return charAt(k) >= u'A' && charAt(k) <= u'Z' && !letterAt(k + 1);
    }

    // After blanks, a capitalised word that may begin a sentence.
    bool capitalAfterBlanks(qsizetype k) const
    {
        const qsizetype w = blanksEnd(k);
        return w > k && w < text.size() && text[w] >= u'A' && text[w] <= u'Z';
    }

    // Writes `read` for the text up to `after`, whose last character is an abbreviation's point when
    // `dotted`. The point also ends the sentence where the text ends, or, for what stands before no
    // name (`title` false), where a capital follows: "on Wed. Let's go" keeps its pause.
    void expand(QStringView read, qsizetype after, bool dotted, bool isMonth = false, bool title = false)
    {
        out += read;
        const bool endsSentence = dotted && (endsText(after) || (!title && capitalAfterBlanks(after)));
        if (endsSentence)
            out += u'.';
        else if (digitAt(after))
            out += u' ';  // No.1 number 1
        push({read, after, false, false, isMonth});
        if (endsSentence)
            recent = {};
        i = after;
    }

    // A month's name, or its abbreviation with a point or before a number: Dec. 25, Dec 25.
    bool month(QStringView w, qsizetype end)
    {
        for (const Month& m : months) {
            if (w == m.name) {
                out += w;
                push({w, end, false, false, true});
                i = end;
                return true;
            }
            if (w != m.abbreviation)
                continue;
            const bool dotted = charAt(end) == u'.';
            const bool dated = needsMet(Needs::Number, dotted ? end + 1 : end);
            if (!dotted && !dated)
                return false;
            if (m.alsoAName && !dated && !oneOf(recent[0].word, beforeMonth))
                return false;
            expand(m.name, dotted ? end + 1 : end, dotted, true);
            return true;
        }
        return false;
    }

    bool needsMet(Needs needs, qsizetype after) const
    {
        switch (needs) {
        case Needs::Anything:
            return true;
        case Needs::Number:
            return digitAt(blanksEnd(after));
        case Needs::Name:
            return capitalAfterBlanks(after) && !oneOf(wordFrom(blanksEnd(after)), sentenceOpeners);
        case Needs::Date:
            return (after < text.size() && text[after] == u',') || (blanksEnd(after) > after && digitAt(blanksEnd(after)));
        case Needs::Day:
            return needsMet(Needs::Date, after) || oneOf(recent[0].word, beforeDay)
                   || ((endsText(after) || capitalAfterBlanks(after)) && !oneOf(recent[0].word, {u"the", u"a", u"The", u"A"}));
        case Needs::Title:
            return true;
        case Needs::AfterName:
            return (recent[0].number || (!recent[0].word.isEmpty() && recent[0].word[0].isUpper()))
                   && blanksBetween(recent[0].end, i) && !needsMet(Needs::Name, after);
        }
        return false;
    }

    // Nothing but blanks before `from` and after `to`: the word is all the text holds.
    bool standsAlone(qsizetype from, qsizetype to) const
    {
        for (qsizetype k = 0; k < from; ++k)
            if (!isBlank(text[k]))
                return false;
        return endsText(to);
    }

    bool abbreviation()
    {
        const auto found = abbreviationIndex().constFind(text[i]);
        if (found == abbreviationIndex().constEnd())
            return false;
        for (const Abbreviation* a : *found) {
            const QStringView written(a->written);
            const qsizetype after = i + written.size();
            if (!QStringView(text).mid(i).startsWith(written) || letterAt(after))
                continue;
            if (written.back() != u'.' && digitAt(after) && a->needs != Needs::Number)
                continue;
            // A title standing alone is the word it stands for: "Mt." Mount.
            const bool alone = written.back() == u'.' && a->needs == Needs::Name && standsAlone(i, after);
            if (!alone && !needsMet(a->needs, after))
                continue;
            // Without its point it is a word as well: "No 2 days are the same."
            if (written.back() != u'.' && a->needs == Needs::Number && countedNounAfter(numberEnd(blanksEnd(after))))
                continue;
            expand(a->read, after, written.back() == u'.', false, a->needs == Needs::Name || a->needs == Needs::Title);
            return true;
        }
        return false;
    }

    // The name before a Roman numeral is a monarch's or a pope's: one of the table, or any name after
    // King, Queen, Pope … (Pope John Paul II).
    bool regnal() const
    {
        if (oneOf(recent[0].word, regnalNames))
            return true;
        for (size_t t = 1; t < recent.size(); ++t) {
            if (recent[t].word.isEmpty() || !recent[t - 1].word[0].isUpper())
                return false;
            if (oneOf(recent[t].word, regnalTitles))
                return true;
        }
        return false;
    }

    // A Roman numeral after a title read as a number (World War II two), after a monarch's name or "the"
    // as an ordinal (Henry VIII the eighth, Henry the VIII eighth), after another name as the number
    // (Apollo XI eleven, Super Bowl XX twenty). "I" and "X" alone after a name stay: the pronoun,
    // Malcolm X.
    bool roman(QStringView w, qsizetype end)
    {
        const int value = romanValue(w);
        const Token& before = recent[0];
        if (!value || digitAt(end) || before.word.isEmpty() || !blanksBetween(before.end, i))
            return false;
        const bool single = w.size() == 1;
        const bool capital = before.word[0].isUpper();
        QString read;
        if (oneOf(before.word, numberedTitles) && (capital || !single))
            read = numberWords(value);
        else if (!single && sameWord(before.word, u"the"))
            read = ordinalWords(value);
        else if ((!single || w == u"V") && capital && before.word.size() >= 2
                 && std::any_of(before.word.begin(), before.word.end(), [](QChar c) { return c.isLower(); }))
            read = regnal() ? QStringLiteral("the ") + ordinalWords(value) : numberWords(value);
        else
            return false;
        out += read;
        push({w, end});
        i = end;
        return true;
    }

    void number()
    {
        const qsizetype end = digitsEnd(i);
        // Digits after a letter belong to a name (A4, MP3).
        if (letterAt(i - 1)) {
            out += QStringView(text).mid(i, end - i);
            push({{}, end, true});
            i = end;
            return;
        }
        if (clock(end) || dashedDate(end) || hyphenated(end) || fractionOf(end) || decade(end) || year(end) || roundOrdinal(end)
            || serviceNumber(end))
            return;
        counted();
    }

    // 100th, 2000th: the voice reads the number and then the letters "th". Other ordinals it reads right.
    bool roundOrdinal(qsizetype end)
    {
        if (!wordAt(end, u"th") || end - i < 3 || end - i > 5)
            return false;
        const int n = valueOf(i, end);
        QString read;
        if (n % 1000 == 0 && n / 1000 < 100)
            read = n == 1000 ? QStringLiteral("thousandth") : numberWords(n / 1000) + QStringLiteral(" thousandth");
        else if (n % 100 == 0 && n / 100 < 100)
            read = n == 100 ? QStringLiteral("hundredth") : numberWords(n / 100) + QStringLiteral(" hundredth");
        else
            return false;
        out += read;
        push({{}, end + 2, true});
        i = end + 2;
        return true;
    }

    // A word for a telephone number (number, phone, call …) before `k` in its sentence: The number for
    // fire is 119.
    bool phoneWordBefore(qsizetype k) const
    {
        static const QString sentenceEnds = QStringLiteral(".!?;:");
        while (k > 0 && !sentenceEnds.contains(text[k - 1])) {
            if (!letterAt(k - 1)) {
                --k;
                continue;
            }
            const qsizetype end = k;
            while (letterAt(k - 1))
                --k;
            if (oneOf(QStringView(text).mid(k, end - k), phoneWords))
                return true;
        }
        return false;
    }

    // A number to call, read digit by digit as it is dialled: an emergency number after a verb of
    // calling (Call 911 now), standing alone, before "is" or after a word for a telephone number in its
    // sentence, any
    // other number of three digits after a verb of calling unless what it counts follows (dial 104, but
    // call 100 people), and a number joined to one of these by "or" or "and" (Call 110 or 119).
    bool serviceNumber(qsizetype end)
    {
        const bool longer = (charAt(end) == u'.' || charAt(end) == u',' || charAt(end) == u':' || isHyphen(charAt(end))) && digitAt(end + 1);
        if (end - i != 3 || longer || letterAt(end) || unitAt(end).unit)
            return false;
        const int n = valueOf(i, end);
        const bool emergency = std::find(std::begin(emergencyNumbers), std::end(emergencyNumbers), n) != std::end(emergencyNumbers);
        const bool afterCalling = oneOf(recent[0].word, callingWords) && blanksBetween(recent[0].end, i);
        const bool joined = oneOf(recent[0].word, {u"or", u"and"}) && recent[1].dialled;
        const bool phoneBefore = phoneWordBefore(i);
        const bool counts = countedNounAfter(end);
        const bool called = emergency ? afterCalling || joined || (!counts && (standsAlone(i, end) || wordAt(blanksEnd(end), u"is") || phoneBefore))
                                      : (afterCalling || joined) && !counts;
        if (!called)
            return false;
        out += text[i];
        out += u' ';
        out += text[i + 1];
        out += u' ';
        out += text[i + 2];
        push({{}, end, true, false, false, false, true});
        i = end;
        return true;
    }

    // "a.m.", "noon" … after a time on the hour, which then needs no "o'clock".
    bool hourNamedAfter(qsizetype k) const
    {
        k = blanksEnd(k);
        static constexpr QStringView named[] = {u"a.m", u"p.m", u"am", u"pm", u"noon", u"midnight", u"o'clock", u"o’clock", u"hours", u"hrs"};
        for (const QStringView w : named)
            if (wordAt(k, w, true))
                return true;
        return false;
    }

    // A time: on the hour "7 o'clock" (13:00 "13 hundred"), before ten past "10 oh 5"; with seconds it
    // is left as it is.
    bool clock(qsizetype end)
    {
        if (end - i > 2 || end >= text.size() || text[end] != u':' || digitsEnd(end + 1) != end + 3)
            return false;
        if (end + 3 < text.size() && text[end + 3] == u':' && digitAt(end + 4))
            return false;
        if (i > 0 && (text[i - 1] == u':' || text[i - 1] == u'.'))
            return false;
        const int hour = valueOf(i, end), minutes = valueOf(end + 1, end + 3);
        if (hour > 24 || minutes > 59)
            return false;
        QString read = QString::number(hour);
        if (minutes == 0) {
            if (!hourNamedAfter(end + 3))
                read += hour == 0 || hour > 12 ? QStringLiteral(" hundred") : QStringLiteral(" o'clock");
        } else if (minutes < 10) {
            read += QStringLiteral(" oh ") + QString::number(minutes);
        } else {
            read += QStringView(text).mid(end, 3);
        }
        out += read;
        push({{}, end + 3, true});
        i = end + 3;
        return true;
    }

    // A lowercase word after `k` that is not one of those that may follow a year, or a unit: what the
    // number counts.
    bool countedNounAfter(qsizetype k) const
    {
        if (unitAt(k).unit)
            return true;
        k = blanksEnd(k);
        if (k >= text.size() || text[k] < u'a' || text[k] > u'z')
            return false;
        qsizetype end = k;
        while (letterAt(end))
            ++end;
        const QStringView w = QStringView(text).mid(k, end - k);
        return !oneOf(w, afterYear) && !oneOf(w, notCounted);
    }

    bool eraAfter(qsizetype k) const
    {
        k = blanksEnd(k);
        static constexpr QStringView eras[] = {u"AD", u"BC", u"A.D.", u"B.C.", u"CE", u"BCE"};
        for (const QStringView w : eras)
            if (wordAt(k, w))
                return true;
        return false;
    }

    // "to 2000 words" after the number: the first of a range of counted numbers.
    bool countedRangeAfter(qsizetype k) const
    {
        k = blanksEnd(k);
        qsizetype end = k;
        while (letterAt(end))
            ++end;
        if (!oneOf(QStringView(text).mid(k, end - k), {u"to", u"and", u"or"}) || !digitAt(blanksEnd(end)))
            return false;
        return countedNounAfter(numberEnd(blanksEnd(end)));
    }

    bool yearContext(qsizetype end) const
    {
        if (eraAfter(end))
            return true;
        if (countedNounAfter(end) || countedRangeAfter(end))
            return false;
        const Token &t1 = recent[0], &t2 = recent[1], &t3 = recent[2];
        // After a month, or a month and its day: May 1990, May 20 1990, AD 1066.
        if (t1.month || (t1.number && t2.month) || t1.word == u"AD")
            return true;
        if (!t1.word.isEmpty()) {
            if (sameWord(t1.word, u"of"))
                return t2.month || oneOf(t2.word, beforeOfYear);
            if (oneOf(t1.word, beforeYear))
                return true;
            // A second year: from 1939 to 1945, in 1990 and 1995.
            if (oneOf(t1.word, {u"to", u"and", u"or", u"through"}))
                return t2.year;
        }
        // May 3, 1990; May, 1990.
        return t1.comma && (t2.month || (t2.number && t3.month));
    }

    bool year(qsizetype end)
    {
        if (end - i != 4 || ((charAt(end) == u'.' || charAt(end) == u',') && digitAt(end + 1)))
            return false;
        const int value = valueOf(i, end);
        if (value < 1000 || value > 2099 || !yearContext(end))
            return false;
        out += yearWords(value);
        push({{}, end, true, true});
        i = end;
        return true;
    }

    // The 1960s, the '90s, in her 20s: nineteen sixties, nineties, twenties.
    bool decade(qsizetype end)
    {
        const qsizetype length = end - i;
        qsizetype s = end;
        if (s < text.size() && (text[s] == u'\'' || text[s] == u'’'))
            ++s;
        if ((length != 2 && length != 4) || s >= text.size() || text[s] != u's' || letterAt(s + 1))
            return false;
        const int value = valueOf(i, end);
        if (value % 10 || value < 10 || (length == 4 && (value < 1000 || value > 2090)))
            return false;
        if (out.endsWith(u'\'') || out.endsWith(u'’'))
            out.chop(1);
        out += plural(length == 4 ? yearWords(value) : numberWords(value));
        push({{}, s + 1, true, length == 4});
        i = s + 1;
        return true;
    }

    // A fraction before "of" or a noun: 3/4 of 3 quarters of, 1/3 of one third of, 1/4 cup a quarter cup.
    bool fractionOf(qsizetype end)
    {
        if (end - i > 2 || charAt(end) != u'/' || !digitAt(end + 1) || charAt(i - 1) == u'/')
            return false;
        const qsizetype end2 = digitsEnd(end + 1);
        const qsizetype of = blanksEnd(end2);
        if (end2 - end - 1 > 3 || of == end2)
            return false;
        const int numerator = valueOf(i, end), denominator = valueOf(end + 1, end2);
        // Before a noun a fraction less than one measures it: 1/2 cup a half cup, 3/4 inch. "24/7" and
        // "5/3" stay two numbers.
        const bool measures = !wordAt(of, u"of") && numerator < denominator && denominator <= 10 && countedNounAfter(end2);
        if ((!wordAt(of, u"of") && !measures) || numerator < 1 || denominator < 2 || denominator > 100)
            return false;
        const QString part = denominator == 2 ? QStringLiteral("half") : denominator == 4 ? QStringLiteral("quarter") : ordinalWords(denominator);
        if (numerator == 1)
            out += (measures ? QStringLiteral("a ") : QStringLiteral("one ")) + part;
        else
            out += QString::number(numerator) + u' ' + plural(part);
        // A unit after it is the measure, in the singular: 1/2 km a half kilometer.
        qsizetype at = end2;
        if (const FoundUnit u = unitAt(end2); u.unit && measures) {
            out += u' ' + u.unit->one.toString();
            at = u.end;
        }
        push({{}, at, true});
        i = at;
        return true;
    }

    // Three groups joined by hyphens or by slashes, one a year of four digits and another above 12,
    // which is then the day: 12-25-2019, 25/12/2019 and 2019-12-25 are December twenty fifth, twenty
    // nineteen.
    bool dashedDate(qsizetype end)
    {
        const QChar joint = charAt(end);
        const auto joins = [&](qsizetype k) { return isHyphen(joint) ? isHyphen(charAt(k)) : charAt(k) == joint; };
        if (!(isHyphen(joint) || joint == u'/') || !digitAt(end + 1) || joins(i - 1))
            return false;
        const qsizetype end2 = digitsEnd(end + 1);
        if (!joins(end2) || !digitAt(end2 + 1))
            return false;
        const qsizetype end3 = digitsEnd(end2 + 1);
        if (letterAt(end3) || ((joins(end3) || charAt(end3) == u'.' || charAt(end3) == u',') && digitAt(end3 + 1)))
            return false;
        const int first = valueOf(i, end), second = valueOf(end + 1, end2), third = valueOf(end2 + 1, end3);
        const qsizetype l1 = end - i, l2 = end2 - end - 1, l3 = end3 - end2 - 1;
        int year = 0, a = 0, b = 0;
        if (l1 == 4 && l2 <= 2 && l3 <= 2)
            std::tie(year, a, b) = std::tuple(first, second, third);
        else if (l3 == 4 && l1 <= 2 && l2 <= 2)
            std::tie(year, a, b) = std::tuple(third, first, second);
        else
            return false;
        const auto isMonth = [](int m) { return m >= 1 && m <= 12; };
        const auto isLateDay = [](int d) { return d > 12 && d <= 31; };
        if (year < 1000 || year > 2099 || !((isMonth(a) && isLateDay(b)) || (isMonth(b) && isLateDay(a))))
            return false;
        const int month = isMonth(a) && isLateDay(b) ? a : b, day = month == a ? b : a;
        static constexpr QStringView names[] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                                u"July",    u"August",   u"September", u"October", u"November", u"December"};
        out += names[month - 1].toString() + u' ' + ordinalWords(day) + QStringLiteral(", ") + yearWords(year);
        push({{}, end3, true, true});
        i = end3;
        return true;
    }

    // Groups of digits joined by hyphens: a range of years (1939-45 nineteen thirty-nine to forty-five),
    // or a telephone number read digit by digit (555-1234 5 5 5, 1 2 3 4). Other ranges are left to
    // counted().
    bool hyphenated(qsizetype end)
    {
        if (i > 0 && isHyphen(text[i - 1]))
            return false;
        std::vector<std::pair<qsizetype, qsizetype>> groups{{i, end}};
        qsizetype at = end;
        while (groups.size() < 6 && at + 1 < text.size() && isHyphen(text[at]) && isDigit(text[at + 1])) {
            const qsizetype next = digitsEnd(at + 1);
            groups.emplace_back(at + 1, next);
            at = next;
        }
        if (groups.size() < 2 || letterAt(at) || ((charAt(at) == u'.' || charAt(at) == u',' || isHyphen(charAt(at))) && digitAt(at + 1)))
            return false;
        const auto length = [&](size_t g) { return groups[g].second - groups[g].first; };
        if (groups.size() == 2 && length(0) == 4 && (length(1) == 4 || length(1) == 2)) {
            const int first = valueOf(i, end), second = valueOf(groups[1].first, at);
            const int last = length(1) == 4 ? second : first / 100 * 100 + second;
            // A season or a school year is years before its noun too: the 2019-20 season.
            if (first >= 1000 && last > first && last <= 2099 && (last == first + 1 || !countedNounAfter(at))) {
                out += yearWords(first) + QStringLiteral(" to ") + (length(1) == 4 ? yearWords(last) : yearTail(second));
                push({{}, at, true, true});
                i = at;
                return true;
            }
        }
        qsizetype digits = 0;
        for (size_t g = 0; g < groups.size(); ++g) {
            if (length(g) > 5)
                return false;
            digits += length(g);
        }
        const bool isoDate = groups.size() == 3 && length(0) == 4 && length(1) == 2 && length(2) == 2;
        // After a word for calling, or an area code in brackets: (03) 1234-5678.
        qsizetype before = i;
        while (before > 0 && isBlank(text[before - 1]))
            --before;
        const bool calling = oneOf(recent[0].word, phoneWords) || oneOf(recent[1].word, phoneWords) || charAt(before - 1) == u')';
        const bool phone = groups.size() >= 3 || (length(0) == 3 && length(1) == 4) || text[i] == u'0' || calling;
        if (digits < 6 || isoDate || !phone)
            return false;
        QString read;
        for (const auto& [from, to] : groups) {
            if (!read.isEmpty())
                read += QStringLiteral(", ");
            for (qsizetype k = from; k < to; ++k)
                read += (k > from ? QStringLiteral(" ") : QString()) + text[k];
        }
        out += read;
        push({{}, at, true});
        i = at;
        return true;
    }

    // Where the second number of a range "5-10", "5～10", "5 ~ 10" begins, or `at` when none follows.
    qsizetype rangeTo(qsizetype at) const
    {
        qsizetype next = at;
        if (isHyphen(charAt(at)) && digitAt(at + 1))
            next = at + 1;
        else if (isTilde(charAt(blanksEnd(at))) && digitAt(blanksEnd(blanksEnd(at) + 1)))
            next = blanksEnd(blanksEnd(at) + 1);
        if (next == at || isHyphen(charAt(i - 1)))
            return at;
        const qsizetype end = numberEnd(next);
        return isHyphen(charAt(end)) && digitAt(end + 1) ? at : next;
    }

    struct FoundUnit {
        const Unit* unit = nullptr;
        qsizetype end = 0;
        bool joined = false;  // by a hyphen: a 5-km run
    };

    // The unit right after a number ending at `k`, after one blank or a hyphen or none.
    FoundUnit unitAt(qsizetype k) const
    {
        bool joined = false;
        if (isHyphen(charAt(k)) && !digitAt(k + 1)) {
            joined = true;
            ++k;
        } else if (charAt(k) == u' ') {
            ++k;
        }
        const auto found = unitIndex().constFind(charAt(k));
        if (k >= text.size() || found == unitIndex().constEnd())
            return {};
        for (const Unit* u : *found) {
            const QStringView written(u->written);
            const qsizetype end = k + written.size();
            if (QStringView(text).mid(k).startsWith(written) && !letterAt(end) && !digitAt(end))
                return {u, end, joined};
        }
        return {};
    }

    // The text at `k` names a month (May, Dec., Sept).
    bool monthAt(qsizetype k) const
    {
        return std::any_of(std::begin(months), std::end(months), [&](const Month& m) {
            return wordAt(k, m.name) || wordAt(k, m.abbreviation);
        });
    }

    // A day of the month beside a month's name, read as its ordinal: May 3 May 3rd, 3 May 3rd May.
    QString dayOrdinal(qsizetype end) const
    {
        if (end - i > 2)
            return {};
        const int day = valueOf(i, end);
        const QChar next = charAt(end);
        const bool afterMonth = recent[0].month && blanksBetween(recent[0].end, i) && !isLetter(next) && !isDigit(next)
                                && !((next == u'.' || next == u':' || next == u',') && digitAt(end + 1));
        const QChar previous = charAt(i - 1);
        const bool beforeMonth = !(previous == u'.' || previous == u',' || previous == u':') && blanksEnd(end) > end
                                 && monthAt(blanksEnd(end));
        if (day < 1 || day > 31 || !(afterMonth || beforeMonth))
            return {};
        const int last = day % 10;
        const char* suffix = day / 10 == 1 || last > 3 || last == 0 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
        return QString::number(day) + QLatin1String(suffix);
    }

    // A number as it is written, with what follows it: the second number of a range, a unit, a currency
    // sign, or as the day of a month.
    void counted()
    {
        const qsizetype end = numberEnd(i);
        const QStringView number = QStringView(text).mid(i, end - i);
        const bool one = number == u"1";
        const bool attributive = oneOf(recent[0].word, {u"a", u"an"});
        if (const qsizetype next = rangeTo(end); next > end) {
            // A hyphen is a range only up to a larger number, or in a score or a ratio (won 3-2); else it
            // joins two numbers of a name (Class 3-2).
            // After Room, Class, No. … it joins the two numbers of a name however they go (Room 2-3).
            const bool name = isHyphen(charAt(end)) && oneOf(recent[0].word, namingWords);
            const bool range = !name && (!isHyphen(charAt(end)) || QStringView(text).mid(next, numberEnd(next) - next).toDouble() > number.toDouble()
                               || std::any_of(recent.begin(), recent.end(), [](const Token& t) { return oneOf(t.word, scoreWords); }));
            out += number;
            out += range ? QStringLiteral(" to ") : QStringLiteral(" ");
            push({{}, end, true});
            i = next;
            return;
        }
        if (const FoundUnit u = unitAt(end); u.unit) {
            out += number;
            out += u' ';
            // Joined to the word after it, the unit describes it: a 2 km-long road.
            const bool describes = u.joined || (isHyphen(charAt(u.end)) && letterAt(u.end + 1));
            out += one || attributive || describes ? u.unit->one : u.unit->many;
            push({{}, u.end, true});
            i = u.end;
            return;
        }
        const qsizetype sign = charAt(end) == u' ' ? end + 1 : end;
        for (const Currency& c : currencies) {
            const QStringView written(c.sign);
            if (!isLetter(written[0]) && QStringView(text).mid(sign).startsWith(written) && !digitAt(sign + written.size())) {
                out += number;
                out += u' ';
                out += one || attributive ? c.one : c.many;
                push({{}, sign + written.size(), true});
                i = sign + written.size();
                return;
            }
        }
        const QString ordinal = end == digitsEnd(i) ? dayOrdinal(end) : QString();
        if (ordinal.isEmpty())
            out += number;
        else
            out += ordinal;
        push({{}, end, true});
        i = end;
    }

    // After blanks, a noun that money before it describes (bill, bills, coins …).
    bool moneyNounAt(qsizetype k) const
    {
        const qsizetype w = blanksEnd(k);
        if (w == k)
            return false;
        QStringView noun = wordFrom(w);
        if (noun.endsWith(u's'))
            noun.chop(1);
        return oneOf(noun, moneyNouns);
    }

    const Currency* currencyAt(qsizetype k) const
    {
        static const QString firsts = [] {
            QString chars;
            for (const Currency& c : currencies)
                chars += c.sign[0];
            return chars;
        }();
        if (!firsts.contains(text[k]))
            return nullptr;
        for (const Currency& c : currencies) {
            const QStringView sign(c.sign);
            if (QStringView(text).mid(k).startsWith(sign) && digitAt(k + sign.size()) && !(isLetter(sign[0]) && letterAt(k - 1)))
                return &c;
        }
        return nullptr;
    }

    // Money, the amount before the currency: $5 5 dollars, $1.50 1 dollar 50, $0.99 99 cents, $5-10 5 to
    // 10 dollars, $2 million 2 million dollars; one dollar, and a $5 bill.
    void amount(const Currency& c)
    {
        const qsizetype start = i + c.sign.size();
        const qsizetype end = numberEnd(start);
        const QStringView number = QStringView(text).mid(start, end - start);
        const bool attributive = oneOf(recent[0].word, {u"a", u"an"});
        qsizetype at = end;
        QString upTo;
        if (isHyphen(charAt(at)) || isTilde(charAt(blanksEnd(at)))) {
            qsizetype k = isHyphen(charAt(at)) ? at + 1 : blanksEnd(blanksEnd(at) + 1);
            if (QStringView(text).mid(k).startsWith(c.sign))
                k += c.sign.size();
            if (digitAt(k)) {
                at = numberEnd(k);
                upTo = QStringLiteral(" to ") + text.mid(k, at - k);
            }
        }
        QString scale;
        for (const auto& [written, word] : shortScales) {
            if (wordAt(at, written)) {
                scale = u' ' + word.toString();
                at += written.size();
                break;
            }
        }
        if (scale.isEmpty() && charAt(at) == u' ') {
            for (const QStringView s : scales) {
                if (wordAt(at + 1, s)) {
                    scale = u' ' + s.toString();
                    at += 1 + s.size();
                    break;
                }
            }
        }
        const bool describes = attributive || moneyNounAt(at);
        const qsizetype point = number.indexOf(u'.');
        const QStringView whole = point < 0 ? number : number.left(point);
        const QStringView decimals = point < 0 ? QStringView() : number.mid(point + 1);
        const bool noCents = decimals.isEmpty() || std::all_of(decimals.begin(), decimals.end(), [](QChar d) { return d == u'0'; });
        const auto unit = [&](bool one) { return u' ' + (one || describes ? c.one : c.many).toString(); };
        QString read;
        if (!scale.isEmpty() || !upTo.isEmpty() || (!noCents && (decimals.size() != 2 || c.centOne.isEmpty()))) {
            read = number.toString() + upTo + scale + unit(false);
        } else if (noCents) {
            read = whole.toString() + unit(whole == u"1");
        } else {
            const int cents = decimals.toInt();
            const QString centWord = (cents == 1 ? c.centOne : c.centMany).toString();
            if (whole.toInt() == 0 && !whole.isEmpty())
                read = QString::number(cents) + u' ' + centWord;
            else if (cents >= 10)
                read = whole.toString() + unit(whole == u"1") + u' ' + QString::number(cents);
            else
                read = whole.toString() + unit(whole == u"1") + QStringLiteral(" and ") + QString::number(cents) + u' ' + centWord;
        }
        out += read;
        push({{}, at, true});
        i = at;
    }
};

}  // namespace

QString englishReading(const QString& text)
{
    return Scanner(text).read();
}

}  // namespace platform
