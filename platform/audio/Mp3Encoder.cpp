// The mp3 encoder as a program of its own.
#include "platform/audio/Mp3Encoder.h"

#include "platform/Settings.h"

#include <QTimer>

namespace platform {

QString mp3EncoderProgram()
{
    const QString chosen = UserSettings::value(QStringLiteral("encoder/mp3_program")).toString();
    // Both a missing setting and an empty string fall back to the default program.
    return chosen.isEmpty() ? QStringLiteral("/usr/bin/lame") : chosen;
}

QStringList mp3EncoderArguments(const QString& input)
{
    return {QStringLiteral("--tt"), QStringLiteral("Lumora"), QStringLiteral("--ta"), QStringLiteral("Lumora"),
            QStringLiteral("--ty"), QStringLiteral("1"),      QStringLiteral("--tc"), QStringLiteral("BlaBla"),
            QStringLiteral("-h"),   input};
}

Mp3Encoder::Mp3Encoder(QObject* parent) : QObject(parent)
{
    // The encoder's messages are of no use to the learner.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    // Standard input comes from the null device, so the encoder never waits on input the program
    // does not give.
    m_process.setStandardInputFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        // This path only runs when the program started; exitCode is as QProcess reports it.
        finish({true, status == QProcess::CrashExit, exitCode});
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failed start gets no finished signal. The timer delivers ended() from the event
        // loop, never from inside start().
        if (error == QProcess::FailedToStart)
            QTimer::singleShot(0, this, [this] { finish({false, false, -1}); });
    });
}

Mp3Encoder::~Mp3Encoder()
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(-1);
}

void Mp3Encoder::start(const QString& input)
{
    // m_done is cleared before the start, so running() is true until finish() runs, also on a
    // failed start.
    m_done = false;
    m_process.start(mp3EncoderProgram(), mp3EncoderArguments(input), QIODevice::ReadOnly);
}

bool Mp3Encoder::running() const
{
    return !m_done;
}

void Mp3Encoder::waitForEnd()
{
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(-1);  // runs finish() through the finished signal
    // If the start failed, finish() runs here; the queued timer then meets m_done and emits
    // nothing more.
    if (!m_done)
        finish({false, false, -1});  // it never started
}

void Mp3Encoder::finish(const Mp3EncoderEnd& end)
{
    // waitForEnd and the queued failed-start timer can both reach here. The flag lets ended() come
    // once per start.
    if (m_done)
        return;
    m_done = true;
    emit ended(end);
}

}  // namespace platform
