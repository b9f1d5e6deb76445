// The lines beside the record of what the working copies came from: their format, read and written.
#include "study/saving/CopiedFromLines.h"

#include "platform/files/Cp932.h"
#include "platform/files/VerifiedCopy.h"
#include "study/saving/LearnerFiles.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <optional>

namespace {

// The longest head the file can have: two base lines, two lines of writes under way.
constexpr qsizetype longestHead = 800;

bool matches(const QByteArray& word, const QRegularExpression& form)
{
    return form.match(QString::fromLatin1(word)).hasMatch();
}

bool isState(const QByteArray& word)
{
    static const QRegularExpression form(QStringLiteral("^([0-9a-f]{64}|-|\\?)$"));
    return matches(word, form);
}

// A length of at most 12 digits.
std::optional<qsizetype> lengthOf(const QByteArray& word)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,12}$"));
    return matches(word, form) ? std::optional(word.toLongLong()) : std::nullopt;
}

// The lines of the head, one at a time, each without its "\n".
class HeadLines {
public:
    explicit HeadLines(const QByteArray& bytes) : bytes_(bytes) {}
    std::optional<QList<QByteArray>> next()
    {
        const qsizetype end = bytes_.indexOf('\n', at_);
        if (end < 0 || end > longestHead)
            return std::nullopt;
        QList<QByteArray> words = bytes_.mid(at_, end - at_).split(' ');
        at_ = end + 1;
        return words;
    }
    qsizetype at() const { return at_; }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

// "<state> <length>"
std::optional<SharedBase> baseLine(const std::optional<QList<QByteArray>>& words)
{
    if (!words || words->size() != 2 || !isState(words->at(0)))
        return std::nullopt;
    const std::optional<qsizetype> length = lengthOf(words->at(1));
    return length ? std::optional(SharedBase{QString::fromLatin1(words->at(0)), *length}) : std::nullopt;
}

// "-", or "<state> <seconds>.<nanoseconds> <size> <0 or 1> <length> <database>": the stamp is its second
// and third words, the last the state of the data folder's database beside the write (an earlier
// version wrote none). The bytes' length is kept in `length`.
std::optional<PendingWrite> writeLine(const std::optional<QList<QByteArray>>& words, qsizetype& length)
{
    length = 0;
    if (words && words->size() == 1 && words->at(0) == "-")
        return PendingWrite{};
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{64}$")), changed(QStringLiteral("^[0-9]{1,20}\\.[0-9]{9}$")),
        size(QStringLiteral("^[0-9]{1,20}$")), flag(QStringLiteral("^[01]$"));
    if (!words || words->size() < 5 || words->size() > 6 || !matches(words->at(0), digest) || !matches(words->at(1), changed)
        || !matches(words->at(2), size) || !matches(words->at(3), flag) || (words->size() == 6 && !isState(words->at(5))))
        return std::nullopt;
    const std::optional<qsizetype> bytes = lengthOf(words->at(4));
    if (!bytes)
        return std::nullopt;
    length = *bytes;
    return PendingWrite{true,
                        QString::fromLatin1(words->at(0)),
                        QString::fromLatin1(words->at(1) + ' ' + words->at(2)),
                        words->at(3) == "1",
                        {},
                        words->size() == 6 ? QString::fromLatin1(words->at(5)) : QString()};
}

// The head read from `bytes`, with where the bytes after it begin and how many there must be.
struct Head {
    SharedBases bases;
    qsizetype end = 0;
    qsizetype historyWritten = 0, conditionsWritten = 0;
    qsizetype bodyLength() const { return bases.conditions.length + historyWritten + conditionsWritten; }
};

std::optional<Head> headOf(const QByteArray& bytes)
{
    HeadLines lines(bytes);
    const std::optional<SharedBase> history = baseLine(lines.next()), conditions = baseLine(lines.next());
    if (!history || !conditions)
        return std::nullopt;
    Head head;
    head.bases.history = *history;
    head.bases.conditions = *conditions;
    head.end = lines.at();
    // The writes under way, unless an earlier version wrote none.
    const std::optional<PendingWrite> historyWrite = writeLine(lines.next(), head.historyWritten);
    const std::optional<PendingWrite> conditionWrite = writeLine(lines.next(), head.conditionsWritten);
    if (historyWrite && conditionWrite) {
        head.bases.historyWrite = *historyWrite;
        head.bases.conditionWrite = *conditionWrite;
        head.end = lines.at();
    } else {
        head.historyWritten = head.conditionsWritten = 0;
    }
    return head;
}

QByteArray writeLineOf(const PendingWrite& p)
{
    if (!p.there)
        return QByteArrayLiteral("-\n");
    return QStringLiteral("%1 %2 %3 %4 %5\n")
        .arg(p.state, p.stamp)
        .arg(p.afterBase ? 1 : 0)
        .arg(p.bytes.size())
        .arg(p.database.isEmpty() ? QStringLiteral("?") : p.database)
        .toLatin1();
}

}  // namespace

