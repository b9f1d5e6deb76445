// The sign-in of the start screen: the user ID, the learner's files, the password check, the copies
// into the working folder and the hand-over to the statistics screen.
#pragma once

#include <QString>

// What the sign-in asks of the screen that runs it.
class SignInScreen {
public:
    virtual ~SignInScreen() = default;
    virtual void setUserIdBox(const QString& text) = 0;
    virtual void focusUserIdBox() = 0;
    virtual void focusPasswordBox() = 0;
    virtual void setHourglass(bool on) = 0;
    // Loads the statistics screen; its load runs completely before this returns.
    virtual void loadStatisticsScreen() = 0;
    virtual void loadEngineHelp() = 0;
    virtual void unloadStartScreen() = 0;
};

enum class SignInResult {
    Stopped,     // the start screen stays for another attempt
    EngineHelp,  // the database engine is missing and its help screen took over
    SignedIn,
};

struct UserIdCheck {
    bool ok = false;
    QString id;       // without surrounding blanks
    QString message;  // why the ID is refused
};

// An ID names the learner's files: at most 8 letters, digits, "-" or "_" once surrounding blanks go.
UserIdCheck checkUserId(const QString& userIdBox);

// The line that message 5 gains when the database is there but cannot be read: it is damaged, and
// where its backup lies.
QString damagedDatabaseLine(const QString& backup);

// The lock file "\LexaSignedIn" + id in the working folder: held by the Lumora that signed the learner
// in on this computer until it ends, so that a second one cannot work on the same working copies.
QString signedInLockPath(const QString& id);

// Runs the sign-in with the two boxes' contents against sessionData's folders; fills sessionData.
SignInResult signIn(const QString& userIdBox, const QString& passwordBox, SignInScreen& screen);
