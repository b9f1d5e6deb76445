// Saving a recording of the listening play.
#include "listening/RecordingSave.h"

#include "platform/audio/Mp3Encoder.h"
#include "platform/files/DesktopFolder.h"
#include "platform/files/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTimer>

namespace {

QList<Mp3Conversion*>& running()
{
    static QList<Mp3Conversion*> list;
    return list;
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString keptMessage(const QString& wavePath)
{
    return QStringLiteral("mp3 に変換できませんでした。録音は %1 として%2に残してあります。")
        .arg(fileName(wavePath), recordingPlace(QFileInfo(wavePath).absolutePath()));
}

// A folder other than the desktop, named with its path.
QString folderPlace(const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (platform::ProgramPaths::sameFolder(folder, QDir::homePath()))
        return QStringLiteral("ホームフォルダ（%1）").arg(shown);
    return QStringLiteral("フォルダ（%1）").arg(shown);
}

}  // namespace

QString recordingPlace(const QString& folder)
{
    return platform::isDesktopFolder(folder) ? QStringLiteral("デスクトップ") : folderPlace(folder);
}

QString recordingPanelCaption(const QString& folder)
{
    const QString where = platform::isDesktopFolder(folder) ? QStringLiteral("デスクトップ上の") : folderPlace(folder) + u'の';
    return QStringLiteral("録音して%1 lumora-xxx.mp3 に保存します。\r\nステレオミキサを有効にしてから使用して下さい。").arg(where);
}

QString recordingNotSavedMessage(const QString& wavePath)
{
    return QStringLiteral("録音を %1 に保存できませんでした。").arg(fileName(wavePath));
}

RecordingNames recordingNames(const QString& folder, int n)
{
    const QString base = QDir(folder).filePath(QStringLiteral("lumora-%1").arg(n));
    return {base + QStringLiteral(".wav"), base, base + QStringLiteral(".mp3")};
}

int nextSaveNumber(const QString& folder, int saveCount)
{
    for (int n = std::max(saveCount, 0) + 1;; ++n) {
        const RecordingNames names = recordingNames(folder, n);
        if (!QFileInfo::exists(names.wavePath) && !QFileInfo::exists(names.encoderInput)
            && !QFileInfo::exists(names.mp3Path))
            return n;
    }
}

Mp3Conversion* Mp3Conversion::convertToMp3(const QString& wavePath)
{
    auto* c = new Mp3Conversion(wavePath);
    running().append(c);
    c->start();
    return c;
}

void Mp3Conversion::waitForRunningConversions()
{
    while (!running().isEmpty()) {
        Mp3Conversion* c = running().first();
        if (c->m_encoder)
            c->m_encoder->waitForEnd();
        if (running().contains(c) && !c->m_finished)
            QCoreApplication::sendPostedEvents(c);  // a result waiting in the event queue
        running().removeAll(c);
    }
}

bool Mp3Conversion::anyRunning()
{
    return !running().isEmpty();
}

Mp3Conversion::Mp3Conversion(const QString& wavePath) : m_wavePath(wavePath)
{
}

Mp3Conversion::~Mp3Conversion()
{
    running().removeAll(this);
}

void Mp3Conversion::start()
{
    // The encoder reads "lumora-N" and writes "lumora-N.mp3" beside it.
    m_input = m_wavePath.chopped(4);
    if (!QFileInfo::exists(m_wavePath) || QFileInfo::exists(m_input) || !QFile::rename(m_wavePath, m_input)) {
        Mp3Outcome o;
        if (QFileInfo::exists(m_wavePath)) {
            o.kind = Mp3Outcome::EncoderFailed;  // never started: the input name is another file's
            o.exitCode = -1;
            o.keptWavePath = m_wavePath;
            o.message = keptMessage(m_wavePath);
        } else {
            o.kind = Mp3Outcome::NoWave;
            o.message = recordingNotSavedMessage(m_wavePath);
        }
        QTimer::singleShot(0, this, [this, o] { finish(o); });
        return;
    }
    m_encoder = new platform::Mp3Encoder(this);
    connect(m_encoder, &platform::Mp3Encoder::ended, this, &Mp3Conversion::encoderEnded);
    m_encoder->start(m_input);
}

void Mp3Conversion::encoderEnded(const platform::Mp3EncoderEnd& end)
{
    const QString mp3Path = m_input + QStringLiteral(".mp3");
    Mp3Outcome o;
    o.exitCode = end.exitCode;
    if (end.started && !end.crashed && end.exitCode == 0 && QFileInfo(mp3Path).size() > 0) {
        QFile::remove(m_input);
        o.kind = Mp3Outcome::Saved;
        o.mp3Path = mp3Path;
        finish(o);
        return;
    }
    // The recording goes back under its wave name; the numbering kept the mp3 name free before this
    // save, so whatever stands there now is the failed encoder's.
    if (end.started)
        QFile::remove(mp3Path);
    const bool restored = QFile::rename(m_input, m_wavePath);
    o.keptWavePath = restored ? m_wavePath : m_input;
    if (!end.started) {
        o.kind = Mp3Outcome::StartFailed;
        o.message = QStringLiteral("ShellExecuteEx Error");
    } else {
        o.kind = Mp3Outcome::EncoderFailed;
        o.message = keptMessage(o.keptWavePath);
    }
    finish(o);
}

void Mp3Conversion::finish(const Mp3Outcome& outcome)
{
    if (m_finished)
        return;
    m_finished = true;
    running().removeAll(this);
    emit finished(outcome);
    deleteLater();
}
