// The current time in whole seconds and the program's one random generator, both held still in tests.
#include "platform/Clock.h"

#include <chrono>
#include <optional>
#include <random>

namespace platform {
namespace {

std::optional<QDateTime> gFixed;

// A fixed seed at program start: the same run of numbers until a screen asks for Randomize.
constexpr std::uint64_t startSeed = 327680;
std::mt19937_64& generator()
{
    static std::mt19937_64 g(startSeed);
    return g;
}

qint64 floorSeconds(qint64 msecs)
{
    return msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
}

}  // namespace

QDateTime Clock::Now()
{
    if (gFixed)
        return *gFixed;
    QDateTime t = QDateTime::currentDateTime();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

qint64 Clock::secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return floorSeconds(to.toMSecsSinceEpoch()) - floorSeconds(from.toMSecsSinceEpoch());
}

double Clock::Timer()
{
    if (gFixed)
        return double(gFixed->time().msecsSinceStartOfDay()) / 1000.0;
    return double(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0;
}

void Clock::setFixedForTests(const QDateTime& t)
{
    QDateTime whole = t;
    whole.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    gFixed = whole;
}

void Clock::advanceForTests(qint64 seconds)
{
    gFixed = Now().addSecs(seconds);
}

void Clock::clearFixedForTests()
{
    gFixed.reset();
}

double Random::Rnd()
{
    return double(generator()() >> 11) * 0x1.0p-53;
}

void Random::Randomize()
{
    std::uint64_t s = std::uint64_t(Clock::Now().toSecsSinceEpoch());
    if (!gFixed)
        s ^= std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x9E3779B97F4A7C15ULL;
    generator().seed(s);
}

void Random::seed(std::uint64_t s)
{
    generator().seed(s);
}

}  // namespace platform
