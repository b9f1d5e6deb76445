// The common counters of Japanese and the units written after numbers, grouped by the sound change
// they take as grammars of Japanese class them (no change; h to p; the small tsu before k, s and t;
// the native 1 and 2), with the readings of 4, 7 and 9 where they are not ヨン, ナナ and キュー.
#include "platform/speech/JapaneseCounters.h"

#include "platform/speech/KanjiReading.h"

#include <QHash>
#include <QString>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Counters that begin with h share one set of flag bits, and each entry adds VoicedAfterN or
// HalfVoicedAfterN to choose between b and p after ン, as 三本 sanbon against 三分 sanpun.
constexpr unsigned hRow = GeminateKP | HalfVoicedAfterTsu;  // counters beginning with h (本, 分)
// 時 and 時半 take all three special readings of 4, 7 and 9, while 時間 takes only FourYo | NineKu and
// 月 takes FourShi in place of FourYo.
constexpr unsigned time4 = FourYo | SevenShichi | NineKu;   // 4時 ヨジ, 7時 シチジ, 9時 クジ

// Each entry holds the written form, the reading of the counter, the flag bits of its sound change
// and, where given, a kind. No two entries share a written form, so their order here never decides
// a match. For People, Days and Things the reading holds only what follows the counted character,
// as 日中 ジュー in 1日中 イチニチジュー, and the kind settles how the number and that first character are read.
const Counter counters[] = {
    // h: p after the small tsu, b or p after ン.
    {u"本", u"ホン", hRow | VoicedAfterN},
    {u"匹", u"ヒキ", hRow | VoicedAfterN},
    {u"杯", u"ハイ", hRow | VoicedAfterN},
    {u"票", u"ヒョー", hRow | VoicedAfterN},
    {u"分", u"フン", hRow | HalfVoicedAfterN | HalfVoicedAfterFour},
    {u"分間", u"フンカン", hRow | HalfVoicedAfterN | HalfVoicedAfterFour},
    {u"泊", u"ハク", hRow | HalfVoicedAfterN | HalfVoicedAfterFour},
    {u"発", u"ハツ", hRow | HalfVoicedAfterN | HalfVoicedAfterFour},
    {u"歩", u"ホ", hRow | HalfVoicedAfterN | HalfVoicedAfterFour},
    {u"品", u"ヒン", hRow | HalfVoicedAfterN},
    {u"編", u"ヘン", hRow | HalfVoicedAfterN},
    {u"敗", u"ハイ", hRow | HalfVoicedAfterN},
    {u"版", u"ハン", hRow | HalfVoicedAfterN},
    {u"服", u"フク", hRow | HalfVoicedAfterN},
    // k: the small tsu after 1, 6, 8, 10 and 100. The か of か月, か国, か所, か条 and か年 in all its
    // spellings (カ, ヶ, ケ, ヵ, 箇) is added with the index.
    {u"回", u"カイ", GeminateKP},
    {u"回目", u"カイメ", GeminateKP},
    {u"回戦", u"カイセン", GeminateKP},
    {u"個", u"コ", GeminateKP},
    {u"階", u"カイ", GeminateKP | VoicedAfterN},
    {u"階建て", u"カイダテ", GeminateKP | VoicedAfterN},
    {u"軒", u"ケン", GeminateKP | VoicedAfterN},
    {u"件", u"ケン", GeminateKP},
    {u"課", u"カ", GeminateKP},
    {u"曲", u"キョク", GeminateKP},
    {u"機", u"キ", GeminateKP},
    {u"基", u"キ", GeminateKP},
    {u"期", u"キ", GeminateKP},
    {u"巻", u"カン", GeminateKP},
    {u"缶", u"カン", GeminateKP},
    {u"区", u"ク", GeminateKP},
    {u"句", u"ク", GeminateKP},
    {u"校", u"コー", GeminateKP},
    {u"項", u"コー", GeminateKP},
    {u"局", u"キョク", GeminateKP},
    {u"脚", u"キャク", GeminateKP},
    {u"級", u"キュー", GeminateKP},
    {u"画", u"カク", GeminateKP},
    {u"科目", u"カモク", GeminateKP},
    {u"か月", u"カゲツ", GeminateKP},
    {u"か国", u"カコク", GeminateKP},
    {u"か所", u"カショ", GeminateKP},
    {u"個所", u"カショ", GeminateKP},
    {u"か条", u"カジョー", GeminateKP},
    {u"か年", u"カネン", GeminateKP},
    {u"キロ", u"キロ", GeminateKP},
    // s and t: the small tsu after 1, 8 and 10.
    {u"冊", u"サツ", GeminateST},
    {u"歳", u"サイ", GeminateST, CounterKind::Age},
    {u"才", u"サイ", GeminateST, CounterKind::Age},
    {u"足", u"ソク", GeminateST | VoicedAfterN},
    {u"週", u"シュー", GeminateST},
    {u"週間", u"シューカン", GeminateST},
    {u"章", u"ショー", GeminateST},
    {u"節", u"セツ", GeminateST},
    {u"社", u"シャ", GeminateST},
    {u"試合", u"シアイ", GeminateST},
    {u"セット", u"セット", GeminateST},
    {u"戦", u"セン", GeminateST},
    {u"戦目", u"センメ", GeminateST},
    {u"隻", u"セキ", GeminateST},
    {u"世", u"セイ", GeminateST},
    {u"世紀", u"セイキ", GeminateST},
    {u"世帯", u"セタイ", GeminateST},
    {u"周", u"シュー", GeminateST},
    {u"種", u"シュ", GeminateST},
    {u"種類", u"シュルイ", GeminateST},
    {u"首", u"シュ", GeminateST},
    {u"勝", u"ショー", GeminateST},
    {u"席", u"セキ", GeminateST},
    {u"食", u"ショク", GeminateST},
    {u"色", u"ショク", GeminateST},
    {u"センチ", u"センチ", GeminateST},
    {u"セント", u"セント", GeminateST},
    {u"頭", u"トー", GeminateST},
    {u"通", u"ツー", GeminateST},
    {u"着", u"チャク", GeminateST},
    {u"点", u"テン", GeminateST},
    {u"店", u"テン", GeminateST},
    {u"店舗", u"テンポ", GeminateST},
    {u"丁", u"チョー", GeminateST},
    {u"丁目", u"チョーメ", GeminateST},
    {u"等", u"トー", GeminateST},
    {u"対", u"タイ", GeminateST},
    {u"滴", u"テキ", GeminateST},
    {u"トン", u"トン", GeminateST},
    // Written with p already: only 10 and 100 change.
    {u"ページ", u"ページ", GeminateTens},
    {u"頁", u"ページ", GeminateTens},
    {u"パーセント", u"パーセント", GeminateTens},
    {u"ポイント", u"ポイント", GeminateTens},
    {u"ポンド", u"ポンド", GeminateTens},
    // No change; some read 4, 7 or 9 their own way.
    {u"枚", u"マイ"},
    {u"台", u"ダイ"},
    {u"度", u"ド"},
    {u"度目", u"ドメ"},
    {u"番", u"バン"},
    {u"番目", u"バンメ"},
    {u"番地", u"バンチ"},
    {u"番線", u"バンセン"},
    {u"秒", u"ビョー"},
    {u"秒間", u"ビョーカン"},
    {u"倍", u"バイ"},
    {u"名", u"メイ"},
    {u"位", u"イ"},
    {u"語", u"ゴ"},
    {u"文", u"ブン", NoKanjiAfter},
    {u"文目", u"ブンメ"},
    {u"字", u"ジ", FourYo},
    {u"問", u"モン"},
    {u"題", u"ダイ"},
    {u"号", u"ゴー"},
    {u"部", u"ブ"},
    {u"組", u"クミ"},
    {u"羽", u"ワ"},
    {u"話", u"ワ"},
    {u"例", u"レイ"},
    {u"行", u"ギョー"},
    {u"割", u"ワリ"},
    {u"膳", u"ゼン"},
    {u"両", u"リョー"},
    {u"代", u"ダイ"},
    {u"条", u"ジョー"},
    {u"学期", u"ガッキ"},
    {u"次", u"ジ", FourYo},
    {u"段", u"ダン", FourYo},
    {u"畳", u"ジョー", FourYo},
    {u"限", u"ゲン", FourYo},
    {u"時限", u"ジゲン", FourYo},
    {u"年", u"ネン", FourYo},
    {u"年間", u"ネンカン", FourYo},
    {u"年生", u"ネンセイ", FourYo},
    {u"年前", u"ネンマエ", FourYo},
    {u"年後", u"ネンゴ", FourYo},
    {u"年目", u"ネンメ", FourYo},
    {u"年度", u"ネンド", FourYo},
    {u"年中", u"ネンジュー", FourYo},
    {u"年代", u"ネンダイ"},
    {u"円", u"エン", FourYo},
    {u"人前", u"ニンマエ", FourYo},
    {u"人称", u"ニンショー"},
    {u"時", u"ジ", time4},
    {u"時半", u"ジハン", time4},
    {u"時間", u"ジカン", FourYo | NineKu},
    {u"時間目", u"ジカンメ", FourYo | NineKu},
    {u"月", u"ガツ", FourShi | SevenShichi | NineKu},
    {u"メートル", u"メートル"},
    {u"グラム", u"グラム"},
    {u"リットル", u"リットル"},
    {u"ミリ", u"ミリ"},
    {u"ドル", u"ドル"},
    {u"ユーロ", u"ユーロ"},
    {u"ウォン", u"ウォン"},
    // The native 1 and 2.
    {u"晩", u"バン", 0, CounterKind::Native},
    {u"晩中", u"バンジュー", 0, CounterKind::Native},
    {u"切れ", u"キレ", 0, CounterKind::Native},
    {u"口", u"クチ", 0, CounterKind::Native},
    {u"箱", u"ハコ", 0, CounterKind::Native},
    {u"皿", u"サラ", 0, CounterKind::Native},
    {u"袋", u"フクロ", 0, CounterKind::Native},
    {u"束", u"タバ", 0, CounterKind::Native},
    {u"粒", u"ツブ", 0, CounterKind::Native},
    {u"桁", u"ケタ", 0, CounterKind::Native},
    {u"株", u"カブ", 0, CounterKind::Native},
    {u"房", u"フサ", 0, CounterKind::Native},
    {u"部屋", u"ヘヤ", 0, CounterKind::Native},
    {u"通り", u"トオリ", 0, CounterKind::Native},
    {u"文字", u"モジ", 0, CounterKind::Native},
    {u"回り", u"マワリ", 0, CounterKind::Native},
    {u"人", u"", 0, CounterKind::People},
    {u"人目", u"メ", 0, CounterKind::People},
    {u"人分", u"ブン", 0, CounterKind::People},
    {u"人組", u"グミ", 0, CounterKind::People},
    {u"人部屋", u"ベヤ", 0, CounterKind::People},
    {u"人乗り", u"ノリ", 0, CounterKind::People},
    {u"人暮らし", u"グラシ", 0, CounterKind::People},
    {u"人兄弟", u"キョーダイ", 0, CounterKind::People},
    {u"人家族", u"カゾク", 0, CounterKind::People},
    {u"日", u"", 0, CounterKind::Days},
    {u"日間", u"カン", 0, CounterKind::Days},
    {u"日目", u"メ", 0, CounterKind::Days},
    {u"日分", u"ブン", 0, CounterKind::Days},
    {u"日後", u"ゴ", 0, CounterKind::Days},
    {u"日前", u"マエ", 0, CounterKind::Days},
    {u"日ぶり", u"ブリ", 0, CounterKind::Days},
    {u"日中", u"ジュー", 0, CounterKind::Days},  // throughout the days: 1日中 イチニチジュー
    {u"つ", u"", 0, CounterKind::Things},
    {u"つ目", u"メ", 0, CounterKind::Things},
    // Units, in Latin letters, as signs and in squared characters.
    {u"km", u"キロメートル", GeminateKP | LatinUnit},
    {u"km/h", u"キロメートルマイジ", GeminateKP | LatinUnit},
    {u"kg", u"キログラム", GeminateKP | LatinUnit},
    {u"kcal", u"キロカロリー", GeminateKP | LatinUnit},
    {u"kW", u"キロワット", GeminateKP | LatinUnit},
    {u"kWh", u"キロワットジ", GeminateKP | LatinUnit},
    {u"kHz", u"キロヘルツ", GeminateKP | LatinUnit},
    {u"kB", u"キロバイト", GeminateKP | LatinUnit},
    {u"KB", u"キロバイト", GeminateKP | LatinUnit},
    {u"cm", u"センチ", GeminateST | LatinUnit},
    {u"t", u"トン", GeminateST | LatinUnit},
    {u"m", u"メートル", LatinUnit},
    {u"mm", u"ミリ", LatinUnit},
    {u"g", u"グラム", LatinUnit},
    {u"mg", u"ミリグラム", LatinUnit},
    {u"L", u"リットル", LatinUnit},
    {u"l", u"リットル", LatinUnit},
    {u"mL", u"ミリリットル", LatinUnit},
    {u"ml", u"ミリリットル", LatinUnit},
    {u"dL", u"デシリットル", LatinUnit},
    {u"dl", u"デシリットル", LatinUnit},
    {u"cc", u"シーシー", LatinUnit},
    {u"m2", u"ヘーホーメートル", LatinUnit},
    {u"m²", u"ヘーホーメートル", LatinUnit},
    {u"km2", u"ヘーホーキロメートル", LatinUnit},
    {u"km²", u"ヘーホーキロメートル", LatinUnit},
    {u"cm2", u"ヘーホーセンチメートル", LatinUnit},
    {u"cm²", u"ヘーホーセンチメートル", LatinUnit},
    {u"m3", u"リッポーメートル", LatinUnit},
    {u"m³", u"リッポーメートル", LatinUnit},
    {u"ha", u"ヘクタール", LatinUnit},
    {u"cal", u"カロリー", LatinUnit},
    {u"W", u"ワット", LatinUnit},
    {u"V", u"ボルト", LatinUnit},
    {u"Hz", u"ヘルツ", LatinUnit},
    {u"MHz", u"メガヘルツ", LatinUnit},
    {u"GHz", u"ギガヘルツ", LatinUnit},
    {u"MB", u"メガバイト", LatinUnit},
    {u"GB", u"ギガバイト", LatinUnit},
    {u"TB", u"テラバイト", LatinUnit},
    {u"℃", u"ド"},
    {u"°C", u"ド"},
    {u"°", u"ド"},
    {u"ℓ", u"リットル"},
    {u"㎞", u"キロメートル", GeminateKP},
    {u"㎏", u"キログラム", GeminateKP},
    {u"㌔", u"キロ", GeminateKP},
    {u"㎝", u"センチ", GeminateST},
    {u"㌢", u"センチ", GeminateST},
    {u"㌧", u"トン", GeminateST},
    {u"㎜", u"ミリ"},
    {u"㎎", u"ミリグラム"},
    {u"㎡", u"ヘーホーメートル"},
    {u"㏄", u"シーシー"},
    {u"㎖", u"ミリリットル"},
    {u"㍑", u"リットル"},
    {u"㍍", u"メートル"},
    {u"㌘", u"グラム"},
};

