// The system's product name from the os-release files, read as data: quotes and escapes are undone,
// nothing is expanded and nothing is run.
#pragma once

#include "platform/OsRelease.h"

#include <QString>
#include <QStringList>

// The os-release parser and file reader are the platform's.
using platform::parseOsRelease;
using platform::ReadFile;
using platform::readWholeFile;

// NAME, a blank and VERSION_ID ("Debian GNU/Linux 12") from the first file that gives both keys,
// trying the files in order; "" when none does.
QString readProductName(const QStringList& files, const ReadFile& read);
