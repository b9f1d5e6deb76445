// The listening screen's recording panel: what the character says is recorded from the audio bus,
// saved as a wave file on the desktop and converted to "lumora-N.mp3" while the play goes on.
#include "listening/LEXAEJ.h"

#include "listening/RecordingSave.h"
#include "platform/ScreenMetrics.h"
#include "platform/audio/WaveRecorder.h"
#include "platform/controls/TextRoom.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <algorithm>

using namespace platform;

namespace {

const QString recordingCaption = QStringLiteral("録音しています");
const QString pausedCaption = QStringLiteral("録音中断中です");

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

int send(const QString& command)
{
    return mciSendString(command);
}

}  // namespace

void LEXAEJ::layoutRecordingPanel()
{
    // The buttons in a row below the caption's two lines, the state display under them; each as wide
    // as its caption needs, the state display as wide as its longest caption.
    const double points = Command20->FontSize();
    const double gap = 120;
    const double height = std::max(textroom::buttonHeight(Command20, points), 420.0);
    double left = gap;
    const double top = std::max(textroom::belowFrameCaption(Frame2), 240.0) + 60;
    for (CommandButton* b : {Command20, Command21, Command22, Command26}) {
        const double width = std::max(textroom::buttonWidth(b, points, b->Caption()) + gap, 900.0);
        b->Move(left, top, width, height);
        left += width + gap;
    }
    const double statusWidth = std::max(left - gap, textroom::buttonWidth(Command25, points, QStringLiteral("保存しました #0000")));
    Command25->Move(gap, top + height + gap, statusWidth - gap, height);
    const QRect caption = textroom::frameCaptionRect(Frame2);
    const double captionWidth = caption.isEmpty() ? 0 : ScreenMetrics::toTwipsX(caption.right() + 1) + gap;
    Frame2->Move(Frame2->Left(), Frame2->Top(), std::max({left, statusWidth + gap, captionWidth}),
                 top + 2 * height + 2 * gap + 60);
}

void LEXAEJ::setRecordingButtons(bool start, bool pause, bool save)
{
    Command20->setEnabled(start);
    Command21->setEnabled(pause);
    Command22->setEnabled(save);
}

void LEXAEJ::showRecordingState(const QString& caption, const QColor& colour)
{
    Command25->setCaption(caption);
    Command25->setBackColor(colour);
}

void LEXAEJ::menu2_Click()
{
    layoutRecordingPanel();
    Frame2->Move(200, RichTextBoxEJ1->Top() + 100);
    Frame2->setVisible(true);
    menu1->setEnabled(false);
    menu2->setEnabled(false);
    savingNumber_ = 0;
    if (recorderOpen) {
        // A recording left paused when the screen was last closed: resume it or save it.
        setRecordingButtons(true, false, true);
        showRecordingState(pausedCaption, buttonFace());
    } else {
        setRecordingButtons(true, false, false);
        showRecordingState({}, buttonFace());
    }
    Frame2->raise();
}

void LEXAEJ::Command20_Click()
{
    if (!recorderOpen && !openRecorder()) {
        ownMessage(QStringLiteral("録音を始められませんでした。"));
        return;
    }
    setRecordingButtons(false, true, true);
    send(QStringLiteral("record xxxx"));
    showRecordingState(recordingCaption, QColor(255, 192, 255));
}

bool LEXAEJ::openRecorder()
{
    const int channels = 1, samplesPerSecond = 44100, bitsPerSample = 16;
    const int bytesPerSecond = samplesPerSecond * bitsPerSample * channels / 8;
    const int alignment = bitsPerSample / 8;
    if (send(QStringLiteral("open new type waveaudio alias xxxx")) != mcierr::None)
        return false;
    send(QStringLiteral("set xxxx time format milliseconds channels %1 samplespersec %2 bytespersec %3 "
                        "alignment %4 bitspersample %5")
             .arg(channels)
             .arg(samplesPerSecond)
             .arg(bytesPerSecond)
             .arg(alignment)
             .arg(bitsPerSample));
    recorderOpen = true;
    Command21->setEnabled(true);
    return true;
}

void LEXAEJ::Command21_Click()
{
    send(QStringLiteral("stop xxxx"));
    setRecordingButtons(true, false, true);
    showRecordingState(pausedCaption, buttonFace());
}

void LEXAEJ::Command22_Click()
{
    const int previous = saveCount;
    // The next number none of whose names is taken: no earlier recording or file of the learner's
    // is overwritten or deleted.
    saveCount = nextSaveNumber(desktopFolder, saveCount);
    const RecordingNames names = recordingNames(desktopFolder, saveCount);
    wavePath = names.wavePath;
    encoderInput = names.encoderInput;
    showRecordingState(QStringLiteral("保存中です #") + QString::number(saveCount), QColor(255, 255, 0));
    if (!Forms::DoEvents(this))
        return;
    if (Frame2->isHidden() || !recorderOpen) {
        // "録音中止" was waiting: the recording is gone, nothing to save.
        saveCount = previous;
        return;
    }

    send(QStringLiteral("stop xxxx"));
    if (send(QStringLiteral("save xxxx \"%1\"").arg(wavePath)) != mcierr::None || !QFileInfo::exists(wavePath)) {
        // Nothing written (no desktop folder, a full disk): the recording stays, paused, for another try.
        saveCount = previous;
        setRecordingButtons(true, false, true);
        showRecordingState(pausedCaption, buttonFace());
        ownMessage(recordingNotSavedMessage(wavePath));
        return;
    }
    send(QStringLiteral("close xxxx"));
    recorderOpen = false;
    setRecordingButtons(false, false, false);
    convertToMp3();
}

void LEXAEJ::convertToMp3()
{
    savingNumber_ = saveCount;
    const int n = saveCount;
    Mp3Conversion* conversion = Mp3Conversion::convertToMp3(wavePath);
    // Not tied to this window: the learner may close the screen while the encoder runs.
    connect(conversion, &Mp3Conversion::finished, qApp,
            [n](const Mp3Outcome& outcome) { recordingConverted(n, outcome); });
}

void LEXAEJ::recordingConverted(int n, const Mp3Outcome& outcome)
{
    if (Forms::ended())
        return;
    if (Forms::isLoaded<LEXAEJ>()) {
        Forms::get<LEXAEJ>()->conversionEnded(n, outcome);
        return;
    }
    if (!outcome.message.isEmpty())
        dialogs().MsgBox(outcome.message);
}

void LEXAEJ::conversionEnded(int n, const Mp3Outcome& outcome)
{
    // The panel shows this save only while nothing was started since (a new recording after
    // "録音中止" and the menu keeps its own state).
    const bool panelOnThisSave = savingNumber_ == n && !Frame2->isHidden();
    if (panelOnThisSave) {
        savingNumber_ = 0;
        if (outcome.kind == Mp3Outcome::Saved)
            showRecordingState(QStringLiteral("保存しました #") + QString::number(n), buttonFace());
        else
            showRecordingState({}, buttonFace());
        setRecordingButtons(true, false, false);
    }
    if (!outcome.message.isEmpty())
        ownMessage(outcome.message);
}

void LEXAEJ::Command26_Click()
{
    send(QStringLiteral("stop xxxx"));
    send(QStringLiteral("close xxxx"));
    recorderOpen = false;
    savingNumber_ = 0;
    Frame2->setVisible(false);
    menu1->setEnabled(true);
    menu2->setEnabled(true);
}
