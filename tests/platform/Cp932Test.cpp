// Code page 932 conversions and the line files read and written with it.
#include "platform/files/Cp932.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Returns "<missing>" when the file cannot be opened, so a missing file never equals an expected
// empty content.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Overwrites the whole file, and the QFile closes as it leaves scope, so the bytes are written
// before the next read.
void putBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Each case must encode to exactly the given bytes and decode back to the same text, so both
// directions agree on one mapping.
TEST(Cp932, WindowsCharactersRoundTrip)
{
    struct Case { const char16_t* text; QByteArray bytes; };
    const Case cases[] = {
        {u"～", QByteArray("\x81\x60")},   // full-width tilde, not the wave dash
        {u"･", QByteArray("\xa5")},        // half-width middle dot of sentence references
        {u"ﾚｯｽﾝ", QByteArray("\xda\xaf\xbd\xdd")},
        {u"①", QByteArray("\x87\x40")},   // NEC special row
        {u"Ⅱ", QByteArray("\x87\x55")},
        {u"∑", QByteArray("\x87\x94")},
        {u"髙", QByteArray("\xfb\xfc")},   // IBM extension
        {u"﨑", QByteArray("\xfa\xb1")},
        {u"ⅰ", QByteArray("\xfa\x40")},
        {u"￢", QByteArray("\x81\xca")},
        {u"\\", QByteArray("\x5c")},
        {u"\uE000", QByteArray("\xf0\x40")},  // first private character
        {u"全然 うろ覚え", QByteArray("\x91\x53\x91\x52\x20\x82\xa4\x82\xeb\x8a\x6f\x82\xa6")},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QByteArray encoded;
        ASSERT_TRUE(encodeCp932(text, encoded)) << text.toStdString();
        EXPECT_EQ(encoded, c.bytes) << text.toStdString();
        QString decoded;
        ASSERT_TRUE(decodeCp932(c.bytes, decoded)) << text.toStdString();
        EXPECT_EQ(decoded, text);
    }
}

// Every trail byte of one lead row is decoded, encoded and decoded again (0x7F is never a trail
// byte). The text must survive each time, but the bytes only from 0x5C on, since earlier entries
// are written back in other rows.
TEST(Cp932, WholeIbmExtensionRowRoundTrips)
{
    // 0xFA40..0xFAFC holds small roman numerals, symbols and kanji of the IBM extension. Symbols that
    // the NEC row or the JIS rows also hold are written back there, as Windows does; the kanji stay.
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (trail == 0x7F)
            continue;
        const QByteArray bytes{"\xfa" + QByteArray(1, char(trail))};
        QString text;
        ASSERT_TRUE(decodeCp932(bytes, text)) << std::hex << trail;
        QByteArray back;
        ASSERT_TRUE(encodeCp932(text, back)) << std::hex << trail;
        QString again;
        ASSERT_TRUE(decodeCp932(back, again));
        EXPECT_EQ(again, text) << std::hex << trail;
        if (trail >= 0x5C) {
            EXPECT_EQ(back, bytes) << std::hex << trail;
        }
    }
    // The NEC-selected copy of the same kanji reads as the same character.
    QString nec;
    // A second lead row holds a copy of a kanji from that row, and it must decode to the same
    // character.
    ASSERT_TRUE(decodeCp932(QByteArray("\xed\x40"), nec));
    EXPECT_EQ(nec, QStringLiteral("纊"));
}

