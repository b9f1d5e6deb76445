// What each reader of English written forms gives the voice, and the ordinary forms beside its rules
// that it leaves as they are: a table for each reader.
#include "platform/speech/EnglishText.h"
#include "platform/speech/EnglishWordList.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Reading {
    const char16_t* text;
    const char16_t* read;
};

template <std::size_t N>
void expectReadings(const Reading (&cases)[N])
{
    for (const Reading& c : cases)
        EXPECT_EQ(englishReading(QString::fromUtf16(c.text)).toStdString(), QString::fromUtf16(c.read).toStdString())
            << QString::fromUtf16(c.text).toStdString();
}

}  // namespace

// The step keeps everything it does not read.
TEST(EnglishText, LeavesOtherTextAsItIs)
{
    const Reading cases[] = {
        {u"", u""},
        {u"I have two dogs.", u"I have two dogs."},
        {u"A4 and MP3 and B-52", u"A4 and MP3 and B-52"},
        {u"$", u"$"},
        {u"in 12345", u"in 12345"},
        {u"1/2 cup", u"a half cup"},
        {u"24/7 and 5/3 cups", u"24/7 and 5/3 cups"},
        {u"2024-05-03", u"2024-05-03"},
        {u"10:30:15", u"10:30:15"},
        {u"Dec. 25", u"December 25th"},
        {u"No.", u"No."},
        {u"Open Mon.-Fri. We close on Sun.", u"Open Monday to Friday. We close on Sunday."},
    };
    expectReadings(cases);
}

TEST(EnglishNumbers, FractionsNumbersToCallOrdinalsAndRanges)
{
    const Reading cases[] = {
        // A fraction is a word only before "of", a unit or what it counts; a date or a number before
        // "at" or "is" keeps its pause.
        {u"3/4 of them and 1/2 cup", u"3 quarters of them and a half cup"},
        {u"We met on 3/4 at the station. 5/6 is my birthday.", u"We met on 3/4 at the station. 5/6 is my birthday."},
        {u"The store is open 24/7.", u"The store is open 24/7."},
        // A number after a verb of calling is dialled whatever word follows, unless it counts something;
        // an emergency number also where a word for a telephone number stands before it.
        {u"Call 911 now. Please call 119 right away. Call 110 or 119.", u"Call 9 1 1 now. Please call 1 1 9 right away. Call 1 1 0 or 1 1 9."},
        {u"The number for fire is 119. He scored 110 in the test.", u"The number for fire is 1 1 9. He scored 110 in the test."},
        {u"Call 100 people. Dial 104 now.", u"Call 100 people. Dial 1 0 4 now."},
        {u"119", u"1 1 9"},
        {u"The school has 119 students.", u"The school has 119 students."},
        // Round ordinals; the others the voice reads right.
        {u"the 100th day, the 1000th visitor and the 101st", u"the hundredth day, the thousandth visitor and the 101st"},
        // Ranges with a hyphen or a tilde, and the numbers of a name.
        {u"5~10 people and 5 ~ 10.", u"5 to 10 people and 5 to 10."},
        {u"It takes 2-3 hours. I'm in Class 3-2.", u"It takes 2 to 3 hours. I'm in Class 3 2."},
        {u"He was born in 1990. The school has 1500 students.", u"He was born in nineteen ninety. The school has 1500 students."},
        // A fraction before "the", "my" … is a part of what follows; a date before another word stays.
        {u"Only 1/2 the students came. I am 1/3 her age.", u"Only half the students came. I am a third her age."},
        {u"My birthday is on 3/4 this year. On 3/4 the store was closed.", u"My birthday is on 3/4 this year. On 3/4 the store was closed."},
        // A whole number and a fraction; a time, a date or a list of numbers before a fraction stay.
        {u"Pour in 1 1/2 cups. It took 2 3/4 hours.", u"Pour in 1 and a half cups. It took 2 and 3 quarters hours."},
        {u"at 10:30 1/2 and 5/6 1/2 and 2019 1/2", u"at 10:30 1/2 and 5/6 1/2 and 2019 1/2"},
        // A number after "number is" or "phone number" is read as it is dialled; a count stays.
        {u"My phone number is 3456. Phone number: 0312345678. His number was 090 1234 5678.",
         u"My phone number is 3 4 5 6. Phone number: 0 3 1 2 3 4 5 6 7 8. His number was 0 9 0, 1 2 3 4, 5 6 7 8."},
        {u"The number of students is 300. My number is 42. The number is 3,000. Her number is 3456 yen.",
         u"The number of students is 300. My number is 42. The number is 3,000. Her number is 3456 yen."},
    };
    expectReadings(cases);
}

TEST(EnglishUnits, UnitsAndMoney)
{
    const Reading cases[] = {
        {u"5 km and 1 kg", u"5 kilometers and 1 kilogram"},
        {u"1/2 km and 3/4 inch", u"a half kilometer and 3 quarters inch"},
        {u"It costs $3 per kg.", u"It costs 3 dollars per kilogram."},
        {u"5 men and 3 girls", u"5 men and 3 girls"},
        // The kitchen's units, after a fraction or a whole number and a fraction too.
        {u"1/2 tsp, 2 tbsp and 1 1/2 Tbsp", u"a half teaspoon, 2 tablespoons and 1 and a half tablespoons"},
        {u"1 1/2 km and a 2 1/2-km run", u"1 and a half kilometers and a 2 and a half kilometer run"},
    };
    expectReadings(cases);
}

