// A speaking character for tests.
#include "platform/speech/RecordingCharacter.h"

namespace platform {

void RecordingCharacter::Show()
{
    visible = true;
    calls.append({QStringLiteral("Show"), {}, TTSModeID(), LanguageID()});
}

void RecordingCharacter::Hide()
{
    visible = false;
    calls.append({QStringLiteral("Hide"), {}, TTSModeID(), LanguageID()});
}

void RecordingCharacter::MoveTo(int x, int y, int speed)
{
    position = QPoint(x, y);
    calls.append({QStringLiteral("MoveTo"), QStringLiteral("%1,%2,%3").arg(x).arg(y).arg(speed), TTSModeID(),
                  LanguageID()});
}

void RecordingCharacter::setBalloonFontSize(int points)
{
    AgentCharacter::setBalloonFontSize(points);
    calls.append({QStringLiteral("BalloonFontSize"), QString::number(points), TTSModeID(), LanguageID()});
}

void RecordingCharacter::setLanguageID(int id)
{
    AgentCharacter::setLanguageID(id);
    calls.append({QStringLiteral("LanguageID"), QString::number(id), TTSModeID(), LanguageID()});
}

void RecordingCharacter::setTTSModeID(const QString& id)
{
    AgentCharacter::setTTSModeID(id);
    calls.append({QStringLiteral("TTSModeID"), id, TTSModeID(), LanguageID()});
}

int RecordingCharacter::Speak(const QString& text)
{
    calls.append({QStringLiteral("Speak"), text, TTSModeID(), LanguageID()});
    return speakResult;
}

void RecordingCharacter::Stop()
{
    calls.append({QStringLiteral("Stop"), {}, TTSModeID(), LanguageID()});
}

QStringList RecordingCharacter::spoken() const
{
    QStringList out;
    for (const Call& c : calls)
        if (c.op == u"Speak")
            out.append(c.text);
    return out;
}

QStringList RecordingCharacter::queue() const
{
    QStringList out;
    for (const Call& c : calls) {
        if (c.op == u"Stop")
            out.clear();
        else if (c.op == u"Speak")
            out.append(c.text);
    }
    return out;
}

QList<RecordingCharacter::Call> RecordingCharacter::speakCalls() const
{
    QList<Call> out;
    for (const Call& c : calls)
        if (c.op == u"Speak")
            out.append(c);
    return out;
}

}  // namespace platform
