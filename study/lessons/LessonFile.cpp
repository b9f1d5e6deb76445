// The checked reader of lesson files.
#include "study/lessons/LessonFile.h"

#include "platform/files/Cp932.h"

#include <QFile>
#include <QFileInfo>

bool readLessonFile(const QString& path, QStringList& lines, QString& message)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!info.exists()) {
        message = path + QStringLiteral("は見つかりません。");
        return false;
    }
    if (!info.isFile()) {
        message = QStringLiteral("「") + name + QStringLiteral("」はレッスンファイルではありません（フォルダです）。");
        return false;
    }
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        message = QStringLiteral("レッスンファイル「") + name + QStringLiteral("」を読み込めません。");
        return false;
    }
    if (probe.peek(65536).contains('\0')) {
        message = QStringLiteral("「") + name + QStringLiteral("」はテキストのレッスンファイルではありません。");
        return false;
    }
    probe.close();
    QStringList read;
    const platform::TextFileResult r = platform::readCp932Lines(path, read);
    if (!r.ok()) {
        if (r.error == platform::TextFileError::BadBytes)
            message = QStringLiteral("レッスンファイル「") + name + QStringLiteral("」の ") + QString::number(r.line)
                + QStringLiteral(" 行目にシフトJISでない文字があります。読み込みを中止しました。");
        else
            message = QStringLiteral("レッスンファイル「") + name + QStringLiteral("」を読み込めません。");
        return false;
    }
    lines = read;
    return true;
}