// A failed decode empties the output instead of keeping the old text. Refused input includes a
// lead byte cut off at the end and bytes the code page rejects. Encoding refuses characters
// without a mapping, a surrogate pair among them, and an empty string encodes to no bytes.
TEST(Cp932, BadBytesAndForeignCharactersAreRefused)
{
    QString text = QStringLiteral("previous");
    EXPECT_FALSE(decodeCp932(QByteArray("ab\x81"), text));  // lead byte without its trail
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(decodeCp932(QByteArray("\x80"), text));
    EXPECT_FALSE(decodeCp932(QByteArray("\x81\x20"), text));
    QByteArray bytes;
    EXPECT_FALSE(encodeCp932(QStringLiteral("café"), bytes));
    EXPECT_FALSE(encodeCp932(QStringLiteral("a\U0001F600"), bytes));
    EXPECT_FALSE(encodeCp932(QStringLiteral("한국"), bytes));
    EXPECT_TRUE(encodeCp932(QString(), bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

// CR LF, a lone CR and a lone LF each end a line. A last line without an end still counts, an
// empty file gives no lines, and a lone CR LF gives one empty line. The list starts as "stale" to
// show that reading replaces it.
TEST(Cp932, ReadLinesSplitsAtEveryLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.txt"));
    struct Case { QByteArray bytes; QStringList lines; };
    const Case cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc", {"a", "b", "c"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"\x8a\x6f\x82\xa6\r\n012345\xa5", {QStringLiteral("覚え"), QStringLiteral("012345･")}},
    };
    for (const Case& c : cases) {
        putBytes(path, c.bytes);
        QStringList lines{"stale"};
        const TextFileResult r = readCp932Lines(path, lines);
        ASSERT_TRUE(r.ok()) << c.bytes.toStdString();
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
    }
}

TEST(Cp932, ReadLinesReportsTheFirstBadLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("utf8.txt"));
    putBytes(path, QByteArray("ok\r\n") + QStringLiteral("日本語\r\n").toUtf8() + "\x80\r\n");
    QStringList lines;
    const TextFileResult r = readCp932Lines(path, lines);
    EXPECT_EQ(r.error, TextFileError::BadBytes);
    EXPECT_EQ(r.line, 2);
    EXPECT_TRUE(r.message.contains(QStringLiteral("utf8.txt")));
    EXPECT_TRUE(lines.isEmpty());

    QString text;
    EXPECT_EQ(readCp932Text(path, text).line, 2);

    EXPECT_EQ(readCp932Lines(dir.filePath(QStringLiteral("none.txt")), lines).error, TextFileError::NotFound);
    EXPECT_EQ(readCp932Lines(dir.path(), lines).error, TextFileError::NotAFile);
}

// Every line, the last included, ends with CR LF. An unencodable line is named in the error, and
// the file keeps its old bytes with no leftover file beside it.
TEST(Cp932, WriteUsesCrLfAndKeepsTheOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LexaCond001"));
    ASSERT_TRUE(writeCp932Lines(path, {QStringLiteral("全然"), QString(), QStringLiteral("x～")}).ok());
    EXPECT_EQ(fileBytes(path), QByteArray("\x91\x53\x91\x52\r\n\r\nx\x81\x60\r\n"));

    const TextFileResult bad = writeCp932Lines(path, {QStringLiteral("fine"), QStringLiteral("naïve")});
    EXPECT_EQ(bad.error, TextFileError::Unencodable);
    EXPECT_EQ(bad.line, 2);
    EXPECT_EQ(fileBytes(path), QByteArray("\x91\x53\x91\x52\r\n\r\nx\x81\x60\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"LexaCond001"});

    // Folders that do not exist are not created; the write fails as WriteFailed.
    EXPECT_EQ(writeCp932Lines(dir.filePath(QStringLiteral("no/such/folder/f.txt")), {"a"}).error,
              TextFileError::WriteFailed);

    // Text written whole comes back unchanged from readCp932Text, CR LF included.
    ASSERT_TRUE(writeCp932Text(path, QStringLiteral("a\r\nｂ")).ok());
    QString text;
    ASSERT_TRUE(readCp932Text(path, text).ok());
    EXPECT_EQ(text, QStringLiteral("a\r\nｂ"));
}

// Appending creates the file on first use and then adds after what is there. A file ending without
// a line end gets CR LF first, so "next" starts its own line. An unencodable line fails and leaves
// the file unchanged.
TEST(Cp932, AppendCreatesAndContinuesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LexaHistory001"));
    ASSERT_TRUE(appendCp932Lines(path, {QStringLiteral("一")}).ok());
    ASSERT_TRUE(appendCp932Lines(path, {QStringLiteral("二"), QStringLiteral("三")}).ok());
    QStringList lines;
    ASSERT_TRUE(readCp932Lines(path, lines).ok());
    EXPECT_EQ(lines, (QStringList{"一", "二", "三"}));

    putBytes(path, "last line without end");
    ASSERT_TRUE(appendCp932Lines(path, {"next"}).ok());
    EXPECT_EQ(fileBytes(path), QByteArray("last line without end\r\nnext\r\n"));

    EXPECT_EQ(appendCp932Lines(path, {QStringLiteral("ü")}).error, TextFileError::Unencodable);
    EXPECT_EQ(fileBytes(path), QByteArray("last line without end\r\nnext\r\n"));
}
