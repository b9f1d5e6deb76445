// Words and idioms of the specialist table (information technology and business) in the demo database.
#include "tools/demo/DemoData.h"

namespace {

// english, level, pronunciation, synonyms, meanings, comment, read-aloud
const DemoWord words[] = {
    {"algorithm", 7, "ァa′lgorithm", "", "アルゴリズム/算法", "問題を解く手順を明確に定めたもの。"},
    {"application", 6, "", "app", "応用ソフト/申し込み/適用", "スマートフォンでは{app}と略す。"},
    {"attachment", 6, "", "", "添付ファイル/取り付け", "Please see the attachment."},
    {"authentication", 8, "ァauthentica′tion", "", "認証", "本人確認のこと。承認は authorization。"},
    {"back up", 6, "", "", "（データを）バックアップする", "名詞は一語で backup。"},
    {"bandwidth", 8, "", "", "帯域幅/（人の）処理能力", "口語で「余力」の意味でも使う。"},
    {"bug", 5, "", "defect", "（プログラムの）欠陥/虫", "fix a bug「バグを直す」"},
    {"cache", 8, "発ca′che（キャッシュ）", "", "キャッシュ/一時記憶", "cash（現金）と同じ発音。", "キャッシュ"},
    {"compatible", 8, "", "", "互換性のある/両立できる", "be compatible with ～"},
    {"compile", 8, "", "", "コンパイルする/編集する", ""},
    {"configure", 8, "", "set up", "設定する/構成する", "名詞は configuration。"},
    {"crash", 6, "", "", "（システムが）異常終了する/衝突", "The app crashed."},
    {"cursor", 6, "", "", "カーソル", ""},
    {"database", 6, "ァda′tabase", "", "データベース", ""},
    {"debug", 7, "", "", "（プログラムの）誤りを取り除く", ""},
    {"default", 7, "ァdefau′lt", "", "初期設定/債務不履行", "by default「初期設定で」"},
    {"deploy", 8, "", "", "配備する/（システムを）展開する", ""},
    {"download", 5, "", "", "ダウンロードする", "反対語は[upload]。"},
    {"encryption", 8, "", "", "暗号化", "反対語は[decryption]。"},
    {"file", 5, "", "", "ファイル/提出する", "file a complaint「苦情を申し立てる」"},
    {"firewall", 7, "", "", "ファイアウォール/防火壁", "", "ファイアウォール、ボーカヘキ"},
    {"hardware", 6, "", "", "ハードウェア/金物", ""},
    {"install", 6, "", "", "インストールする/設置する", "名詞は installation。"},
    {"interface", 7, "ァi′nterface", "", "接点/インターフェース", ""},
    {"log in", 5, "", "sign in", "ログインする", "名詞・形容詞は一語で login。"},
    {"malware", 8, "", "", "悪意のあるソフトウェア", ""},
    {"network", 5, "", "", "ネットワーク/人脈/人脈を作る", ""},
    {"operating system", 7, "", "OS", "基本ソフト", ""},
    {"password", 5, "", "", "パスワード", "使い回しは避ける。"},
    {"privacy", 7, "発pri′vacy（プライヴァシー）", "", "プライバシー/私生活", "英では[プリヴァシー]とも。"},
    {"reboot", 7, "", "restart", "再起動する", ""},
    {"server", 6, "", "", "サーバー/給仕する人", ""},
    {"software", 5, "", "", "ソフトウェア", "数えられない。a piece of software"},
    {"spreadsheet", 7, "", "", "表計算ソフト/スプレッドシート", "", "ヒョーケイサンソフト、スプレッドシート"},
    {"update", 5, "ァupda′te", "", "更新する（動詞）/更新（名詞）", "名詞は u′pdate と前を強く。"},
    {"user-friendly", 7, "", "user friendly", "使いやすい", ""},
    {"virus", 6, "発vi′rus（ヴァイラス）", "", "ウイルス", "日本語の「ウイルス」と発音が大きく違う。"},
    {"accounting", 7, "", "", "会計/経理", ""},
    {"agenda", 7, "", "", "議題/検討課題", "the first item on the agenda"},
    {"asset", 8, "", "", "資産/強み", ""},
    {"balance sheet", 8, "", "", "貸借対照表", ""},
    {"board of directors", 8, "", "", "取締役会", ""},
    {"brainstorm", 7, "", "", "ブレインストーミングする", ""},
    {"client", 6, "", "customer", "顧客/依頼人", "", "顧客、いらいにん"},
    {"contract", 7, "ァco′ntract", "agreement", "契約/契約書", "動詞「縮む」は contr{a′ct}。"},
    {"deadline", 6, "", "due date", "締め切り", "meet the deadline「締め切りに間に合わせる」"},
    {"estimate sheet", 8, "", "quotation", "見積書", ""},
    {"headquarters", 7, "", "head office", "本社/本部", "単数扱いも複数扱いもある。"},
    {"invoice", 8, "", "bill", "請求書/送り状", ""},
    {"marketing", 6, "", "", "市場戦略/マーケティング", ""},
    {"meet the needs of", 8, "", "satisfy", "～の要求を満たす", ""},
    {"merger", 9, "", "", "（企業の）合併", "M&A は mergers and acquisitions。"},
    {"negotiate", 8, "ァnego′tiate", "", "交渉する", "negotiate with 人"},
    {"on behalf of", 8, "", "", "～を代表して/～のために", ""},
    {"profitable", 7, "", "", "もうかる/有益な", ""},
    {"proposal", 7, "", "", "提案/企画書", ""},
    {"quarterly", 8, "", "", "四半期ごとの", "quarterly report「四半期報告」"},
    {"revenue", 9, "ァre′venue", "income", "収益/歳入", ""},
    {"stakeholder", 9, "", "", "利害関係者", ""},
    {"supply chain", 9, "", "", "供給網/サプライチェーン", ""},
    {"touch base with", 9, "", "get in touch with", "～と連絡を取る", "くだけたビジネス表現。"},
    {"turnover", 9, "", "", "売上高/離職率", "英と米で意味の重心が違う。"},
};

}  // namespace

// Returns a view of the file's static array, which lives for the whole program, so callers may
// keep the span. The entries come in their written order. Each entry goes through makeWordRow's
// checks when the demo database is built. Those checks include: a headword of at most 60
// characters, a level from 0 to 10, meanings split on "/", no pronunciation starting with a stress
// mark, and brackets in comments such as "contr{a′ct}" that pair without nesting. Entries written
// with six fields leave the read-aloud member at its default, and makeWordRow stores no reading
// when that pointer is null.
std::span<const DemoWord> specialistWords()
{
    // The span's size is taken from the array itself, so adding or removing entries needs no other
    // change.
    return words;
}
