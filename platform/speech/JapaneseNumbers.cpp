// Numbers and counters in kana for the Japanese voice.
#include "platform/speech/JapaneseNumbers.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

const char16_t* const digitKana[] = {u"ゼロ", u"イチ", u"ニ", u"サン", u"ヨン", u"ゴ", u"ロク", u"ナナ", u"ハチ", u"キュー"};

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'０' && u <= u'９')
        return u - u'０';
    return -1;
}

QString digit(int d)
{
    return QString::fromUtf16(digitKana[d]);
}

// One group of four digits, 1 to 9999; 1000 before 万, 億 or 兆 is イッセン.
QString groupReading(int g, bool beforeUnit)
{
    static const char16_t* const thousandsKana[] = {u"",       u"セン",     u"ニセン",   u"サンゼン", u"ヨンセン",
                                                    u"ゴセン", u"ロクセン", u"ナナセン", u"ハッセン", u"キューセン"};
    static const char16_t* const hundredsKana[] = {u"",         u"ヒャク",     u"ニヒャク",   u"サンビャク", u"ヨンヒャク",
                                                   u"ゴヒャク", u"ロッピャク", u"ナナヒャク", u"ハッピャク", u"キューヒャク"};
    const int thousands = g / 1000, hundreds = g / 100 % 10, tens = g / 10 % 10, ones = g % 10;
    QString out = thousands == 1 && beforeUnit ? QStringLiteral("イッセン") : QString::fromUtf16(thousandsKana[thousands]);
    out += QString::fromUtf16(hundredsKana[hundreds]);
    if (tens)
        out += (tens == 1 ? QString() : digit(tens)) + QStringLiteral("ジュー");
    if (ones)
        out += digit(ones);
    return out;
}

using Tail = std::pair<const char16_t*, const char16_t*>;

// Replaces the end of `reading` by the first rule whose written end it has; false when none fits.
bool changeTail(QString& reading, std::initializer_list<Tail> rules)
{
    for (const auto& [from, to] : rules) {
        const QString f = QString::fromUtf16(from);
        if (reading.endsWith(f)) {
            reading = reading.chopped(f.size()) + QString::fromUtf16(to);
            return true;
        }
    }
    return false;
}

// The small tsu before a k or p sound: 1回 イッカイ, 6個 ロッコ, 100本 ヒャッポン.
const std::initializer_list<Tail> geminatedBeforeKP = {{u"イチ", u"イッ"},  {u"ロク", u"ロッ"},   {u"ハチ", u"ハッ"},
                                                       {u"ジュー", u"ジュッ"}, {u"ヒャク", u"ヒャッ"}, {u"ピャク", u"ピャッ"},
                                                       {u"ビャク", u"ビャッ"}};
// Before an s or t sound only 1, 8 and 10 change: 1冊 イッサツ, 8歳 ハッサイ, 10点 ジュッテン.
const std::initializer_list<Tail> geminatedBeforeST = {{u"イチ", u"イッ"}, {u"ハチ", u"ハッ"}, {u"ジュー", u"ジュッ"}};
// Before a p sound written so (パーセント, ページ) only 10 and 100 change.
const std::initializer_list<Tail> geminatedBeforeP = {{u"ジュー", u"ジュッ"}, {u"ヒャク", u"ヒャッ"}};

bool endsInN(const QString& reading)
{
    return reading.endsWith(u"サン") || reading.endsWith(u"セン") || reading.endsWith(u"ゼン") || reading.endsWith(u"マン");
}

// ハ, ヒ, フ, ヘ, ホ with their voiced (バ) or half-voiced (パ) mark; カ, サ, タ rows voiced.
QString marked(const QString& kana, int step)
{
    QString out = kana;
    out[0] = QChar(char16_t(out[0].unicode() + step));
    return out;
}

enum class Sound {
    Plain,  // no change at all (年, 時, 枚, 台 …)
    H,      // h becomes p after a small tsu, b or p after ン (本, 匹, 杯, 分)
    K,      // small tsu before k (回, 個, 階)
    ST,     // small tsu before s or t after 1, 8, 10 (冊, 歳, 点)
    P,      // written with p already (パーセント, ページ)
};

struct Counter {
    const char16_t* written;
    const char16_t* reading;
    Sound sound = Sound::Plain;
    int afterN = 0;  // H: 1 (b) or 2 (p) after サン, セン, マン; K and ST: 1 when voiced there (3階 サンガイ)
    const char16_t* four = nullptr;  // how a last 4, 7 or 9 is read before it, when not ヨン, ナナ, キュー
    const char16_t* seven = nullptr;
    const char16_t* nine = nullptr;
    bool pAfterFour = false;  // 4分 ヨンプン
};

