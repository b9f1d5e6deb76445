// English as the English voice says it: years, money, times, months, abbreviations, units, fractions,
// Roman numerals and telephone numbers, in the engine's phonemes, against the words a teacher says;
// and the forms it reads right already, which stay as they are.
#include "platform/speech/CharacterFile.h"
#include "platform/speech/CharacterWindow.h"
#include "platform/speech/SpeakingCharacter.h"
#include "support/QtPrinting.h"
#include "support/Voices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class English : public VoiceFixture {
protected:
    English() : VoiceFixture({QStringLiteral("en")}) {}
};

}  // namespace

TEST_F(English, YearsAreReadInPairsOfDigits)
{
    const EnglishCase cases[] = {
        {u"He was born in 1990.", u"He was born in nineteen ninety."},
        {u"The Normans came in 1066.", u"The Normans came in ten sixty six."},
        {u"It was built by 1905 and sold in 1800", u"It was built by nineteen oh five and sold in eighteen hundred"},
        {u"since 2005 and until 2019 or 2000", u"since two thousand and five and until twenty nineteen or two thousand"},
        {u"In 1964, Tokyo held the Olympics.", u"In nineteen sixty four, Tokyo held the Olympics."},
        {u"on May 3, 1990 and in June 2024", u"on May third, nineteen ninety and in June twenty twenty four"},
        {u"the summer of 1969", u"the summer of nineteen sixty nine"},
        {u"from 1939 to 1945", u"from nineteen thirty nine to nineteen forty five"},
        {u"The war lasted 1939-45.", u"The war lasted nineteen thirty nine to forty five."},
        {u"the 2019-20 season", u"the twenty nineteen to twenty season"},
        {u"in 1500 BC", u"in fifteen hundred BC"},
        // Decades.
        {u"the 1960s and the 1900s", u"the nineteen sixties and the nineteen hundreds"},
        {u"in the '90s, in her 20s, the 1980's", u"in the nineties, in her twenties, the nineteen eighties"},
        // Numbers that count stay numbers; so does a year where nothing says it is one.
        {u"The school has 1500 students.", u"The school has 1500 students."},
        {u"from 1500 students in 1990 meters", u"from 1500 students in 1990 meters"},
        {u"1990 was a good year.", u"1990 was a good year."},
        {u"a population of 2019", u"a population of 2019"},
    };
    expectEnglishReadAs(cases);
}

TEST_F(English, MoneyIsTheAmountAndThenTheCurrency)
{
    const EnglishCase cases[] = {
        {u"It costs $5.", u"It costs five dollars."},
        {u"$1 and $1.50 and $3.05", u"one dollar and one dollar fifty and three dollars and five cents"},
        {u"only $0.99", u"only ninety nine cents"},
        {u"£20, £1 and £2.50", u"twenty pounds, one pound and two pounds fifty"},
        {u"€30 or ¥500 or ￥1,000", u"thirty euros or 500 yen or 1,000 yen"},
        {u"$2,500 and $2 million", u"2,500 dollars and two million dollars"},
        {u"a $5 bill for $5-10", u"a five dollar bill for five to ten dollars"},
        {u"10€", u"ten euros"},
        {u"5 dollars", u"five dollars"},
        {u"The club paid £40m, then $5bn and $10k.", u"The club paid 40 million pounds, then five billion dollars and ten thousand dollars."},
        {u"I found two $100 bills.", u"I found two 100 dollar bills."},
    };
    expectEnglishReadAs(cases);
}

TEST_F(English, TimesOnTheHourAndBeforeTenPast)
{
    const EnglishCase cases[] = {
        {u"It is 12:00.", u"It is twelve o'clock."},
        {u"at 7:00 and 07:00", u"at seven o'clock and seven o'clock"},
        {u"at 7:00 a.m. or 6:00pm", u"at seven a.m. or six pm"},
        {u"10:05", u"ten oh five"},
        {u"at 15:00", u"at fifteen hundred"},
        // Read right already.
        {u"8:30 and 6:45", u"8:30 and 6:45"},
        {u"3:1", u"3:1"},
    };
    expectEnglishReadAs(cases);
}

