// Where the program's own files live: beside the program, or in the learner's data folder when the
// program's folder cannot be written.
#pragma once

#include <QString>

namespace platform {

class ProgramPaths {
public:
    // The folder of the running program (the "App.Path" the screens build file names from).
    static QString programFolder();
    // Joins a folder and a piece written with "\" separators ("\LexaAlloc.txt", "\Lumoraﾚｯｽﾝ").
    static QString join(const QString& folder, const QString& backslashPiece);
    // A read-only file shipped with the program ("\PEEDY.acs", "\LexaGaiji.tte").
    static QString shipped(const QString& backslashPiece);
    // A file or folder the program writes ("\LumoraPersonalData", "\LexaAlloc.txt", "\aaa.txt"):
    // beside the program when that folder is writable and not installed, else in the per-user data folder.
    static QString writable(const QString& backslashPiece);
    // An installed program folder (below /usr, where the package puts it) belongs to the package: it is
    // never written, whoever runs the program, root included.
    static bool installedProgramFolder();
    // The per-user data folder (XDG data home + "/Lumora"), created on demand, owner-only.
    static QString userDataFolder();
    static bool inUserDataFolder(const QString& path);
    // Makes a folder with its missing parents; those made in the per-user data folder are owner-only.
    static bool makeFolder(const QString& folder);
    // Canonical form used whenever two folders are compared (absolute, cleaned, symlinks resolved
    // where the folder exists, no trailing separator).
    static QString canonicalFolder(const QString& folder);
    static bool sameFolder(const QString& a, const QString& b);
    // True when `inner` is `outer` or lies below it (canonical forms).
    static bool isWithin(const QString& inner, const QString& outer);

    // Tests point the program folder and the per-user folder at temporary folders.
    static void overrideForTests(const QString& programFolder, const QString& userDataFolder);
    // Tests name the folder that counts as the system's installed tree instead of /usr.
    static void overrideInstalledRootForTests(const QString& root);
    static void clearOverride();
};

}  // namespace platform
