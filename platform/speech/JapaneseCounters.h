// The counters and units a number is read with, each with the sound changes it takes (1本 イッポン,
// 3本 サンボン, 1晩 ヒトバン, 2人目 フタリメ, 1km イッキロメートル).
#pragma once

#include <QStringView>

namespace platform {

// How a number and the counter after it change each other's sound.
enum CounterChange : unsigned {
    GeminateKP = 1u << 0,        // small tsu after 1, 6, 8, 10 and 100 (1回 イッカイ, 6個 ロッコ)
    GeminateST = 1u << 1,        // small tsu after 1, 8 and 10 only (1冊 イッサツ, 8点 ハッテン)
    GeminateTens = 1u << 2,      // small tsu after 10 and 100 only (10ページ ジュッページ)
    HalfVoicedAfterTsu = 1u << 3,  // the counter's h becomes p after the small tsu (1本 イッポン)
    VoicedAfterN = 1u << 4,      // voiced after サン and ナン, an h counter after any ン (3本 サンボン)
    HalfVoicedAfterN = 1u << 5,  // half-voiced there instead (3分 サンプン)
    HalfVoicedAfterFour = 1u << 6,  // half-voiced after ヨン as well (4分 ヨンプン)
    FourYo = 1u << 7,            // a last 4 read ヨ (4年 ヨネン)
    FourShi = 1u << 8,           // a last 4 read シ (4月 シガツ)
    SevenShichi = 1u << 9,       // a last 7 read シチ (7時 シチジ)
    NineKu = 1u << 10,           // a last 9 read ク (9時 クジ)
    LatinUnit = 1u << 11,        // written in Latin letters: no letter may follow it (5m, not 5min)
    NoKanjiAfter = 1u << 12,     // no kanji may follow it: with one it begins a longer word (1文型 ブンケイ)
};

// Counters whose 1 and 2 are not the number's own words.
enum class CounterKind : unsigned char {
    Sino,    // the number as it is read alone
    Native,  // 1 ヒト, 2 フタ, from 3 on the number (1晩 ヒトバン, 3晩 サンバン)
    People,  // 1 ヒトリ, 2 フタリ, from 3 on the number and ニン (1人目 ヒトリメ, 4人 ヨニン)
    Days,    // the words for days (3日 ミッカ, 3日目 ミッカメ)
    Things,  // 1 to 10 in the native words (3つ ミッツ); nothing above 10
    Age,     // the number as it is read alone, but 20 ハタチ
};

struct Counter {
    const char16_t* written;
    const char16_t* reading;  // People and Days: what follows 人 or 日 (人目 メ)
    unsigned change = 0;
    CounterKind kind = CounterKind::Sino;
};

// The longest counter or unit that `after` begins with, or nullptr.
const Counter* counterAt(QStringView after);

}  // namespace platform
