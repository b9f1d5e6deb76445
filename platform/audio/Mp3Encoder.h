// The mp3 encoder: Debian's lame, started as a program of its own (never through a shell), whose end is
// signalled while the event loop goes on.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace platform {

// The encoder program: the per-user setting "encoder/mp3_program" when one is recorded, else
// "/usr/bin/lame".
QString mp3EncoderProgram();
// Title and artist "Lumora", year "1", comment "BlaBla", high quality, then the input. No output name is
// given: lame writes the mp3 beside the input under the input's name with ".mp3".
QStringList mp3EncoderArguments(const QString& input);

struct Mp3EncoderEnd {
    bool started = false;  // false: the program could not be started
    bool crashed = false;  // it ended on a signal
    int exitCode = 0;
};

// One run of the encoder. ended() comes once, from the event loop, also when the program could not be
// started.
class Mp3Encoder : public QObject {
    Q_OBJECT
public:
    explicit Mp3Encoder(QObject* parent = nullptr);
    ~Mp3Encoder() override;  // waits for a running encoder instead of killing it

    void start(const QString& input);
    bool running() const;
    // Blocks until the encoder has ended and ended() was emitted (the program's end).
    void waitForEnd();

signals:
    void ended(const platform::Mp3EncoderEnd& end);

private:
    void finish(const Mp3EncoderEnd& end);

    QProcess m_process;
    bool m_done = true;
};

}  // namespace platform