// Only ASCII letters count, so a full-width letter after a Latin unit does not block it.
bool isLatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The counters by their first character, the longest first.
using Index = QHash<QChar, std::vector<std::pair<QString, const Counter*>>>;

// The index is built on first use, and the language makes that first build happen once even when
// several threads call at the same time.
const Index& index()
{
    static const Index built = [] {
        // Keys are QString, not views of the table, because the other spellings of か made below
        // exist in no table.
        Index byFirst;
        // The key is the first character, so every written form must have at least one character;
        // each one in the table does.
        const auto add = [&](const QString& written, const Counter* c) { byFirst[written[0]].emplace_back(written, c); };
        for (const Counter& c : counters) {
            const QString written = QString::fromUtf16(c.written);
            add(written, &c);
            // Each counter that starts with か also gets one key for each of カ, ヶ, ケ, ヵ and 箇, all
            // pointing at the same Counter. With the five か entries that makes 25 more keys, such
            // as ヶ月 and 箇所. A counter spelled as the lone か would be skipped.
            if (written.startsWith(u'か') && written != u"か")
                for (const QChar ka : QStringLiteral("カヶケヵ箇"))
                    add(ka + written.mid(1), &c);
        }
        // Sorting each list by length, longest first, makes the first prefix that passes the
        // checks in counterAt the longest one. For "年生です", 年生 is tried before 年, and km/h before
        // km. Forms of equal length can tie in any order, which is harmless because two different
        // forms of equal length cannot both be a prefix of the same text.
        for (auto& list : byFirst)
            std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        return byFirst;
    }();
    return built;
}

}  // namespace

