// English as the English voice is to read it: the written forms that a teacher reads as words, not
// sign by sign, written out as those words.
#pragma once

#include <QString>

namespace platform {

// `text` (full-width letters and digits already narrowed) with these forms written as a teacher says
// them, and everything else as it stands:
// - a year where the sentence asks for one (after "in", "since", "by", "from", a month's name, …;
//   before "AD"; a range "1939-45"), unless a counted noun follows ("1500 students"): "in 1990"
//   in nineteen ninety, "1066" ten sixty-six, "1905" nineteen oh five, "2005" two thousand and five,
//   "2019" twenty nineteen; a decade, "the 1960s" the nineteen sixties, "the '90s" the nineties;
// - money, the amount first and the currency after it, singular for one: "$5" 5 dollars, "$1.50"
//   1 dollar 50, "$0.99" 99 cents, "£20" 20 pounds, "¥500" 500 yen, "$2 million" 2 million dollars;
// - a time on the hour or before ten past: "7:00" 7 o'clock, "7:00 a.m." 7 a.m., "10:05" 10 oh 5;
// - a day of the month beside a month's name as its ordinal ("May 3" May 3rd), a month's abbreviation
//   as its name ("Dec. 25" December 25th), and the abbreviations of the table ("vs." versus, "Mt."
//   Mount, "No. 1" number 1, "approx." approximately);
// - a unit after a number ("5 km" 5 kilometers, "1 kg" 1 kilogram, "30°C" 30 degrees Celsius, "a 5 km
//   run" a 5 kilometer run), a fraction before "of" ("3/4 of" 3 quarters of), a noun or "the" ("1/2
//   cup" a half cup, "1/2 the students" half the students), a whole number and a fraction ("1 1/2
//   cups" 1 and a half cups), a range between two numbers ("5-10" 5 to 10);
// - a Roman numeral after a king's name or "the" as the ordinal ("Henry VIII" Henry the eighth),
//   after "War", "Chapter", "Part" … as the number ("World War II" World War two);
// - groups of digits joined by hyphens that make a telephone number, and a number after "number is"
//   or "phone number", digit by digit ("555-1234" 5 5 5, 1 2 3 4; "My phone number is 3456" 3 4 5 6).
// The numbers themselves stay in digits where the voice reads them right. One pass over the text.
QString englishReading(const QString& text);

}  // namespace platform