TEST_F(English, MonthsAndAbbreviationsAreTheirWords)
{
    const EnglishCase cases[] = {
        {u"Dec. 25", u"December twenty fifth"},
        {u"in Aug.", u"in August."},
        {u"Jan. 1, 2020", u"January first, twenty twenty"},
        {u"Sept. 30 and Feb 14", u"September thirtieth and February fourteenth"},
        {u"Japan vs. Korea", u"Japan versus Korea"},
        {u"Mt. Fuji", u"Mount Fuji"},
        {u"No. 1 and #2", u"number one and number two"},
        {u"approx. 30", u"approximately thirty"},
        {u"Ms. Green", u"Miz Green"},
        {u"See p. 25.", u"See page twenty five."},
        // Read right already.
        {u"Mr. Brown, Mrs. Sato and Dr. Smith", u"Mr. Brown, Mrs. sah-toh and Dr. Smith"},
        {u"fruit, e.g. apples, at 7 a.m.", u"fruit, e.g. apples, at 7 a.m."},
        {u"May 3rd", u"May third"},
        {u"No, thank you. She said no.", u"No, thank you. She said no."},
        // A point that ends a sentence keeps its pause; a title's point never ends one.
        {u"The store is closed on Wed. Let's go tomorrow.", u"The store is closed on Wednesday. Let's go tomorrow."},
        {u"We met in Aug. It was hot.", u"We met in August. It was hot."},
        {u"Prof. Sato and Mt. Fuji", u"Professor sah-toh and Mount Fuji"},
        // Names written as a month or a title, and "No" as a word.
        {u"My name is Jun. I talked to Jun.", u"My name is Jun. I talked to Jun."},
        {u"Ask Jan. She knows. It opens in Jun.", u"Ask Jan. She knows. It opens in June."},
        {u"I met Gen. He was kind.", u"I met Gen. He was kind."},
        {u"No 2 days are the same.", u"No 2 days are the same."},
    };
    expectEnglishReadAs(cases);
}

TEST_F(English, UnitsAfterANumberAreTheirWords)
{
    const EnglishCase cases[] = {
        {u"5 km", u"five kilometers"},
        {u"1 km and 1.5km", u"one kilometer and 1.5 kilometers"},
        {u"3 kg, 10 cm and 100 g", u"three kilograms, ten centimeters and 100 grams"},
        {u"500 ml", u"500 milliliters"},
        {u"60 mph or 100 km/h", u"sixty miles per hour or 100 kilometers per hour"},
        {u"It was 30°C.", u"It was thirty degrees Celsius."},
        {u"-5 °C", u"minus five degrees Celsius"},
        {u"a 5 km run and a 10-kg bag", u"a five kilometer run and a ten kilogram bag"},
        {u"10 min", u"ten minutes"},
        {u"5-10 km", u"five to ten kilometers"},
        // A word that begins like a unit is the word.
        {u"5 men and 3 girls", u"five men and three girls"},
    };
    expectEnglishReadAs(cases);
}

TEST_F(English, FractionsRomanNumeralsAndTelephoneNumbers)
{
    const EnglishCase cases[] = {
        {u"3/4 of them", u"three quarters of them"},
        {u"2/3 of a cup", u"two thirds of a cup"},
        {u"1/2 of the class", u"one half of the class"},
        {u"Henry VIII", u"Henry the Eighth"},
        {u"Elizabeth II and Louis XIV", u"Elizabeth the Second and Louis the Fourteenth"},
        {u"Henry the VIII and Henry V", u"Henry the Eighth and Henry the Fifth"},
        {u"World War II and World War I", u"World War Two and World War One"},
        {u"Chapter IV", u"Chapter four"},
        {u"Call 555-1234.", u"Call five five five, one two three four."},
        {u"03-1234-5678", u"zero three, one two three four, five six seven eight"},
        {u"My number is 1234-5678.", u"My number is one two three four, five six seven eight."},
        {u"5-10 people and pp. 5-10", u"five to ten people and pages five to ten"},
        // The pronoun, a name, and ranges of round numbers stay.
        {u"Tom and I went", u"Tom and I went"},
        {u"Malcolm X", u"Malcolm X"},
        {u"1000-2000 yen", u"one thousand to two thousand yen"},
    };
    expectEnglishReadAs(cases);
}

