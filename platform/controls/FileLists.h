// The drive, folder and file lists a screen picks a file with; this machine's "drives" are the
// file-system root and the learner's home folder, each named by a two-character code.
#pragma once

#include "platform/controls/Control.h"

#include <QComboBox>
#include <QListWidget>
#include <QStringList>

namespace platform {

// One entry of the drive list: a two-character code that stored records keep ("/:" the root,
// "~:" the learner's home) and the folder it stands for.
struct DriveEntry {
    QString code;
    QString folder;
};

class DriveListBox : public QComboBox, public Control<DriveListBox> {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);

    static QList<DriveEntry> drives();
    // The code of the drive that holds an absolute folder (the home drive for a folder inside the
    // home folder, else the root); "" for a path that is not absolute.
    static QString driveOfFolder(const QString& folder);
    // The folder a code stands for, "" for an unknown code.
    static QString folderOfDrive(const QString& code);

    QString Drive() const;
    // Takes a code (or a text that begins with one, as "~: (/home/x)"); false and no change for a
    // drive that is not on the list. Change runs when the drive differs from before.
    bool setDrive(const QString& drive);
    QString List(int index) const;
    int ListCount() const { return count(); }

signals:
    void Change();
    void GotFocus();
    void LostFocus();
};

// The folder list: the chain of folders down to the current one, then its subfolders.
class DirListBox : public QListWidget, public Control<DirListBox> {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    // False and no change when the folder does not exist. Change runs when the path differs.
    bool setPath(const QString& folder);
    // Entries as shown: the folders of the chain, then the subfolders (full paths).
    QStringList folders() const { return folders_; }
    // Opens an entry as a double click does.
    void openEntry(int index);
    void Refresh();

signals:
    void Change();
    void Click();
    void GotFocus();
    void LostFocus();

private:
    void fill();
    QString path_;
    QStringList folders_;
};

// The file list of one folder, filtered by a pattern list such as "*.txt;*.lxa" (letter case ignored).
class FileListBox : public QListWidget, public Control<FileListBox> {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);

    QString Path() const { return path_; }
    void setPath(const QString& folder);
    QString Pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    QString FileName() const;  // the selected file's name, "" when none
    QString List(int index) const;
    int ListCount() const { return count(); }
    int ListIndex() const { return currentRow(); }
    // Selecting from code runs Click, as the learner's click does.
    void setListIndex(int index);
    void Refresh();

signals:
    // A click on an entry, or Enter on the entry the arrow keys moved to (the arrow keys alone only
    // move the highlight, so that passing over files reads none of them).
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& KeyCode, int Shift);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

}  // namespace platform
