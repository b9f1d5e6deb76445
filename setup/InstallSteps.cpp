// What the installer installs on each release it supports, and the apt-get arguments of each step.
#include "setup/InstallSteps.h"

#include "setup/SetupText.h"

std::string productPackageFileName()
{
    return LUMORA_PACKAGE_FILE_NAME;
}

std::vector<InstallStep> installSequence(const std::string& productName)
{
    // The name must match exactly: any other release, or a different VERSION_ID, gets an empty
    // sequence.
    if (productName == "Debian GNU/Linux 12") {
        return {
            {"英語学習ソフト Lumora", productPackageFileName(), {}},
            {"音声エンジンと音声データ", {}, {"libespeak-ng1", "espeak-ng-data"}},
            {"日本語の読み（漢字かな変換）", {}, {"libmecab2", "mecab-ipadic-utf8"}},
        };
    }
    return {};
}

std::string stepItems(const InstallStep& step)
{
    // A file step is named by its file name. An archive step is named by its package names joined
    // with blanks, e.g. "libmecab2 mecab-ipadic-utf8".
    return step.packageFile.empty() ? joined(step.packages, " ") : step.packageFile;
}

std::string stepPackagePath(const InstallStep& step, const std::string& folder)
{
    if (step.packageFile.empty())
        return {};
    // A slash goes between folder and file only when the folder lacks one, so "/tmp/x" and
    // "/tmp/x/" give the same path. An empty folder gives the bare file name.
    return folder.empty() || folder.back() == '/' ? folder + step.packageFile : folder + '/' + step.packageFile;
}

std::vector<std::string> stepAptArguments(const InstallStep& step, const std::string& packagePath)
{
    std::vector<std::string> arguments{"-o", "APT::Status-Fd=3", "install", "-y", "--no-install-recommends"};
    // The package path goes in as a single argument, ahead of any archive package names.
    if (!step.packageFile.empty())
        arguments.push_back(packagePath);
    arguments.insert(arguments.end(), step.packages.begin(), step.packages.end());
    return arguments;
}

std::vector<std::string> updateAptArguments()
{
    return {"-o", "APT::Status-Fd=3", "update"};
}

std::vector<std::string> repairDpkgArguments()
{
    return {"--configure", "-a"};
}

std::vector<std::string> repairAptArguments(const std::vector<std::string>& halfInstalled)
{
    std::vector<std::string> arguments{"-o", "APT::Status-Fd=3", "install", "-f", "-y", "--no-install-recommends"};
    // With no half-installed packages this stays a plain "-f install". Otherwise "--reinstall" is
    // followed by each package name in the given order.
    if (!halfInstalled.empty()) {
        arguments.emplace_back("--reinstall");
        arguments.insert(arguments.end(), halfInstalled.begin(), halfInstalled.end());
    }
    return arguments;
}
