// What the installer installs on each release it supports, and the apt-get arguments of each step.
#pragma once

#include <string>
#include <vector>

// One step: the product's package file from the installer's own folder, or packages from the archive.
struct InstallStep {
    std::string name;                   // how the learner's messages name the step
    std::string packageFile;            // a file name in the installer's folder, or ""
    std::vector<std::string> packages;  // archive package names
};

// The package file as the build named it ("lumora_1.0.0_amd64.deb").
std::string productPackageFileName();

// The steps of a release in the order they run; empty for a release we do not install on. The name is
// compared exactly ("Debian GNU/Linux 12").
std::vector<InstallStep> installSequence(const std::string& productName);

// What a step installs, as its messages name it: the package file, or the package names.
std::string stepItems(const InstallStep& step);

// The package file of a step in the given folder ("" for a step of archive packages only).
std::string stepPackagePath(const InstallStep& step, const std::string& folder);

// apt-get's arguments for a step: its status lines go to file descriptor 3, nothing is asked, and the
// package file is one argument (an absolute path is what tells apt a file from a package name)
// whatever characters its folder holds.
std::vector<std::string> stepAptArguments(const InstallStep& step, const std::string& packagePath);

// apt-get's arguments for reading the package lists again.
std::vector<std::string> updateAptArguments();

// dpkg's arguments for finishing what an interrupted installation left: every package unpacked or half
// configured is configured.
std::vector<std::string> repairDpkgArguments();
// apt-get's arguments for finishing what dpkg cannot ("apt-get -f install"), its status lines on file
// descriptor 3: the packages left half installed are unpacked again and configured (--reinstall: -f
// alone downloads such a package and leaves it as it is).
std::vector<std::string> repairAptArguments(const std::vector<std::string>& halfInstalled = {});
// How the learner's messages name that second command of the finishing.
inline constexpr const char* repairAptCommand = "apt-get -f install";
