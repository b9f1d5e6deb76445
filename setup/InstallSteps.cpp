// What the installer installs on each release it supports, and the command line of each step.
#include "setup/InstallSteps.h"

#include <QDir>

QString productPackageFileName()
{
    return QStringLiteral(LUMORA_PACKAGE_FILE_NAME);
}

QList<InstallStep> installSequence(const QString& productName)
{
    if (productName == u"Debian GNU/Linux 12") {
        return {
            {QStringLiteral("英語学習ソフト Lumora"), productPackageFileName(), {}},
            {QStringLiteral("音声エンジンと音声データ"), {}, {QStringLiteral("libespeak-ng1"), QStringLiteral("espeak-ng-data")}},
            {QStringLiteral("日本語の読み（漢字かな変換）"), {}, {QStringLiteral("libkakasi2"), QStringLiteral("kakasi-dic")}},
        };
    }
    return {};
}

QString stepPackagePath(const InstallStep& step, const QString& setupFolder)
{
    if (step.packageFile.isEmpty())
        return {};
    return QDir::cleanPath(QDir(setupFolder).absoluteFilePath(step.packageFile));
}

StepCommand stepCommand(const InstallStep& step, const QString& setupFolder, bool asRoot, const StepPrograms& programs)
{
    QStringList arguments{QStringLiteral("DEBIAN_FRONTEND=noninteractive"), programs.aptGet, QStringLiteral("install"),
                          QStringLiteral("-y"), QStringLiteral("--no-install-recommends")};
    // An absolute path is what tells apt a file from a package name.
    if (!step.packageFile.isEmpty())
        arguments << stepPackagePath(step, setupFolder);
    arguments << step.packages;
    if (asRoot)
        return {programs.env, arguments};
    arguments.prepend(programs.env);
    return {programs.pkexec, arguments};
}