TEST(EnglishLetters, TheLetterAAbbreviationsAndStreets)
{
    const Reading cases[] = {
        // A capital A before "or"/"and" and another letter is the letter wherever it stands.
        {u"A or B?", u"eh or B?"},
        {u"Which do you like, A or B?", u"Which do you like, eh or B?"},
        {u"Is it A or B? Both A and B are correct.", u"Is it eh or B? Both eh and B are correct."},
        {u"A and B are friends. A and a cat.", u"eh and B are friends. A and a cat."},
        {u"I got an A. Take Plan A.", u"I got an eh. Take Plan eh."},
        {u"A cat sat on a mat. A lot of people came.", u"A cat sat on a mat. A lot of people came."},
        {u"A: Hello. B: Hi.", u"A: Hello. B: Hi."},
        // In every pair of letters a grammar lesson writes, on either side of the joint; the article
        // beside such pairs stays.
        {u"not only A but also B, neither A nor B, not A but B", u"not only eh but also B, neither eh nor B, not eh but B"},
        {u"A as well as B; B as well as A is; B as well as  A.", u"eh as well as B; B as well as eh is; B as well as  eh."},
        {u"between A and B, from A to B. A is to B what C is to D.", u"between eh and B, from eh to B. eh is to B what C is to D."},
        {u"A rather than B, A instead of B, A vs. B, A and/or B. A, B and C.", u"eh rather than B, eh instead of B, eh versus B, eh and/or B. eh, B and C."},
        {u"A boy as well as A girl. A to-do list. A man or a woman. A, the first.", u"A boy as well as A girl. A to-do list. A man or a woman. A, the first."},
        {u"Not only a pen but also a book. I or A man. Write A to-do list.", u"Not only a pen but also a book. I or A man. Write A to-do list."},
        // Abbreviations spelt or read as words, and names in capitals said as people say them.
        {u"Our ALT teaches PE.", u"Our A L T teaches P E."},
        {u"We took the TOEIC. UNESCO and IELTS", u"We took the TOEIC. yoonesko and eye-elts"},
        {u"We climbed Mt. Fuji.", u"We climbed Mount Fuji."},
        // St. after a name is Street, before a place too; before a name it is Saint.
        {u"He lives on Baker St.", u"He lives on Baker Street."},
        {u"Park St. Station is near.", u"Park Street Station is near."},
        {u"St. Paul was kind. Tom met St. Paul.", u"St. Paul was kind. Tom met St. Paul."},
        // Dr. likewise: Drive after a name or a number, Doctor before a name, after a word in small
        // letters or one that begins sentences, and at a text's start.
        {u"Park Dr. is long. I live on Park Dr.", u"Park Drive is long. I live on Park Drive."},
        {u"123 Ocean Dr. and 5th Dr. Station", u"123 Ocean Drive and 5th Drive Station"},
        {u"Dr. Smith came. I saw Dr. Brown. Ask the Dr. Yesterday Dr. Brown came. My Dr. is kind. Thank you, Dr.",
         u"Dr. Smith came. I saw Dr. Brown. Ask the Dr. Yesterday Dr. Brown came. My Dr. is kind. Thank you, Dr."},
        // After an ordinal too: 5th St.
        {u"Meet me at 5th St. The 1st St. Bridge is near. We met on the 5th. St. Paul came.",
         u"Meet me at 5th Street. The 1st Street Bridge is near. We met on the 5th. St. Paul came."},
    };
    expectReadings(cases);
}

TEST(EnglishNames, MonthsWeekdaysRomanNumeralsAndRomaji)
{
    ASSERT_TRUE(englishWordsLoaded()) << "the word list of wamerican is missing";
    const Reading cases[] = {
        {u"We are open Mon.-Fri.", u"We are open Monday to Friday."},
        {u"Dec. 25 and Henry VIII", u"December 25th and Henry the eighth"},
        {u"World War II", u"World War two"},
        // Japanese names with Japanese vowels, one syllable too; English names, words English has taken
        // in and words with an apostrophe as English says them.
        {u"Ryo, Ryu and Kyoto", u"reeyoh, reeyoo and keeyoh-toh"},
        {u"karate in Tokyo with Jane", u"karate in Tokyo with Jane"},
        {u"Aren't you tired? Ain't it fun? Shan't we go? O'Hara came.", u"Aren't you tired? Ain't it fun? Shan't we go? O'Hara came."},
        // A name before 's keeps its reading: Japanese for a Japanese name, English for an English one.
        {u"This is Sakura's bag. Kyoto's temples, Tom's and Ken's.", u"This is sah-koo-rah's bag. keeyoh-toh's temples, Tom's and Ken's."},
    };
    expectReadings(cases);
}
