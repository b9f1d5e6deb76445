// Code page 932 text files through the C library's converter, which carries the Windows mappings.
#include "platform/files/Cp932.h"

#include "platform/files/VerifiedCopy.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace platform {
namespace {

// One converter per direction and thread, opened once: opening one costs far more than a line's
// conversion, and the merge of two history files converts every line it orders by time.
class Converter {
public:
    // iconv_open yields (iconv_t)-1 when it cannot open this pair of encodings. The converter then
    // stays unusable for the life of its thread, and every convert through it returns false
    // without trying to open it again.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        // The failure value is no open descriptor, so only a converter that really opened is
        // closed.
        if (usable())
            iconv_close(cd_);
    }
    // Copying is deleted because two copies would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle()
    {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state after any failure
        return cd_;
    }

private:
    iconv_t cd_;
};

// Converts strictly: false on any sequence the converter rejects (no transliteration, no skipping).
bool convert(Converter& converter, const QByteArray& in, QByteArray& out)
{
    // out is cleared first, so every failing path leaves it empty. Empty input succeeds even when
    // the converter is unusable.
    out.clear();
    if (in.isEmpty())
        return true;
    if (!converter.usable())
        return false;
    iconv_t cd = converter.handle();
    // Code page 932 to UTF-16LE never needs more than two output bytes per input byte, and the
    // other direction needs no more than one. So the starting size usually needs no growth: a
    // 10-byte line gets 36 bytes.
    out.resize(in.size() * 2 + 16);
    // iconv's input parameter is a non-const char**, so the const is cast away; iconv only reads
    // through it.
    char* src = const_cast<char*>(in.constData());
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    bool ok = true;
    while (srcLeft > 0) {
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1))
            continue;
        // E2BIG means only the output ran out. The buffer doubles, and dst is rebuilt from the
        // count already written because resize may move the data. Conversion then resumes where
        // src stopped.
        if (errno == E2BIG) {
            const qsizetype used = dst - out.data();
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = size_t(out.size() - used);
            continue;
        }
        ok = false;  // EILSEQ or an incomplete sequence at the end
        break;
    }
    // A call with null input writes whatever the converter needs to return to its initial state;
    // running out of room here counts as failure, not growth.
    if (ok && iconv(cd, nullptr, nullptr, &dst, &dstLeft) == size_t(-1))
        ok = false;
    // Trims to the bytes actually written, then drops any partial output on failure, so callers
    // never receive half a line.
    out.resize(dst - out.data());
    if (!ok)
        out.clear();
    return ok;
}

Converter& fromCp932()
{
    // decodeCp932 reads this output as QChar units of two bytes each.
    thread_local Converter converter("UTF-16LE", "CP932");
    return converter;
}

Converter& toCp932()
{
    thread_local Converter converter("CP932", "UTF-16LE");
    return converter;
}

TextFileResult failure(TextFileError error, const QString& message, int line = 0)
{
    TextFileResult r;
    r.error = error;
    r.line = line;
    r.message = message;
    return r;
}

// Messages show only the file name. A path whose file name part is empty, such as one ending in a
// slash, is shown whole.
QString shown(const QString& path)
{
    return QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
}

// Existence and type are checked before opening, so a missing path and a folder each get their own
// error rather than ReadFailed.
TextFileResult readBytes(const QString& path, QByteArray& bytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failure(TextFileError::NotFound, QStringLiteral("ファイル %1 が見つかりません。").arg(shown(path)));
    if (!info.isFile())
        return failure(TextFileError::NotAFile, QStringLiteral("%1 はファイルではありません。").arg(shown(path)));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failure(TextFileError::ReadFailed, QStringLiteral("ファイル %1 を読み込めません。").arg(shown(path)));
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return failure(TextFileError::ReadFailed, QStringLiteral("ファイル %1 を読み込めません。").arg(shown(path)));
    return {};
}

