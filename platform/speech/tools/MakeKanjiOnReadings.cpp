// Build-time generator of the table of each kanji's Chinese (on) readings, from the KANJIDIC file of
// Debian's kanjidic package: make_kanji_on_readings KANJIDIC OUT.cpp. The learner's machine needs no
// dictionary of its own for it: the table is compiled into the program.
#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// KANJIDIC is in EUC-JP; the table is written in UTF-8.
bool toUtf8(const std::string& eucJp, std::string& out)
{
    iconv_t cd = iconv_open("UTF-8", "EUC-JP");
    if (cd == iconv_t(-1))
        return false;
    out.assign(eucJp.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(eucJp.data());
    size_t inLeft = eucJp.size(), outLeft = out.size();
    char* to = out.data();
    const bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != size_t(-1);
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return ok;
}

// The code point of a UTF-8 text's first character (kanji are three bytes), 0 for any other.
char32_t firstCodePoint(const std::string& s)
{
    const auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(s[i])); };
    if (s.size() >= 3 && (b(0) & 0xF0) == 0xE0)
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return 0;
}

bool isKatakana(char32_t c)
{
    return c >= U'ァ' && c <= U'ヶ';
}

bool isHiragana(char32_t c)
{
    return c >= U'ぁ' && c <= U'ゖ';
}

std::u32string fromUtf8(const std::string& s)
{
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = [&](size_t k) { return char32_t(static_cast<unsigned char>(s[i + k])); };
        if (b(0) < 0x80) {
            out += b(0);
            i += 1;
        } else if ((b(0) & 0xE0) == 0xC0 && i + 1 < s.size()) {
            out += ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
            i += 2;
        } else if ((b(0) & 0xF0) == 0xE0 && i + 2 < s.size()) {
            out += ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
            i += 3;
        } else {
            return {};
        }
    }
    return out;
}

std::string utf8Of(const std::u32string& s)
{
    std::string out;
    for (const char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A kun reading (hiragana, the okurigana after a dot, "-" at an end for a prefix's or a suffix's) as the
// forms it takes in a word, in katakana: whole (釣 つ.る ツル), as the verb's stem form (ツリ: 釣鐘
// ツリガネ; 晴.れる ハレ, 見.る ミ) and an adjective's stem (長.い ナガ: 長談義 ナガダンギ). ヂ and ヅ are
// written ジ and ズ, as the analyser pronounces them.
std::vector<std::u32string> nativeForms(const std::u32string& kun)
{
    std::u32string stem, okurigana;
    bool dot = false;
    for (const char32_t c : kun) {
        if (c == U'.')
            dot = true;
        else if (isHiragana(c))
            (dot ? okurigana : stem) += c == U'ぢ' ? U'じ' : c == U'づ' ? U'ず' : c;
        else if (c != U'-')
            return {};
    }
    if (stem.empty())
        return {};
    std::vector<std::u32string> forms{stem + okurigana};
    if (!okurigana.empty()) {
        static const std::u32string uRow = U"うくぐすつぬぶむる", iRow = U"いきぎしちにびみり";
        const char32_t last = okurigana.back();
        const std::u32string before = stem + okurigana.substr(0, okurigana.size() - 1);
        if (const size_t k = uRow.find(last); k != std::u32string::npos)
            forms.push_back(before + iRow[k]);
        // An ichidan verb's stem ends in an I or E sound (見る ミ, 晴れる ハレ; 釣る ツ is none).
        static const std::u32string iOrE = U"いきぎしじちぢにひびぴみりえけげせぜてでねへべぺめれ";
        if (last == U'い' || (last == U'る' && iOrE.find(before.back()) != std::u32string::npos))
            forms.push_back(before);
    }
    for (std::u32string& form : forms)
        for (char32_t& c : form)
            c += U'ア' - U'あ';
    return forms;
}

// Adds `reading` to the blank-separated `readings` unless it is there already.
void addReading(std::string& readings, const std::string& reading)
{
    if ((" " + readings + " ").find(" " + reading + " ") == std::string::npos)
        readings += (readings.empty() ? "" : " ") + reading;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: make_kanji_on_readings KANJIDIC OUT.cpp\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream raw;
    raw << file.rdbuf();
    std::string text;
    if (!file || !toUtf8(raw.str(), text)) {
        std::cerr << "make_kanji_on_readings: cannot read " << argv[1] << " as EUC-JP\n";
        return 1;
    }

    // A line: the kanji, its codes (G1 to G6 the school year it is learnt in, G8 the other kanji of the
    // common-use list, G9 and G10 the kanji of the name-use list), its on readings in katakana, its kun
    // readings in hiragana, then after T1 or T2 the readings of names and in braces the meanings. "-"
    // marks a reading of a prefix or suffix, which stays a reading of the kanji.
    struct Entry {
        char32_t kanji;
        bool listed;
        std::string readings, nativeReadings;
        bool operator<(const Entry& e) const { return kanji < e.kanji; }
    };
    std::vector<Entry> entries;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string kanji, word, readings, nativeReadings;
        bool listed = false;
        words >> kanji;
        while (words >> word && word != "T1" && word != "T2" && word[0] != '{') {
            if (word[0] == 'G' && word.size() >= 2 && word.find_first_not_of("0123456789", 1) == std::string::npos)
                listed = true;
            for (const std::u32string& form : nativeForms(fromUtf8(word)))
                addReading(nativeReadings, utf8Of(form));
            word.erase(std::remove_if(word.begin(), word.end(), [](char c) { return c == '-' || c == '.'; }), word.end());
            if (isKatakana(firstCodePoint(word)))
                addReading(readings, word);
        }
        if (const char32_t code = firstCodePoint(kanji); code != 0 && !(readings.empty() && nativeReadings.empty()))
            entries.push_back({code, listed, readings, nativeReadings});
    }
    std::sort(entries.begin(), entries.end());
    if (entries.size() < 1000) {
        std::cerr << "make_kanji_on_readings: only " << entries.size() << " kanji with readings in " << argv[1] << '\n';
        return 1;
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Generated at build time from KANJIDIC (Electronic Dictionary Research and Development Group,\n"
           "// Creative Commons Attribution-ShareAlike 4.0) by make_kanji_on_readings: each kanji, whether it is\n"
           "// of the common-use or the name-use list, its Chinese readings and the forms of its native\n"
           "// readings in katakana.\n"
           "#include \"platform/speech/KanjiOnReadings.h\"\n\n"
           "namespace platform {\n\n"
           "const KanjiOnReadings kanjiOnReadingsTable[] = {\n";
    for (const Entry& e : entries)
        out << "    {0x" << std::hex << unsigned(e.kanji) << std::dec << ", " << (e.listed ? "true" : "false") << ", u\"" << e.readings << "\", u\"" << e.nativeReadings << "\"},\n";
    out << "};\n\nconst std::size_t kanjiOnReadingsCount = " << entries.size() << ";\n\n}  // namespace platform\n";
    out.close();
    if (!out) {
        std::cerr << "make_kanji_on_readings: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