SharedBase& SharedBases::of(LearnerFile file) { return file == LearnerFile::History ? history : conditions; }
const SharedBase& SharedBases::of(LearnerFile file) const { return file == LearnerFile::History ? history : conditions; }
PendingWrite& SharedBases::writeOf(LearnerFile file) { return file == LearnerFile::History ? historyWrite : conditionWrite; }
const PendingWrite& SharedBases::writeOf(LearnerFile file) const
{
    return file == LearnerFile::History ? historyWrite : conditionWrite;
}

QByteArray packSharedBases(const SharedBases& bases)
{
    const QString head = QStringLiteral("%1 %2\n%3 %4\n")
                             .arg(bases.history.state)
                             .arg(bases.history.length)
                             .arg(bases.conditions.state)
                             .arg(bases.conditions.length);
    return head.toLatin1() + writeLineOf(bases.historyWrite) + writeLineOf(bases.conditionWrite) + bases.conditionBytes
        + bases.historyWrite.bytes + bases.conditionWrite.bytes;
}

SharedBases parseSharedBases(const QByteArray& bytes)
{
    const std::optional<Head> head = headOf(bytes);
    if (!head || bytes.size() - head->end != head->bodyLength())
        return {};
    SharedBases bases = head->bases;
    bases.whole = true;
    qsizetype at = head->end;
    bases.conditionBytes = bytes.mid(at, bases.conditions.length);
    at += bases.conditions.length;
    bases.historyWrite.bytes = bytes.mid(at, head->historyWritten);
    at += head->historyWritten;
    bases.conditionWrite.bytes = bytes.mid(at, head->conditionsWritten);
    return bases;
}

SharedBases readSharedBases(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The lengths are checked against the file's size before it is read whole.
    const std::optional<Head> head = headOf(f.peek(longestHead + 1));
    if (!head || f.size() - head->end != head->bodyLength())
        return {};
    return parseSharedBases(f.readAll());
}

bool writeSharedBases(const QString& path, const SharedBases& bases)
{
    return platform::replaceFileContents(path, packSharedBases(bases)) == platform::copyerr::None;
}

CopiedFromRecord CopiedFromRecord::read(const QString& recordPath, const QString& linesPath)
{
    CopiedFromRecord record;
    record.recordPath_ = recordPath;
    record.linesPath_ = linesPath;
    record.bases = readSharedBases(linesPath);
    QStringList entries;
    if (!platform::readCp932Lines(recordPath, entries).ok() || entries.size() != 3)
        return record;
    static const QRegularExpression state(QStringLiteral("^([0-9a-f]{64}|-|\\?)$"));
    for (const QString& e : entries)
        if (!state.match(e).hasMatch())
            return record;
    record.states = entries;
    return record;
}

SharedBases CopiedFromRecord::currentBases() const
{
    if (bases.whole)
        return bases;
    const QString unknown = QStringLiteral("?");
    SharedBases fromRecord;
    fromRecord.whole = true;
    fromRecord.history = {states.value(int(LearnerFile::History), unknown), 0};
    fromRecord.conditions = {states.value(int(LearnerFile::Conditions), unknown), 0};
    return fromRecord;
}

QString CopiedFromRecord::stateOf(LearnerFile file) const
{
    if (file != LearnerFile::Database && bases.whole)
        return bases.of(file).state;
    return states.isEmpty() ? QString() : states[int(file)];
}

bool CopiedFromRecord::save() const
{
    // Without a record only the lines tell (an earlier version's working copies): there is none to write.
    if (writeSharedBases(linesPath_, bases)
        && (states.isEmpty() ? !QFile::exists(recordPath_) || QFile::remove(recordPath_)
                             : platform::writeCp932Lines(recordPath_, states).ok()))
        return true;
    QFile::remove(recordPath_);
    QFile::remove(linesPath_);
    return false;
}

bool CopiedFromRecord::saveWriteUnderWay() const { return writeSharedBases(linesPath_, bases); }