const Counter counters[] = {
    {u"本", u"ホン", Sound::H, 1},          {u"匹", u"ヒキ", Sound::H, 1},
    {u"杯", u"ハイ", Sound::H, 1},          {u"分間", u"フンカン", Sound::H, 2, nullptr, nullptr, nullptr, true},
    {u"分", u"フン", Sound::H, 2, nullptr, nullptr, nullptr, true},
    {u"泊", u"ハク", Sound::H, 2},          {u"発", u"ハツ", Sound::H, 2},
    {u"歩", u"ホ", Sound::H, 2},            {u"回目", u"カイメ", Sound::K},
    {u"回", u"カイ", Sound::K},             {u"階", u"カイ", Sound::K, 1},
    {u"個", u"コ", Sound::K},               {u"か月", u"カゲツ", Sound::K},
    {u"ヶ月", u"カゲツ", Sound::K},         {u"ケ月", u"カゲツ", Sound::K},
    {u"カ月", u"カゲツ", Sound::K},         {u"ヵ月", u"カゲツ", Sound::K},
    {u"箇月", u"カゲツ", Sound::K},         {u"か国", u"カコク", Sound::K},
    {u"ヶ国", u"カコク", Sound::K},         {u"カ国", u"カコク", Sound::K},
    {u"課", u"カ", Sound::K},               {u"曲", u"キョク", Sound::K},
    {u"軒", u"ケン", Sound::K, 1},          {u"件", u"ケン", Sound::K},
    {u"キロ", u"キロ", Sound::K},           {u"冊", u"サツ", Sound::ST},
    {u"歳", u"サイ", Sound::ST},            {u"才", u"サイ", Sound::ST},
    {u"足", u"ソク", Sound::ST, 1},         {u"週間", u"シューカン", Sound::ST},
    {u"週", u"シュー", Sound::ST},          {u"点", u"テン", Sound::ST},
    {u"頭", u"トー", Sound::ST},            {u"通", u"ツー", Sound::ST},
    {u"着", u"チャク", Sound::ST},          {u"章", u"ショー", Sound::ST},
    {u"種類", u"シュルイ", Sound::ST},      {u"社", u"シャ", Sound::ST},
    {u"試合", u"シアイ", Sound::ST},        {u"センチ", u"センチ", Sound::ST},
    {u"パーセント", u"パーセント", Sound::P}, {u"ページ", u"ページ", Sound::P},
    {u"ポイント", u"ポイント", Sound::P},   {u"年間", u"ネンカン", Sound::Plain, 0, u"ヨ"},
    {u"年生", u"ネンセイ", Sound::Plain, 0, u"ヨ"}, {u"年前", u"ネンマエ", Sound::Plain, 0, u"ヨ"},
    {u"年", u"ネン", Sound::Plain, 0, u"ヨ"}, {u"時間", u"ジカン", Sound::Plain, 0, u"ヨ", nullptr, u"ク"},
    {u"時半", u"ジハン", Sound::Plain, 0, u"ヨ", u"シチ", u"ク"}, {u"時", u"ジ", Sound::Plain, 0, u"ヨ", u"シチ", u"ク"},
    {u"月", u"ガツ", Sound::Plain, 0, u"シ", u"シチ", u"ク"}, {u"円", u"エン", Sound::Plain, 0, u"ヨ"},
    {u"枚", u"マイ"},   {u"台", u"ダイ"},   {u"度", u"ド"},     {u"番目", u"バンメ"}, {u"番", u"バン"},
    {u"秒", u"ビョー"}, {u"倍", u"バイ"},   {u"名", u"メイ"},   {u"位", u"イ"},       {u"語", u"ゴ"},
    {u"文", u"ブン"},   {u"問", u"モン"},   {u"号", u"ゴー"},   {u"部", u"ブ"},       {u"組", u"クミ"},
    {u"人目", u"ニンメ", Sound::Plain, 0, u"ヨ"}, {u"メートル", u"メートル"}, {u"グラム", u"グラム"},
};

// The longest counter `after` begins with, or nullptr.
const Counter* counterAt(const QString& after)
{
    static const std::vector<std::pair<QString, const Counter*>> written = [] {
        std::vector<std::pair<QString, const Counter*>> list;
        for (const Counter& c : counters)
            list.emplace_back(QString::fromUtf16(c.written), &c);
        return list;
    }();
    const Counter* found = nullptr;
    qsizetype longest = 0;
    for (const auto& [w, c] : written) {
        if (w.size() > longest && after.startsWith(w)) {
            found = c;
            longest = w.size();
        }
    }
    return found;
}

QString withCounter(QString reading, const Counter& c)
{
    QString kana = QString::fromUtf16(c.reading);
    const auto lastDigit = [&](const char16_t* plain, const char16_t* special) {
        if (special)
            changeTail(reading, {{plain, special}});
    };
    lastDigit(u"ヨン", c.four);
    lastDigit(u"ナナ", c.seven);
    lastDigit(u"キュー", c.nine);
    switch (c.sound) {
    case Sound::Plain:
        break;
    case Sound::H:
        if (changeTail(reading, geminatedBeforeKP))
            kana = marked(kana, 2);
        else if (endsInN(reading))
            kana = marked(kana, c.afterN);
        else if (c.pAfterFour && reading.endsWith(u"ヨン"))
            kana = marked(kana, 2);
        break;
    case Sound::K:
        if (!changeTail(reading, geminatedBeforeKP) && c.afterN && reading.endsWith(u"サン"))
            kana = marked(kana, 1);
        break;
    case Sound::ST:
        if (!changeTail(reading, geminatedBeforeST) && c.afterN && reading.endsWith(u"サン"))
            kana = marked(kana, 1);
        break;
    case Sound::P:
        changeTail(reading, geminatedBeforeP);
        break;
    }
    return reading + kana;
}

