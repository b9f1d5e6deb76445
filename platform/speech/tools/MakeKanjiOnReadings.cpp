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
    // common-use list), its on readings in katakana, its kun readings in hiragana, then after T1 or T2
    // the readings of names and in braces the meanings. "-" marks a reading of a prefix or suffix, which
    // stays a reading of the kanji.
    struct Entry {
        char32_t kanji;
        bool commonUse;
        std::string readings;
        bool operator<(const Entry& e) const { return kanji < e.kanji; }
    };
    std::vector<Entry> entries;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string kanji, word, readings;
        bool commonUse = false;
        words >> kanji;
        while (words >> word && word != "T1" && word != "T2" && word[0] != '{') {
            if (word.size() == 2 && word[0] == 'G' && word[1] >= '1' && word[1] <= '8')
                commonUse = true;
            word.erase(std::remove_if(word.begin(), word.end(), [](char c) { return c == '-' || c == '.'; }), word.end());
            if (!isKatakana(firstCodePoint(word)) || (" " + readings + " ").find(" " + word + " ") != std::string::npos)
                continue;
            readings += (readings.empty() ? "" : " ") + word;
        }
        if (const char32_t code = firstCodePoint(kanji); code != 0 && !readings.empty())
            entries.push_back({code, commonUse, readings});
    }
    std::sort(entries.begin(), entries.end());
    if (entries.size() < 1000) {
        std::cerr << "make_kanji_on_readings: only " << entries.size() << " kanji with readings in " << argv[1] << '\n';
        return 1;
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "// Generated at build time from KANJIDIC (Electronic Dictionary Research and Development Group,\n"
           "// Creative Commons Attribution-ShareAlike 4.0) by make_kanji_on_readings: each kanji, whether it is\n"
           "// of the common-use list, and its Chinese readings in katakana.\n"
           "#include \"platform/speech/KanjiOnReadings.h\"\n\n"
           "namespace platform {\n\n"
           "const KanjiOnReadings kanjiOnReadingsTable[] = {\n";
    for (const Entry& e : entries)
        out << "    {0x" << std::hex << unsigned(e.kanji) << std::dec << ", " << (e.commonUse ? "true" : "false") << ", u\"" << e.readings << "\"},\n";
    out << "};\n\nconst std::size_t kanjiOnReadingsCount = " << entries.size() << ";\n\n}  // namespace platform\n";
    out.close();
    if (!out) {
        std::cerr << "make_kanji_on_readings: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
