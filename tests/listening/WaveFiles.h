// Wave files of the recorder read back for the tests, and the level of a stretch of samples.
#pragma once

#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <optional>
#include <vector>

// Format fields come from the last "fmt " chunk, and samples from every "data" chunk are appended
// in order, read as 16-bit little-endian whatever bits says.
struct Wave {
    int channels = 0, rate = 0, bits = 0;
    std::vector<qint16> samples;
};

inline std::optional<Wave> readWave(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray b = f.readAll();
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wave w;
    // Chunks are walked from byte 12, each as a 4-byte id, a 4-byte little-endian size and a body;
    // fewer than 8 bytes left ends the walk.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(b.constData() + at + 4);
        const char* body = b.constData() + at + 8;
        if (id == "fmt ") {
            w.channels = qFromLittleEndian<quint16>(body + 2);
            w.rate = int(qFromLittleEndian<quint32>(body + 4));
            w.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            // A data chunk whose size runs past the file is cut to the bytes present: size 1000
            // with 600 bytes left gives 300 samples.
            const qsizetype n = std::min(size, b.size() - at - 8) / 2;
            for (qsizetype i = 0; i < n; ++i)
                w.samples.push_back(qFromLittleEndian<qint16>(body + 2 * i));
        }
        // An odd-sized chunk is followed by a pad byte, so a size of 5 moves on 14 bytes.
        at += 8 + size + (size & 1);
    }
    return w;
}

// Root mean square of samples [from, to).
inline double rms(const std::vector<qint16>& s, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double(s[i]) * s[i];
    // An empty range, from == to, gives 0 rather than dividing by zero.
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