// The argument is the text right after a number. The result is the longest counter spelled at its
// start that passes the checks on the next character, or nullptr.
const Counter* counterAt(QStringView after)
{
    // This return is needed because the lookup below reads the first character.
    if (after.isEmpty())
        return nullptr;
    const auto found = index().constFind(after[0]);
    if (found == index().constEnd())
        return nullptr;
    // The entries are tried longest first. A longer form rejected by a check lets a shorter one
    // with the same first character still match.
    for (const auto& [written, c] : *found) {
        if (!after.startsWith(written))
            continue;
        // A Latin unit is refused when a Latin letter follows it, so "5min" does not read m as
        // メートル. In that case m is skipped, no other entry starting with m is a prefix of "min",
        // and the result is nullptr. Squared characters such as ㎞ carry no LatinUnit bit and match
        // whatever follows.
        if ((c->change & LatinUnit) && after.size() > written.size() && isLatinLetter(after[written.size()]))
            continue;
        // Only 文 carries NoKanjiAfter. For "文化" it is skipped because 化 is a kanji, so the result
        // is nullptr. 文字 and 文目 are entries of their own and are tried first.
        if ((c->change & NoKanjiAfter) && after.size() > written.size() && isKanji(after[written.size()]))
            continue;
        return c;
    }
    // This is reached when no form is a prefix, or when every prefix that matched was refused by a
    // check.
    return nullptr;
}

}  // namespace platform
