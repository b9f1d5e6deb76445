// A reviewed listing of readings: one text a line, a tab, and what a voice is given for it (empty lines
// and lines that begin with "#" are kept as they stand). The test
// reads the texts from the listing, reads each again, and on a difference names the lines that changed;
// with LUMORA_REWRITE_LISTINGS=1 in the environment it writes the new readings into the listing instead,
// for the difference to be reviewed in the history.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>

inline void expectReviewedListing(const QString& path, const std::function<QString(const QString&)>& reading)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();
    ASSERT_GT(lines.size(), 1) << path.toStdString();

    QStringList now;
    QString changed;
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(u'#')) {
            now << line;
            continue;
        }
        const QString text = line.section(u'\t', 0, 0);
        const QString read = text + u'\t' + reading(text);
        now << read;
        if (read != line)
            changed += QStringLiteral("- ") + line + QStringLiteral("\n+ ") + read + u'\n';
    }
    if (changed.isEmpty())
        return;
    if (qEnvironmentVariableIntValue("LUMORA_REWRITE_LISTINGS") == 1) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(now.join(u'\n').toUtf8());
        std::cout << "rewritten: " << path.toStdString() << '\n' << changed.toStdString();
        return;
    }
    ADD_FAILURE() << "readings differ from the reviewed listing " << path.toStdString()
                  << " (LUMORA_REWRITE_LISTINGS=1 rewrites it):\n"
                  << changed.toStdString();
}
