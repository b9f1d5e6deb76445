// The character file and the drawing of Lumora's figure.
#include "platform/speech/CharacterFile.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

namespace platform {

namespace {

// Written as raw bytes ahead of the QDataStream. The reader compares exactly this many bytes
// before it trusts anything else.
const QByteArray magic = QByteArrayLiteral("LUMORA-CHARACTER\n");
// The reader rejects a file with any other value, so changing what is streamed needs a new number
// here.
constexpr quint32 formatVersion = 1;
constexpr int side = 128;

enum class Mouth { Closed, Open, Smile };

// Draws one side-by-side transparent frame back to front, so each later shape paints over the
// earlier ones. waveLift is in degrees and turns the right wing about (106, 74).
QImage drawFrame(Mouth mouth, bool eyesShut, int waveLift)
{
    QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Feet, body and belly.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 150, 40));
    p.drawEllipse(QRectF(38, 108, 20, 10));
    p.drawEllipse(QRectF(70, 108, 20, 10));
    p.setPen(QPen(QColor(40, 70, 120), 2));
    p.setBrush(QColor(90, 160, 230));
    p.drawEllipse(QRectF(22, 22, 84, 90));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 240, 255));
    p.drawEllipse(QRectF(40, 62, 48, 44));

    // Wings; the right one lifts to wave.
    p.setBrush(QColor(70, 135, 205));
    p.drawEllipse(QRectF(14, 62, 18, 30));
    p.save();
    p.translate(106, 74);
    // A negative angle turns counterclockwise on screen (y grows downward), which lifts the wing's
    // lower end outward.
    p.rotate(-waveLift);
    p.drawEllipse(QRectF(-6, -12, 18, 30));
    p.restore();

    // Tuft.
    QPainterPath tuft;
    tuft.moveTo(60, 24);
    tuft.quadTo(58, 8, 70, 6);
    tuft.quadTo(64, 14, 68, 24);
    p.setBrush(QColor(90, 160, 230));
    p.drawPath(tuft);

    // Eyes.
    if (eyesShut) {
        p.setPen(QPen(QColor(30, 30, 40), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(44, 50), QPointF(56, 50));
        p.drawLine(QPointF(72, 50), QPointF(84, 50));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(42, 40, 16, 20));
        p.drawEllipse(QRectF(70, 40, 16, 20));
        p.setBrush(QColor(30, 30, 40));
        p.drawEllipse(QRectF(48, 46, 8, 10));
        p.drawEllipse(QRectF(72, 46, 8, 10));
    }

    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 170, 150));
    p.drawEllipse(QRectF(34, 60, 10, 6));
    p.drawEllipse(QRectF(84, 60, 10, 6));

    // Beak.
    p.setBrush(QColor(250, 180, 50));
    p.setPen(QPen(QColor(170, 100, 20), 1.5));
    QPainterPath beak;
    beak.moveTo(56, 62);
    beak.quadTo(64, 56, 72, 62);
    // The lower curve's control point sits at 62 + open + 2: 76 for an open beak, 68 otherwise.
    const qreal open = mouth == Mouth::Open ? 12 : 4;
    beak.quadTo(64, 62 + open + 2, 56, 62);
    p.drawPath(beak);
    if (mouth == Mouth::Smile) {
        p.setPen(QPen(QColor(170, 100, 20), 1.5));
        // Angles are in sixteenths of a degree: the arc starts at 200° and spans 140°, the lower
        // part of the small ellipse, so it curves into a smile.
        p.drawArc(QRectF(58, 62, 12, 6), 200 * 16, 140 * 16);
    }
    return img;
}

}  // namespace

// Everything is read into the local c, so `out` is only assigned after every check passes and
// keeps its old value on failure.
bool readCharacterFile(const QString& path, CharacterFrames& out, QString& reason)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("cannot be read");
        return false;
    }
    // The magic is read straight from the file, before the stream is set up, just as the writer
    // puts it before its stream.
    if (f.read(magic.size()) != magic) {
        reason = QStringLiteral("not a character file");
        return false;
    }
    QDataStream in(&f);
    // Must match the writer's stream version, or the images and containers decode differently.
    in.setVersion(QDataStream::Qt_6_0);
    quint32 version = 0;
    CharacterFrames c;
    qint32 frameMillis = 0;
    in >> version;
    if (version != formatVersion) {
        reason = QStringLiteral("character file of an unknown version");
        return false;
    }
    in >> c.name >> frameMillis >> c.frames >> c.animations;
    if (in.status() != QDataStream::Ok || c.frames.isEmpty()) {
        reason = QStringLiteral("damaged character file");
        return false;
    }
    for (const QImage& img : c.frames) {
        if (img.isNull()) {
            reason = QStringLiteral("damaged character file");
            return false;
        }
    }
    // Every frame number in every animation must index a real frame, so the window can look frames
    // up without further checks.
    for (const QList<int>& anim : c.animations) {
        for (int i : anim) {
            if (i < 0 || i >= c.frames.size()) {
                reason = QStringLiteral("damaged character file");
                return false;
            }
        }
    }
    // A stored frame time of zero or less falls back to 160 ms, the struct's default.
    c.frameMillis = frameMillis > 0 ? frameMillis : 160;
    out = c;
    return true;
}

bool writeCharacterFile(const QString& path, const CharacterFrames& character)
{
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves any existing file untouched.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(magic);
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_0);
    s << formatVersion << character.name << qint32(character.frameMillis) << character.frames
      << character.animations;
    // Because of the short circuit, a bad stream status skips commit, and the uncommitted
    // QSaveFile discards its temporary file.
    return s.status() == QDataStream::Ok && f.commit();
}

CharacterFrames drawLumoraCharacter(const QString& name)
{
    CharacterFrames c;
    c.name = name;
    // The animations below refer to frames by these positions, so reordering this list means
    // renumbering them.
    c.frames = {
        drawFrame(Mouth::Closed, false, 0),  // 0 idle
        drawFrame(Mouth::Open, false, 0),    // 1 speaking, beak open
        drawFrame(Mouth::Closed, true, 0),   // 2 blink
        drawFrame(Mouth::Smile, false, 30),  // 3 wave
        drawFrame(Mouth::Smile, false, 60),  // 4 wave, wing up
    };
    // Speak ends on idle frame 0 and repeats while speech lasts. Blink and Greet run once and end
    // on 0.
    c.animations = {
        {QStringLiteral("Idle"), {0}},
        {QStringLiteral("Speak"), {1, 0}},
        {QStringLiteral("Blink"), {2, 0}},
        {QStringLiteral("Greet"), {3, 4, 3, 4, 0}},
    };
    return c;
}

}  // namespace platform
