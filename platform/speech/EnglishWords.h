// The words of English written forms: the tables of abbreviations, months, currencies and units, the
// word lists that tell what a number or a name stands for, numbers written out in words, and the
// classes of characters the readers of EnglishText tell apart.
#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace platform::english {

inline bool isLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

inline bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

inline bool isHyphen(QChar c)
{
    return c == u'-' || c == u'‐' || c == u'‑' || c == u'–';
}

inline bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'’';
}

inline bool isTilde(QChar c)
{
    return c == u'~' || c == u'～' || c == u'〜';
}

inline bool sameWord(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template <typename Words>
bool oneOf(QStringView word, const Words& words)
{
    return std::any_of(std::begin(words), std::end(words), [&](QStringView w) { return sameWord(word, w); });
}

inline bool oneOf(QStringView word, std::initializer_list<QStringView> words)
{
    return oneOf<std::initializer_list<QStringView>>(word, words);
}

// Numbers in words, for what the voice reads otherwise: the halves of a year, tens as a decade, ordinals.
// 0 to 99, as the voice reads the digits: 64 sixty four.
QString numberWords(int n);
// 1 to 100.
QString ordinalWords(int n);
// The plural of the last word: sixty sixties, hundred hundreds, half halves.
QString plural(QString words);
// The last two digits of a year: 1905 nineteen oh five.
QString yearTail(int n);
// 1000 to 2099 as a year is said.
QString yearWords(int year);
// The numeral in I, V and X (1 to 39) in its usual form, or 0.
int romanValue(QStringView w);

// What must follow an abbreviation for it to be read as the word.
enum class Needs : unsigned char {
    Anything,
    Number,  // No. 1, p. 5, Jan 5
    Name,    // Mt. Fuji: a name after a blank, its capital no sentence's first word
    Date,    // Sat., May 3; Sun. 5
    Day,     // a date, or after "on", "until", "by" … or at a sentence's end: See you on Sat. (not "the Sun.")
    Title,   // anything, and it stands before a name: Prof. Sato, vs. Korea (its point never ends a sentence)
    AfterName,  // after a name or a number and before no name but a place: 10 Baker St., Park St. Station
                // (St. Paul is Saint, Dr. Brown Doctor)
};

struct Abbreviation {
    QStringView written;
    QStringView read;
    Needs needs = Needs::Anything;
};

// Abbreviations the voice spells, reads as another word or as a syllable ("vs." v s, "Mt." m t,
// "No. 1" no one, "approx." aprox, "Ms." m s, "Ph.D." p h dot d, "ALT" olt, "PE" pee). Those it reads
// right ("Mr.", "Mrs.", "Dr." and "St." before a name, "e.g.", "i.e.", "etc.", "a.m.", "p.m.", "ATM",
// "NHK") are not here, but "St." and "Dr." are for what they stand for after a street's name.
inline constexpr Abbreviation abbreviations[] = {
    {u"St.", u"Street", Needs::AfterName},
    {u"Dr.", u"Drive", Needs::AfterName},
    {u"ALT", u"A L T"},
    {u"PE", u"P E"},
    {u"PTA", u"P T A"},
    {u"IQ", u"I Q"},
    {u"LED", u"L E D"},
    {u"SOS", u"S O S"},
    {u"NGO", u"N G O"},
    {u"ICU", u"I C U"},
    {u"UNESCO", u"yoonesko"},
    {u"IELTS", u"eye-elts"},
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

inline constexpr Month months[] = {{u"Jan", u"January", true}, {u"Feb", u"February"}, {u"Mar", u"March"},     {u"Apr", u"April"},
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

inline constexpr Currency currencies[] = {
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
inline constexpr Unit units[] = {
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
    {u"tsp", u"teaspoon", u"teaspoons"},
    {u"tbsp", u"tablespoon", u"tablespoons"},
    {u"Tbsp", u"tablespoon", u"tablespoons"},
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

// The tables of abbreviations and units by their first character, the longest first.
const QHash<QChar, std::vector<const Abbreviation*>>& abbreviationIndex();
const QHash<QChar, std::vector<const Unit*>>& unitIndex();

// Words after which a four-digit number is a year.
inline constexpr QStringView beforeYear[] = {
    u"in",     u"since", u"by",    u"from",  u"until", u"till",  u"before", u"after",  u"during", u"around",
    u"circa",  u"year",  u"born",  u"early", u"late",  u"mid",   u"spring", u"summer", u"autumn", u"fall",
    u"winter"};
// Before "of" a year: the summer of 1969, the end of 1990.
inline constexpr QStringView beforeOfYear[] = {u"spring", u"summer", u"autumn", u"fall",   u"winter", u"year",
                                                             u"end",    u"beginning", u"start", u"middle", u"class"};
// Words that may follow a year; any other word in small letters is what a number counts ("1500 students").
inline constexpr QStringView afterYear[] = {
    u"a",     u"an",     u"the",   u"and",   u"or",     u"but",    u"to",    u"till",   u"until", u"when",
    u"while", u"where",  u"after", u"before", u"as",    u"at",     u"in",    u"on",     u"of",    u"by",
    u"for",   u"from",   u"with",  u"since", u"during", u"through", u"then", u"so",     u"because", u"if",
    u"that",  u"which",  u"who",   u"he",    u"she",    u"it",     u"i",     u"we",     u"they",  u"you",
    u"there", u"this",   u"these", u"those", u"his",    u"her",    u"my",    u"our",    u"their", u"its",
    u"your",  u"was",    u"is",    u"were",  u"are",    u"had",    u"has",   u"have",   u"will",  u"would",
    u"could", u"can",    u"did",   u"do",    u"does",   u"many",   u"most",  u"some",   u"all",   u"onwards",
    u"onward", u"not",   u"also"};
// Words after a number that say when, how or what is done, not what it counts: 3/4 at, call 911 now.
inline constexpr QStringView notCounted[] = {
    u"now",   u"right",  u"away",  u"again", u"please", u"here",  u"today", u"tomorrow", u"yesterday", u"tonight",
    u"soon",  u"later",  u"ago",   u"first", u"next",   u"last",  u"every", u"each",     u"only",      u"just",
    u"too",   u"am",     u"be",    u"been",  u"should", u"must",  u"may",   u"might",    u"shall",     u"immediately",
    u"quickly", u"instead"};
// Words before a noun after which a fraction is a part of it: 1/2 the students, 1/3 my age.
inline constexpr QStringView determiners[] = {u"the", u"my", u"your", u"his", u"her", u"its", u"our", u"their"};
// Words before a Roman numeral that is read as a number: World War II, Chapter IV.
inline constexpr QStringView numberedTitles[] = {
    u"war",   u"chapter", u"part",  u"act",   u"scene", u"book",  u"volume", u"section", u"article", u"lesson",
    u"unit",  u"episode", u"phase", u"stage", u"level", u"round", u"class",  u"type",    u"appendix", u"psalm"};
// Names of monarchs and popes, after which a Roman numeral is an ordinal (Henry VIII, Louis XIV, John
// Paul II); after other names it is the number (Apollo XI, Rocky II).
inline constexpr QStringView regnalNames[] = {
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
inline constexpr QStringView regnalTitles[] = {u"King",   u"Queen",   u"Pope",     u"Emperor", u"Empress", u"Prince",
                                        u"Princess", u"Tsar",  u"Czar",     u"Saint",   u"Sultan",  u"Kaiser"};
// Words before a month that tell a time: in Jun., by Jan. 5.
inline constexpr QStringView beforeMonth[] = {u"in",    u"on",     u"by",    u"since",  u"until",  u"till",  u"from",
                                       u"of",    u"early",  u"late",  u"mid",    u"next",   u"last",  u"this",
                                       u"every", u"before", u"after", u"during", u"through"};
// Words before a weekday's abbreviation that make it the day: on Sat., until Sun.
inline constexpr QStringView beforeDay[] = {u"on", u"until", u"till", u"by", u"every", u"next", u"last", u"this", u"from", u"to"};
// Places named after a street, which "St." before them does not make a saint: Park St. Station.
inline constexpr QStringView placeNouns[] = {u"Station", u"Line",   u"Exit",  u"Stop",  u"Bridge", u"Subway", u"Crossing",
                                             u"Entrance", u"Gate",  u"Market", u"Mall", u"Tunnel", u"School", u"Library",
                                             u"Park",    u"Hotel",  u"Branch", u"Store", u"Shop",  u"Pier",   u"Terminal"};
// Capitalised words that begin a sentence rather than a name: "I met Gen. He was kind."
inline constexpr QStringView sentenceOpeners[] = {
    u"I",    u"He",    u"She",   u"It",    u"We",    u"They",  u"You",  u"The",   u"A",     u"An",
    u"This", u"That",  u"These", u"Those", u"There", u"His",   u"Her",  u"My",    u"Our",   u"Their",
    u"Its",  u"Your",  u"But",   u"And",   u"So",    u"Then",  u"When", u"If",    u"What",  u"Who",
    u"Where", u"How",  u"Why",   u"Let",   u"Let's", u"Please", u"Thank", u"Thanks", u"Yes", u"No",
    u"OK"};
// Nouns that money before them describes, singular: two $100 bills.
inline constexpr QStringView moneyNouns[] = {u"bill", u"note", u"banknote", u"coin", u"ticket", u"check", u"cheque", u"voucher"};
// Scales written short after an amount: £40m, $5bn, $10k.
inline constexpr std::pair<QStringView, QStringView> shortScales[] = {{u"bn", u"billion"}, {u"m", u"million"}, {u"k", u"thousand"}};
// Words before a score or a ratio, whose numbers a hyphen joins as "to": won 3-2, a ratio of 3-1.
inline constexpr QStringView scoreWords[] = {u"won",    u"win",    u"wins",     u"lost",  u"lose",  u"loses",
                                      u"beat",   u"beats",  u"beaten",   u"score", u"scored", u"scores",
                                      u"defeated", u"ratio", u"odds",    u"vote",  u"votes", u"voted"};
inline constexpr QStringView phoneWords[] = {u"call", u"phone", u"telephone", u"tel", u"fax", u"dial", u"number"};
// Verbs of calling, after which a short number is a number to call: dial 110, call 104.
inline constexpr QStringView callingWords[] = {u"call", u"calls", u"called", u"calling", u"dial", u"dials", u"dialed", u"dialled",
                                        u"dialing", u"dialling", u"phone", u"ring", u"press"};
// Emergency numbers, said digit by digit wherever they stand alone or are called: 110, 119, 911, 999.
inline constexpr int emergencyNumbers[] = {110, 118, 119, 911, 999, 112};
// Words before numbers that name a room, a class or a seat, in which a hyphen joins two numbers of the
// name: Room 2-3, Class 1-3.
inline constexpr QStringView namingWords[] = {u"room", u"class", u"no", u"number", u"platform", u"gate", u"apartment", u"apt",
                                       u"flat", u"building", u"seat", u"car", u"track", u"block", u"lot"};
// Nouns before a capital letter that make it the letter's name: Vitamin A, Question A, Plan A.
inline constexpr QStringView letterNamingWords[] = {
    u"vitamin", u"question", u"plan",   u"type",    u"group",  u"part",  u"section", u"class",  u"room",
    u"grade",   u"team",     u"block",  u"level",   u"exercise", u"problem", u"step", u"answer", u"option",
    u"choice",  u"figure",   u"table",  u"appendix", u"unit",  u"lesson", u"size",   u"gate",   u"terminal",
    u"platform", u"seat",    u"row",    u"model",   u"category", u"side", u"person", u"student", u"box",
    u"line",    u"area",     u"zone",   u"building", u"floor", u"course", u"rank",   u"mr",     u"ms",
    u"mrs",     u"dr",       u"point",  u"case",    u"pattern", u"company", u"country", u"sentence", u"word"};
// The days of the week and their short forms, which a hyphen joins as a range: Monday-Friday.
inline constexpr std::pair<QStringView, QStringView> weekdays[] = {
    {u"Monday", u"Monday"},  {u"Mon", u"Monday"},      {u"Tuesday", u"Tuesday"}, {u"Tue", u"Tuesday"},
    {u"Tues", u"Tuesday"},   {u"Wednesday", u"Wednesday"}, {u"Wed", u"Wednesday"}, {u"Thursday", u"Thursday"},
    {u"Thu", u"Thursday"},   {u"Thur", u"Thursday"},   {u"Thurs", u"Thursday"}, {u"Friday", u"Friday"},
    {u"Fri", u"Friday"},     {u"Saturday", u"Saturday"}, {u"Sat", u"Saturday"}, {u"Sunday", u"Sunday"},
    {u"Sun", u"Sunday"}};
inline constexpr QStringView scales[] = {u"thousand", u"million", u"billion", u"trillion"};

}  // namespace platform::english