QString badBytesMessage(const QString& path, qsizetype line)
{
    const QString where = line > 0 ? QStringLiteral("ファイル %1 の %2 行目").arg(shown(path)).arg(line)
                                   : QStringLiteral("ファイル %1").arg(shown(path));
    return where + QStringLiteral("に読めない文字があります。シフトJISのテキストファイルか確かめて下さい。");
}

// Stops at the first line that fails, giving its 1-based number. lines is assigned only once all
// lines decode, so a failure leaves the caller's list untouched.
TextFileResult decodeLines(const QString& path, const QByteArray& bytes, QStringList& lines)
{
    const QList<QByteArray> raw = splitLines(bytes);
    QStringList decoded;
    decoded.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString line;
        if (!decodeCp932(raw.at(i), line))
            return failure(TextFileError::BadBytes, badBytesMessage(path, i + 1), int(i + 1));
        decoded.append(line);
    }
    lines = decoded;
    return {};
}

// Every line gets CR LF, the last one included: {"a","b"} becomes a CR LF b CR LF. On failure
// bytes holds the lines before the bad one, and every caller discards it.
TextFileResult encodeLines(const QString& path, const QStringList& lines, QByteArray& bytes)
{
    bytes.clear();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray encoded;
        if (!encodeCp932(lines.at(i), encoded))
            return failure(TextFileError::Unencodable,
                           QStringLiteral("ファイル %1 の %2 行目に保存できない文字があります。").arg(shown(path)).arg(i + 1),
                           int(i + 1));
        bytes += encoded;
        bytes += "\r\n";
    }
    return {};
}

TextFileResult saveBytes(const QString& path, const QByteArray& bytes)
{
    // Any copy error other than None becomes WriteFailed; which one it was is not passed on.
    if (replaceFileContents(path, bytes) != copyerr::None)
        return failure(TextFileError::WriteFailed, QStringLiteral("ファイル %1 に書き込めません。").arg(shown(path)));
    return {};
}

}  // namespace

