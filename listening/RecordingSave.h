// Saving a recording of the listening play: the numbered file names on the desktop and the conversion of
// the saved wave file to mp3, which runs while the play goes on.
#pragma once

#include <QObject>
#include <QString>

namespace platform {
class Mp3Encoder;
struct Mp3EncoderEnd;
}  // namespace platform

// The names of save number n in `folder`: "lumora-n.wav" as saved, "lumora-n" while it is encoded (the
// encoder's input), "lumora-n.mp3" as encoded.
struct RecordingNames {
    QString wavePath;
    QString encoderInput;
    QString mp3Path;
};
RecordingNames recordingNames(const QString& folder, int n);

// The number of the next save: the first number after `saveCount` whose three names are all free, so no
// earlier recording or other file of the learner is overwritten or deleted.
int nextSaveNumber(const QString& folder, int saveCount);

// Where recordings in `folder` are, for the learner: "デスクトップ", or the folder that stands in for a
// missing desktop ("ホームフォルダ（/home/…）").
QString recordingPlace(const QString& folder);
// The recording panel's caption for recordings saved in `folder`: it names the place they go.
QString recordingPanelCaption(const QString& folder);

// The message when a recording could not be written to `wavePath`.
QString recordingNotSavedMessage(const QString& wavePath);

struct Mp3Outcome {
    enum Kind {
        Saved,          // the mp3 is written and the wave file deleted
        NoWave,         // there was no wave file to convert
        StartFailed,    // the encoder could not be started; the wave file stays
        EncoderFailed,  // no usable mp3 (the encoder failed, or its input name was taken); the wave file stays
    };
    Kind kind = Saved;
    int exitCode = 0;
    QString mp3Path;       // Saved
    QString keptWavePath;  // StartFailed, EncoderFailed: the recording, back under its ".wav" name
    QString message;       // for a message box; empty when saved
};

// `convertToMp3`: renames the saved wave file to the encoder's input, starts the encoder on it and
// returns at once; finished() follows from the event loop. Only an exit code of 0 with a non-empty mp3
// deletes the input; otherwise the recording goes back to its ".wav" name and a half-written mp3 is
// removed. The conversion deletes itself after finished().
class Mp3Conversion : public QObject {
    Q_OBJECT
public:
    static Mp3Conversion* convertToMp3(const QString& wavePath);
    // The program's end: waits for every running conversion to finish (its files are then in order).
    static void waitForRunningConversions();
    static bool anyRunning();

    ~Mp3Conversion() override;

signals:
    void finished(const Mp3Outcome& outcome);

private:
    explicit Mp3Conversion(const QString& wavePath);
    void start();
    void encoderEnded(const platform::Mp3EncoderEnd& end);
    void finish(const Mp3Outcome& outcome);

    QString m_wavePath;
    QString m_input;
    platform::Mp3Encoder* m_encoder = nullptr;
    bool m_finished = false;
};
