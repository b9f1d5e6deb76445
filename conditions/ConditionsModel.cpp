// Lesson paths, lines and pages, number texts, layout classes and drives of the conditions screen.
#include "conditions/ConditionsModel.h"

#include "platform/controls/FileLists.h"
#include "platform/text/VbText.h"
#include "study/lessons/LessonFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

QString mendLessonPath(const QString& path)
{
    // When Mid finds two backslashes there, the character at zero-based index 3 is dropped.
    if (platform::Mid(path, 3, 2) == u"\\\\")
        return path.left(3) + path.mid(4);
    // A folder of "/" gives "//name", which becomes "/name"; "///" is left unchanged.
    if (path.startsWith(u"//") && !path.startsWith(u"///"))
        return path.mid(1);
    return path;
}

QString lessonPathOf(const QString& folder, const QString& fileName)
{
    return mendLessonPath(platform::Trim(folder) + u'/' + fileName);
}

QString lessonKey(const QString& line) { return platform::fixedWidth(line, lessonKeyWidth); }

bool readLessonLines(const QString& path, QStringList& lines, QString& message)
{
    QStringList read;
    if (!readLessonFile(path, read, message))
        return false;
    // At most lessonLineLimit lines are kept, each fixed to lessonKeyWidth. `lines` is assigned
    // only on success.
    if (read.size() > lessonLineLimit)
        read.erase(read.begin() + lessonLineLimit, read.end());
    for (QString& line : read)
        line = lessonKey(line);
    lines = read;
    return true;
}

int previewLinesPerPage(double heightTwips, double fontSize)
{
    if (fontSize <= 0)
        return 0;
    // There are 20 twips per point, so 2880 twips at 12 points gives 12 lines.
    return std::max(0, int(std::floor(heightTwips / (fontSize * 20))));
}

QString lessonPage(const std::vector<QString>& itemKey, int lineCount, int first, int perPage)
{
    // `last` is inclusive and is also bounded by itemKey's size. When `first` equals lineCount, it
    // steps back one line.
    int last = first + perPage;
    last = std::min(last, lessonLineLimit);
    last = std::min(last, lineCount);
    if (first == lineCount)
        first -= 1;
    const int top = int(itemKey.size()) - 1;
    QString page;
    for (int i = std::max(first, 0); i <= last && i <= top; ++i)
        page += itemKey[size_t(i)] + QStringLiteral("\r\n");
    return page;
}

QString shortNumber(double value)
{
    // Whole values below 1e15 are written without a decimal point: 3.0 gives "3". Other values use
    // 15 significant digits.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    return QString::number(value, 'g', 15);
}

// Seven digits make 0.1f print as "0.1".
QString shortNumber(float value) { return QString::number(double(value), 'g', 7); }

LayoutClass layoutClassFor(int screenHeightPixels)
{
    switch (screenHeightPixels) {
    case 600:
        return LayoutClass::Small;
    case 1024:
    case 1050:
    case 1080:
    case 1200:
    case 1400:
        return LayoutClass::Large;
    default:
        return LayoutClass::Standard;
    }
}

QString lessonDriveFor(const QString& lessonFolder, const QString& storedDrive)
{
    // The folder's own drive comes first. Next is the stored drive, if it maps to a folder.
    // Otherwise the result is "~:".
    const QString drive = platform::DriveListBox::driveOfFolder(platform::Trim(lessonFolder));
    if (!drive.isEmpty())
        return drive;
    if (!platform::DriveListBox::folderOfDrive(storedDrive).isEmpty())
        return storedDrive;
    return QStringLiteral("~:");
}
