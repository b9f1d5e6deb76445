// The character file: the frames of the figure and the animations made of them, in Lumora's own format.
#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>

namespace platform {

struct CharacterFrames {
    QString name;
    QList<QImage> frames;
    QMap<QString, QList<int>> animations;  // "Idle", "Speak", "Blink", "Greet": frame numbers in order
    int frameMillis = 160;                  // time each animation frame stays
};

// Reads a character file; on failure returns false and a reason for the learner.
bool readCharacterFile(const QString& path, CharacterFrames& out, QString& reason);
bool writeCharacterFile(const QString& path, const CharacterFrames& character);

// Lumora's own figure: a small round friendly creature, drawn here (the shipped file is made from this).
CharacterFrames drawLumoraCharacter(const QString& name);

}  // namespace platform