TEST_F(English, NamesScoresDatesAndUnitsReadAsTheyAreMeant)
{
    const EnglishCase cases[] = {
        // A hyphen is a range only up to a larger number, or in a score.
        {u"I'm in Class 3-2.", u"I'm in Class three two."},
        {u"We won 3-2. They lost the game 1-0. The score was 2-2 and the ratio 3-1 at the end.",
         u"We won three to two. They lost the game one to zero. The score was two to two and the ratio three to one at the end."},
        {u"5-10 people", u"five to ten people"},
        // The article before letters that are spelt.
        {u"She has a Ph.D.", u"She has a P H D."},
        {u"Am I a B student?", u"Am I a B student?"},
        {u"b a n a n a", u"b eh n eh n eh"},
        // Roman numerals: a monarch's or a pope's ordinal, else the number.
        {u"Apollo XI and Rocky II", u"Apollo eleven and Rocky two"},
        {u"Final Fantasy VII, Super Bowl XX, Title IX, Vatican II",
         u"Final Fantasy seven, Super Bowl twenty, Title nine, Vatican two"},
        {u"Louis XIV and Queen Elizabeth II", u"Louis the fourteenth and Queen Elizabeth the second"},
        {u"Pope John Paul II, Henry VIII and King Tut II", u"Pope John Paul the second, Henry the eighth and King Tut the second"},
        {u"World War II", u"World War two"},
        // Weekdays at a sentence's end or after "on", "until", "by"; the sun stays.
        {u"See you on Sat.", u"See you on Saturday."},
        {u"The shop is closed on Sun. and open until Sat. We looked at the Sun.",
         u"The shop is closed on Sunday and open until Saturday. We looked at the Sun."},
        // A unit after "per".
        {u"It costs $3 per kg.", u"It costs three dollars per kilogram."},
        // Three groups with a year and a day above 12 are a date.
        {u"12-25-2019 and 25/12/2019", u"December twenty fifth, twenty nineteen and December twenty fifth, twenty nineteen"},
        {u"on 2019-12-25.", u"on December twenty fifth, twenty nineteen."},
    };
    expectEnglishReadAs(cases);
}

TEST_F(English, JapaneseWordsAreReadWithJapaneseVowels)
{
    const EnglishCase cases[] = {
        {u"I live in Kyoto.", u"I live in keeyoh-toh."},
        {u"Kobe, Hokkaido and Fukuoka", u"koh-be'h, hohk-kai-doh and foo-koo-oh-kah"},
        {u"Sakura likes udon.", u"sah-koo-rah likes oo-dohn."},
        {u"Takeshi and Aoi are friends.", u"tah-kesh-ee and ah-woh-ee are friends."},
        // e as in "bed" and ei as two vowels, with the possessive too: Emi eh-mee, not AY-mee; Eita
        // eh-ee-tah, not EYE-tah (what the voice says as "eh" is "ay").
        {u"Emi's friend Eita met Megumi and Keiko.", u"em-ee's friend e'h-ee-tah met meg-oo-mee and ke'h-ee-koh."},
        {u"Kenta visited Nara and ate mochi.", u"ken-tah visited nah-rah and ate moh-chee."},
        // Words English has made its own, English names and English words stay as English says them.
        {u"karate, judo, sushi, karaoke and tsunami", u"karate, judo, sushi, karaoke and tsunami"},
        {u"Tokyo and Osaka", u"Tokyo and Osaka"},
        {u"Jane, Kate and Nina came for the sake of it.", u"Jane, Kate and Nina came for the sake of it."},
    };
    expectEnglishReadAs(cases);
}

