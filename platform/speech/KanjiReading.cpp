// Kanji readings through the kakasi dictionary, in code page 932.
#include "platform/speech/KanjiReading.h"

#include "platform/files/Cp932.h"

#ifdef LUMORA_HAVE_KAKASI
extern "C" {
#include <libkakasi.h>
}
#endif

namespace platform {

bool kanjiReadingAvailable()
{
#ifdef LUMORA_HAVE_KAKASI
    return true;
#else
    return false;
#endif
}

#ifdef LUMORA_HAVE_KAKASI
namespace {

QString convertRun(const QString& run)
{
    static const bool ready = [] {
        const char* args[] = {"kakasi", "-JH", "-isjis", "-osjis"};
        return kakasi_getopt_argv(4, const_cast<char**>(args)) == 0;
    }();
    QByteArray bytes;
    if (!ready || !encodeCp932(run, bytes))
        return run;
    char* out = kakasi_do(bytes.data());
    if (!out)
        return run;
    QString reading;
    const bool ok = decodeCp932(QByteArray(out), reading);
    kakasi_free(out);
    return ok ? reading : run;
}

bool hasKanji(const QString& s)
{
    for (const QChar c : s)
        if ((c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) || (c.unicode() >= 0x3400 && c.unicode() <= 0x4DBF) ||
            c.unicode() == 0x3005)
            return true;
    return false;
}

}  // namespace
#endif

QString kanjiToKana(const QString& text)
{
#ifdef LUMORA_HAVE_KAKASI
    if (!hasKanji(text))
        return text;
    // The dictionary works in code page 932: characters outside it are kept and split the runs.
    QString out;
    QString run;
    QByteArray probe;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, len);
        if (ch[0] != QChar(0) && encodeCp932(ch, probe)) {
            run += ch;
        } else {
            out += convertRun(run) + ch;
            run.clear();
        }
        i += len - 1;
    }
    return out + convertRun(run);
#else
    return text;
#endif
}

}  // namespace platform