// CR LF, a lone CR and a lone LF never occur inside a double-byte character.
QList<QByteArray> splitLines(const QByteArray& bytes)
{
    // For "a\r\nb\rc\n" this gives "a", "b", "c". "a\n\n" gives "a" and "". A final line end adds
    // no empty line because start then equals the size. Empty input gives an empty list.
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        // CR directly followed by LF is one line end, but LF followed by CR counts as two.
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

qsizetype cp932CharactersEnd(const QByteArray& bytes, qsizetype from, qsizetype characters)
{
    qsizetype at = from;
    for (; characters > 0; --characters) {
        if (at >= bytes.size())
            return -1;
        const auto byte = static_cast<unsigned char>(bytes[at]);
        // A byte in either range is taken as a lead byte and steps over the next byte too,
        // whatever that byte is.
        at += (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 2 : 1;
    }
    // A lead byte as the final byte steps past the end. For bytes 41 82, from 0, with 2
    // characters, at reaches 3 against a size of 2, giving -1.
    return at <= bytes.size() ? at : -1;
}

bool decodeCp932(const QByteArray& bytes, QString& text)
{
    QByteArray utf16;
    if (!convert(fromCp932(), bytes, utf16)) {
        text.clear();
        return false;
    }
    text = QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
    return true;
}

bool encodeCp932(const QString& text, QByteArray& bytes)
{
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return convert(toCp932(), utf16, bytes);
}

// The whole text is tried first, so the common case costs one conversion; only a failure converts
// each character alone.
QString cp932Storable(const QString& text, bool* replaced)
{
    QByteArray bytes;
    if (replaced)
        *replaced = false;
    if (encodeCp932(text, bytes))
        return text;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate followed by any unit is taken with it as one character. "a😀b" becomes
        // "a?b" when the emoji cannot be encoded, giving one "?" for its two units.
        const qsizetype n = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString one = text.mid(i, n);
        if (encodeCp932(one, bytes)) {
            out += one;
        } else {
            out += u'?';
            if (replaced)
                *replaced = true;
        }
        // Skips the second unit of a pair; the loop's own increment then moves past it.
        i += n - 1;
    }
    return out;
}

TextFileResult readCp932Lines(const QString& path, QStringList& lines)
{
    // Cleared first, so on any failure the caller gets an empty list.
    lines.clear();
    QByteArray bytes;
    const TextFileResult r = readBytes(path, bytes);
    return r.ok() ? decodeLines(path, bytes, lines) : r;
}

// No decoding is done, so only file errors can fail here; bad bytes pass through.
TextFileResult readLineBytes(const QString& path, QList<QByteArray>& lines)
{
    lines.clear();
    QByteArray bytes;
    const TextFileResult r = readBytes(path, bytes);
    if (r.ok())
        lines = splitLines(bytes);
    return r;
}

// Every line gets CR LF, so joinLines(splitLines(b)) turns lone CR or LF ends into CR LF and ends
// an unterminated last line. An empty list gives empty bytes.
QByteArray joinLines(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

TextFileResult writeLineBytes(const QString& path, const QList<QByteArray>& lines)
{
    return saveBytes(path, joinLines(lines));
}

TextFileResult readCp932Text(const QString& path, QString& text)
{
    text.clear();
    QByteArray bytes;
    TextFileResult r = readBytes(path, bytes);
    // On a read failure r is returned as it is. On success decodeCp932 has filled text, and r is
    // the empty success result.
    if (!r.ok() || decodeCp932(bytes, text))
        return r;
    QStringList ignored;
    r = decodeLines(path, bytes, ignored);  // names the line that holds the bad bytes
    return r.ok() ? failure(TextFileError::BadBytes, badBytesMessage(path, 0)) : r;
}

TextFileResult writeCp932Lines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    TextFileResult r = encodeLines(path, lines, bytes);
    return r.ok() ? saveBytes(path, bytes) : r;
}

TextFileResult writeCp932Text(const QString& path, const QString& text)
{
    QByteArray bytes;
    if (!encodeCp932(text, bytes)) {
        QByteArray ignored;
        // The split at CR LF serves only to number the failing line, so with lone LF line ends the
        // number counts CR LF pieces. If every piece encodes alone, the message names no line.
        TextFileResult r = encodeLines(path, text.split(QStringLiteral("\r\n")), ignored);
        if (r.ok())
            r = failure(TextFileError::Unencodable, QStringLiteral("ファイル %1 に保存できない文字があります。").arg(shown(path)));
        return r;
    }
    return saveBytes(path, bytes);
}

TextFileResult appendCp932Lines(const QString& path, const QStringList& lines, int keepAtMost)
{
    QByteArray added;
    // New lines are encoded before the file is touched, so an unencodable one leaves the file
    // unchanged.
    TextFileResult r = encodeLines(path, lines, added);
    if (!r.ok())
        return r;
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        r = readBytes(path, bytes);
        if (!r.ok())
            return failure(r.error == TextFileError::NotAFile ? r.error : TextFileError::WriteFailed, r.message);
        if (keepAtMost > 0) {
            QList<QByteArray> kept = splitLines(bytes);
            // With 5 old lines, 3 new and keepAtMost 6, 5+3-6 = 2 oldest go. With 1 old line the
            // count is negative and clamps to 0. When the new lines alone exceed keepAtMost, every
            // old line goes but all new lines are still written.
            kept.remove(0, std::clamp(kept.size() + lines.size() - keepAtMost, qsizetype(0), kept.size()));
            bytes = joinLines(kept);
        }
        // A last line without its line end would otherwise run into the first appended line.
        if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += "\r\n";
    }
    // With no file, bytes is empty and the new file holds only the added lines.
    return saveBytes(path, bytes + added);
}

}  // namespace platform
