// The demo scan text: written from headwords of the demo tables, and delivered in code page 932.
#include "platform/files/Cp932.h"
#include "tools/demo/DemoData.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DemoScan, UsesHeadwordsOfTheDemoTablesAndRoundTrips)
{
    QSet<QString> headwords;
    for (const auto& words : {juniorWords(), seniorWords()})
        for (const DemoWord& w : words)
            headwords.insert(QString::fromUtf8(w.english));
    const QString text = demoScanText();
    int idioms = 0;
    for (const QString& h : demoScanHeadwords()) {
        EXPECT_TRUE(headwords.contains(h)) << h.toStdString();
        EXPECT_TRUE(text.contains(h, Qt::CaseInsensitive)) << h.toStdString();
        idioms += h.contains(u' ') ? 1 : 0;
    }
    EXPECT_GE(idioms, 8);

    QTemporaryDir dir;
    const QString path = demoScanFile(dir.filePath(QStringLiteral("Lumoraﾚｯｽﾝ")));
    QString error;
    ASSERT_TRUE(writeDemoScan(path, text, error)) << error.toStdString();
    QString read;
    ASSERT_TRUE(platform::readCp932Text(path, read).ok());
    EXPECT_EQ(read, text);
}

}  // namespace