TEST_F(English, LettersStreetsNumbersToCallAndRanges)
{
    const EnglishCase cases[] = {
        // A capital A that is the letter.
        {u"I got an A on the test.", u"I got an eh on the test."},
        {u"Vitamin A is good. Question A is easy.", u"Vitamin eh is good. Question eh is easy."},
        {u"Is the answer A or B?", u"Is the answer eh or B?"},
        {u"A or B? Which do you like, A or B?", u"eh or B? Which do you like, eh or B?"},
        {u"A cat sat on a mat.", u"A cat sat on a mat."},
        {u"Not only A but also B. B as well as A. Go from A to B.", u"Not only eh but also B. B as well as eh. Go from eh to B."},
        // St. and Dr. after a name or a number are Street and Drive; before a name they stay Saint and
        // Doctor.
        {u"He lives at 10 Baker St.", u"He lives at 10 Baker Street."},
        {u"Park St. is near. St. Paul was kind.", u"Park Street is near. St. Paul was kind."},
        {u"Park St. Station is near.", u"Park Street Station is near."},
        {u"Park Dr. is near. Ask the Dr.", u"Park Drive is near. Ask the Doctor."},
        // Numbers to call, digit by digit.
        {u"Call 911. Dial 110 for the police.", u"Call 9 1 1. Dial 1 1 0 for the police."},
        {u"119", u"one one nine"},
        {u"Call 911 now. Please call 119 right away. Call 110 or 119.",
         u"Call nine one one now. Please call one one nine right away. Call one one zero or one one nine."},
        {u"Aren't you tired? Shan't we go?", u"Aren't you tired? Shan't we go?"},
        {u"The school has 119 students.", u"The school has 119 students."},
        // A fraction measuring a noun.
        {u"Add 1/2 cup of milk and 1/4 cup of sugar.", u"Add a half cup of milk and a quarter cup of sugar."},
        // A hyphen after Room, Class, No. joins the numbers of a name; weekdays and months make a range.
        {u"Room 2-3 and Class 1-3", u"Room two three and Class one three"},
        {u"Open Monday-Friday, Mon.-Sat. and Jan-Mar.", u"Open Monday to Friday, Monday to Saturday and January to March."},
        // Round ordinals, and abbreviations spelt, alone or in a sentence.
        {u"the 100th day and the 2000th visitor", u"the hundredth day and the two thousandth visitor"},
        {u"Our ALT teaches PE.", u"Our eh L T teaches P E."},
        {u"ALT", u"eh L T"},
        {u"Mt.", u"Mount"},
    };
    expectEnglishReadAs(cases);
}

// Forms of ordinary textbook sentences: the letter before "and", fractions of a recipe and of a crowd,
// a telephone number after "number is", a street after an ordinal, a Japanese name before 's.
TEST_F(English, LettersFractionsNumbersStreetsAndNamesOfTextbookSentences)
{
    const EnglishCase cases[] = {
        {u"Both A and B are correct.", u"Both eh and B are correct."},
        {u"Only 1/2 the students came.", u"Only half the students came."},
        {u"Pour in 1 1/2 cups of milk and 1/2 tsp of salt.", u"Pour in one and a half cups of milk and a half teaspoon of salt."},
        {u"My phone number is 3456.", u"My phone number is three four five six."},
        {u"Meet me at 5th St.", u"Meet me at fifth Street."},
        {u"This is Sakura's bag. It's Tom's.", u"This is sah-koo-rah's bag. It's Tom's."},
    };
    expectEnglishReadAs(cases);
}

// Every screen speaks through the character and the engine: the voice says the words, and the balloon
// shows the text as written.
TEST_F(English, TheCharacterSaysTheWordsAndShowsTheText)
{
    const auto rendered = [](const QString& text) {
        SpeechEngine::Request r;
        r.spoken = text;
        return SpeechEngine::instance().render(r);
    };
    // Synthesis is not the same to the sample from one time to the next; its length is.
    const double said = double(rendered(QStringLiteral("Born in 1990, it cost $5.")).size());
    const double words = double(rendered(QStringLiteral("Born in nineteen ninety, it cost 5 dollars.")).size());
    const double signs = double(rendered(QStringLiteral("Born in nineteen hundred and ninety, it cost dollar 5.")).size());
    EXPECT_NEAR(said, words, words * 0.01);
    EXPECT_GT(signs - words, words * 0.1);

    SpeakingCharacter character(QStringLiteral("peedy"), drawLumoraCharacter(QStringLiteral("peedy")));
    character.Show();
    character.Speak(QStringLiteral("He was born in 1990."));
    QElapsedTimer waited;
    waited.start();
    while (!character.window()->balloonVisible() && waited.elapsed() < 15000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(character.window()->balloonText(), u"He was born in 1990.");
    character.Stop();
}
