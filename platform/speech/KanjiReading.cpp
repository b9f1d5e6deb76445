// Readings from the morphological analyser MeCab with Debian's UTF-8 IPA dictionary.
#include "platform/speech/KanjiReading.h"

#include <QByteArray>
#include <QList>

#include <mecab.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace platform {

namespace {

// Where the package mecab-ipadic-utf8 puts its dictionary; the system's mecabrc is not read, so that a
// dictionary chosen there in another encoding cannot garble the readings.
constexpr const char* dictionaryFolder = "/var/lib/mecab/dic/ipadic-utf8";
// The fields of an entry: part of speech, three sub-classes, conjugation type and form, base form,
// reading, pronunciation.
constexpr int pronunciationField = 8;

struct Analyser {
    std::unique_ptr<MeCab::Model> model;
    std::unique_ptr<MeCab::Tagger> tagger;
    std::unique_ptr<MeCab::Lattice> lattice;
    std::mutex mutex;  // one tagger and lattice for every thread
};

Analyser* analyser()
{
    static Analyser* loaded = [] {
        const char* argv[] = {"lumora", "-r", "/dev/null", "-d", dictionaryFolder};
        auto a = std::make_unique<Analyser>();
        a->model.reset(MeCab::createModel(5, const_cast<char**>(argv)));
        if (!a->model || QByteArray(a->model->dictionary_info()->charset).toLower().replace("-", "") != "utf8")
            return static_cast<Analyser*>(nullptr);
        a->tagger.reset(a->model->createTagger());
        a->lattice.reset(a->model->createLattice());
        return a->tagger && a->lattice ? a.release() : nullptr;
    }();
    return loaded;
}

bool isSmallKana(char32_t c)
{
    static const QString small = QStringLiteral("ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー");
    return c <= 0xFFFF && small.contains(QChar(char16_t(c)));
}

bool isDigit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

QString asciiDigits(const QString& s)
{
    QString out;
    for (const char32_t c : s.toUcs4())
        out += QChar(char16_t(c >= U'０' && c <= U'９' ? c - U'０' + U'0' : c));
    return out;
}

QString field(const char* feature, int index)
{
    const QList<QByteArray> fields = QByteArray(feature).split(',');
    return index < fields.size() ? QString::fromUtf8(fields[index]) : QString();
}

// What one word is read as: numbers whole in ASCII digits, symbols as they stand, words the dictionary
// knows by their pronunciation.
QString tokenReading(const QString& surface, const char* feature)
{
    const QList<uint> chars = surface.toUcs4();
    if (std::all_of(chars.begin(), chars.end(), isDigit))
        return asciiDigits(surface);
    if (field(feature, 0) == u"記号")
        return surface;
    const QString pronunciation = field(feature, pronunciationField);
    return pronunciation.isEmpty() || pronunciation == u"*" ? surface : pronunciation;
}

}  // namespace

bool isKanaLetter(char32_t c)
{
    return (c >= U'ぁ' && c <= U'ゖ') || (c >= U'ァ' && c <= U'ヺ') || c == U'ー';
}

bool kanjiReadingAvailable()
{
    return analyser() != nullptr;
}

QString japaneseReading(const QString& text)
{
    Analyser* a = analyser();
    if (!a || text.isEmpty())
        return text;
    // A NUL would end the analyser's text early; a lone surrogate becomes U+FFFD, so that the UTF-8
    // offsets below count every character as the analyser sees it.
    QList<uint> chars = text.toUcs4();
    std::replace(chars.begin(), chars.end(), uint(0), uint(U' '));
    const QByteArray utf8 = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size()).toUtf8();

    std::lock_guard lock(a->mutex);
    MeCab::Lattice& lattice = *a->lattice;
    lattice.clear();
    lattice.set_sentence(utf8.constData());
    // A word never starts with a small kana or a long-vowel mark after a kana: without this, a run of kana
    // that the dictionary does not know is split inside a syllable (き|ょうは…) and the rest left unread.
    qsizetype at = 0;
    char32_t previous = 0;
    for (const char32_t c : chars) {
        if (isSmallKana(c) && isKanaLetter(previous))
            lattice.set_boundary_constraint(size_t(at), MECAB_INSIDE_TOKEN);
        at += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        previous = c;
    }
    if (!a->tagger->parse(&lattice))
        return text;

    QString out;
    qsizetype done = 0;  // bytes of the text already read out
    for (const MeCab::Node* n = lattice.bos_node(); n; n = n->next) {
        if (n->stat == MECAB_BOS_NODE || n->stat == MECAB_EOS_NODE)
            continue;
        const qsizetype start = n->surface - utf8.constData();
        // The blanks the analyser skips between words are kept: English words stay apart.
        const QString gap = QString::fromUtf8(utf8.mid(done, start - done));
        const QString reading = tokenReading(QString::fromUtf8(n->surface, n->length), n->feature);
        out += gap + reading;
        done = start + n->length;
    }
    return out + QString::fromUtf8(utf8.mid(done));
}

}  // namespace platform
