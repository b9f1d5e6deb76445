// The demo scan text: an English passage written from words and idioms of the demo tables, for the
// lesson-file maker's "スキャンデータ" menu.
#include "tools/demo/DemoData.h"

#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"


namespace {

// The headwords the passage uses as they stand in the text (the learner can click or drag over them).
const char* const scanHeadwords[] = {
    "last week", "cousin", "take part in", "volunteer", "near", "river", "at first", "a little", "tired",
    "help", "local", "community", "get up", "early", "give up", "by the way", "uncle", "history", "city",
    "rich", "culture", "museum", "afternoon", "look forward to", "festival", "in spite of", "rain",
    "have a good time", "together", "environment", "protect", "deal with", "pollution", "important",
};

const char* const scanPassage =
    "A Day by the River\r\n"
    "\r\n"
    "Last week my cousin and I decided to take part in a volunteer project near the river. "
    "At first we were a little tired, because we had to get up early, but we wanted to help the local "
    "community, so we did not give up.\r\n"
    "By the way, our uncle knows a lot about the history of the city. He says the city has a rich culture, "
    "and in the afternoon he took us to the museum. We look forward to the summer festival.\r\n"
    "In spite of the rain, we have a good time together. It is important to protect the environment "
    "and to deal with pollution before it is too late.\r\n";

}  // namespace

QString demoScanText()
{
    return QString::fromUtf8(scanPassage);
}

QStringList demoScanHeadwords()
{
    QStringList words;
    for (const char* w : scanHeadwords)
        words << QString::fromUtf8(w);
    return words;
}

bool writeDemoScan(const QString& path, const QString& text, QString& error)
{
    return writeDeliveredText(path, [&] { return platform::writeCp932Text(path, text); }, error);
}

QString demoScanFile(const QString& lessonFolder)
{
    return platform::ProgramPaths::join(lessonFolder, QStringLiteral("\\デモ英文スキャン.txt"));
}
