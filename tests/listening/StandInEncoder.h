// A stand-in for the mp3 encoder: a shell script of the test, made executable and named in the settings
// as the encoder, so that it is started as the real one is. The script finds its last argument in $last.
#pragma once

#include "platform/Settings.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QString>

inline void useStandInEncoder(const QString& path, const QString& body)
{
    writeFile(path, ("#!/bin/sh\nfor a do last=$a; done\n" + body + "\n").toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    platform::UserSettings::setValue(QStringLiteral("encoder/mp3_program"), path);
}
