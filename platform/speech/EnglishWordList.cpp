// The system's English word list, read into one sorted block of text.
#include "platform/speech/EnglishWordList.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <future>
#include <vector>

namespace platform {

namespace {

// Debian's wamerican: one word a line, proper names included.
constexpr const char* wordListFile = "/usr/share/dict/american-english";

// The words of the list in small letters, sorted, in one block of text: a tenth of the memory of a
// set of strings, looked up by halving.
struct WordList {
    QByteArray text;                   // the words, each ended by a "\n"
    std::vector<quint32> starts;       // where each word begins, in the order of the words

    QByteArrayView word(quint32 start) const
    {
        return QByteArrayView(text).sliced(start, text.indexOf('\n', start) - start);
    }

    bool contains(QByteArrayView w) const
    {
        const auto found = std::lower_bound(starts.begin(), starts.end(), w, [&](quint32 s, QByteArrayView v) { return word(s) < v; });
        return found != starts.end() && word(*found) == w;
    }
};

WordList readWordList()
{
    WordList list;
    QFile file(QString::fromLatin1(wordListFile));
    if (!file.open(QIODevice::ReadOnly))
        return list;
    QList<QByteArray> words = QString::fromUtf8(file.readAll()).toLower().toUtf8().split('\n');
    words.removeIf([](const QByteArray& w) { return w.isEmpty() || w.endsWith("'s"); });
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    for (const QByteArray& w : words) {
        list.starts.push_back(quint32(list.text.size()));
        list.text += w + '\n';
    }
    return list;
}

const std::shared_future<WordList>& wordList()
{
    static const std::shared_future<WordList> list = std::async(std::launch::async, readWordList).share();
    return list;
}

// The list, once read; each caller waits through a copy of the future of its own.
const WordList& englishWords()
{
    return std::shared_future<WordList>(wordList()).get();
}

}  // namespace

void startReadingEnglishWords()
{
    wordList();
}

bool englishWordsLoaded()
{
    return !englishWords().starts.empty();
}

bool isEnglishWord(QStringView word)
{
    return englishWords().contains(word.toString().toLower().toUtf8());
}

}  // namespace platform