// Days: of the month after 月 (1日 ツイタチ), else counted (1日 イチニチ); 2 to 10, 14, 20 and 24 have
// their own words either way.
QString dayReading(qint64 n, const QString& reading, bool ofMonth)
{
    static const char16_t* const days[] = {nullptr,  u"ツイタチ", u"フツカ", u"ミッカ",   u"ヨッカ", u"イツカ",
                                           u"ムイカ", u"ナノカ",   u"ヨーカ", u"ココノカ", u"トーカ"};
    if (n == 1 && !ofMonth)
        return QStringLiteral("イチニチ");
    if (n >= 1 && n <= 10)
        return QString::fromUtf16(days[n]);
    if (n == 14 || n == 24)
        return reading.chopped(2) + QStringLiteral("ヨッカ");
    if (n == 20)
        return QStringLiteral("ハツカ");
    QString r = reading;
    changeTail(r, {{u"ナナ", u"シチ"}, {u"キュー", u"ク"}});
    return r + QStringLiteral("ニチ");
}

}  // namespace

QString numberReading(const QString& digits)
{
    QString ascii;
    for (QChar c : digits) {
        const int d = digitValue(c);
        if (d < 0)
            return {};
        ascii += QChar(char16_t(u'0' + d));
    }
    if (ascii.isEmpty())
        return {};
    if (ascii.size() > 16 || (ascii.size() > 1 && ascii.startsWith(u'0'))) {
        QString out;
        for (QChar c : ascii)
            out += digit(c.unicode() - u'0');
        return out;
    }
    const qint64 n = ascii.toLongLong();
    if (n == 0)
        return digit(0);
    const qint64 unit = 10000;
    const struct {
        qint64 value;
        const char16_t* kana;
    } units[] = {{unit * unit * unit, u"チョー"}, {unit * unit, u"オク"}, {unit, u"マン"}, {1, nullptr}};
    QString out;
    for (const auto& u : units) {
        const int g = int(n / u.value % unit);
        if (!g)
            continue;
        QString group = groupReading(g, u.kana != nullptr);
        if (u.kana && u.value == unit * unit * unit)
            changeTail(group, geminatedBeforeST);  // 1兆 イッチョー
        out += group + (u.kana ? QString::fromUtf16(u.kana) : QString());
    }
    return out;
}

CountedNumber countedNumber(const QString& number, const QString& after, bool afterMonth)
{
    const qsizetype point = number.indexOf(u'.');
    const QString whole = point < 0 ? number : number.left(point);
    QString reading = numberReading(whole);
    if (point >= 0) {
        // 1.5 イッテンゴ: the point is テン, the decimals are read one by one (0 as レイ).
        changeTail(reading, geminatedBeforeST);
        reading += QStringLiteral("テン");
        for (const QChar c : number.mid(point + 1))
            reading += c == u'0' ? QStringLiteral("レイ") : digit(digitValue(c));
        const Counter* c = counterAt(after);
        if (!c)
            return {reading, 0};
        return {withCounter(reading, *c), QString::fromUtf16(c->written).size()};
    }

    const qint64 value = whole.size() <= 16 ? whole.toLongLong() : -1;

    if (after.startsWith(u"日間"))
        return {dayReading(value, reading, false) + QStringLiteral("カン"), 2};
    if (after.startsWith(u'日'))
        return {dayReading(value, reading, afterMonth), 1};
    if (after.startsWith(u'人') && !after.startsWith(u"人目")) {
        if (value == 1 || value == 2)
            return {value == 1 ? QStringLiteral("ヒトリ") : QStringLiteral("フタリ"), 1};
        changeTail(reading, {{u"ヨン", u"ヨ"}});
        return {reading + QStringLiteral("ニン"), 1};
    }
    if (after.startsWith(u'つ')) {
        static const char16_t* const things[] = {nullptr,  u"ヒトツ", u"フタツ", u"ミッツ",   u"ヨッツ", u"イツツ",
                                                 u"ムッツ", u"ナナツ", u"ヤッツ", u"ココノツ", u"トオ"};
        if (value >= 1 && value <= 10)
            return {QString::fromUtf16(things[value]), 1};
        return {reading, 0};
    }
    // 3分の1 is a fraction: サンブンノイチ.
    if (after.startsWith(u"分の"))
        return {reading + QStringLiteral("ブン"), 1};
    if (const Counter* c = counterAt(after))
        return {withCounter(reading, *c), QString::fromUtf16(c->written).size()};
    return {reading, 0};
}

}  // namespace platform
