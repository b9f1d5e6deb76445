/*
 * Pure rules behind the automatic-end dialog and its countdown, with no state of their own. Field
 * text becomes a bounded number. The arrow rules step that number between floors and a 32767 cap,
 * and the up-down increment passes in and out by reference. A countdown tick turns the saved mode
 * and count into a caption and an end test, and two tests read what a mode means.
 */
#include "listening/AutoEndRules.h"

#include "platform/text/VbText.h"

#include <algorithm>

int autoEndFieldValue(const QString& text)
{
    const double value = platform::Val(text);
    // Clamping in double before the int conversion keeps a typed 99999 from overflowing: it
    // becomes 32767.
    return int(std::clamp(value, -32768.0, double(autoEndFieldMax)));
}

namespace {

int capped(long long value) { return int(std::min<long long>(value, autoEndFieldMax)); }

}  // namespace

int autoEndMinutesUp(int value) { return value < 5 ? 5 : capped(value + 5LL); }

int autoEndMinutesDown(int value) { return value <= 5 ? 5 : value - 5; }

int autoEndRecordsUp(int value, int& increment)
{
    increment = value >= 100 ? 100 : 10;
    // From 100 the increment becomes 100 and the result 200; from 30 the increment is 10 and the
    // result jumps to the floor of 50.
    return value < 50 ? 50 : capped(value + (long long)increment);
}

int autoEndRecordsDown(int value, int& increment)
{
    if (value <= 100)
        increment = 10;
    return value <= 50 ? 50 : value - increment;
}

int autoEndRepeatUp(int value, int& increment)
{
    increment = value < 10 ? 2 : 5;
    return capped(value + (long long)increment);
}

int autoEndRepeatDown(int value, int& increment)
{
    if (value <= 10)
        increment = 2;
    return value <= 6 ? 6 : value - increment;
}

AutoEndTick autoEndTick(const AutoEndSettings& settings, std::int64_t elapsedSeconds, int playedCount)
{
    const QString& mode = settings.autoEndAction;
    AutoEndTick tick;
    const bool shut = mode.endsWith(QStringLiteral("Shut"));
    if (mode == QStringLiteral("MShut") || mode == QStringLiteral("MEnd")) {
        // With MShut, a count of 30 and 90 s elapsed, the caption is "あと 28.5 分でシャットダウン"; the
        // limit is reached once 1800 s have passed.
        const double left = settings.autoEndCount - double(elapsedSeconds) / 60.0;
        tick.caption = QStringLiteral("あと ") + platform::Format(left, QStringLiteral("####0.0"))
            + (shut ? QStringLiteral(" 分でシャットダウン") : QStringLiteral(" 分でLumora終了"));
        tick.limitReached = std::int64_t(settings.autoEndCount) * 60 <= elapsedSeconds;
    } else if (mode == QStringLiteral("RShut") || mode == QStringLiteral("REnd")) {
        tick.caption = QStringLiteral("あと ") + QString::number(settings.autoEndCount - playedCount)
            + (shut ? QStringLiteral(" レコードでシャットダウン") : QStringLiteral(" レコードでLumora終了"));
        tick.limitReached = settings.autoEndCount <= playedCount;
    }
    return tick;
}

bool autoEndEndsDrill(const QString& mode)
{
    // Characters 2 to 4 are read, so "MShut" and "RShut" give "Shu", "MEnd" and "REnd" give "End",
    // and an empty mode gives false.
    const QString kind = mode.mid(1, 3);
    return kind == QStringLiteral("End") || kind == QStringLiteral("Shu");
}

bool autoEndShutsDown(const QString& mode) { return mode.mid(1, 4) == QStringLiteral("Shut"); }
