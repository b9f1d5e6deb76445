// The text of a PDF file as pdftotext lays it out, for tests that print to PDF and read the page back.
#pragma once

#include <QProcess>
#include <QString>

// "" when the file cannot be read.
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
