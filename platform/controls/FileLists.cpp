// Drive, folder and file lists on the local file system.
#include "platform/controls/FileLists.h"

#include "platform/controls/ControlEvents.h"
#include "platform/forms/Forms.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>

namespace platform {

namespace {

// Makes a folder absolute against the process's current folder and removes ".", ".." and doubled
// separators, so that later textual comparisons match: the test in setPath, and insideFolder
// against the cleaned home folder.
QString cleanFolder(const QString& folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// A purely textual test on cleaned paths; adding '/' keeps "/home/ab" from counting as inside
// "/home/a". The root is handled apart because "/" plus '/' would give "//", which no cleaned path
// starts with.
bool insideFolder(const QString& path, const QString& folder)
{
    if (folder == u"/")
        return path.startsWith(u'/');
    return path == folder || path.startsWith(folder + u'/');
}

}  // namespace

QList<DriveEntry> DriveListBox::drives()
{
    // The root comes first, so index 0 in the constructor selects it; the home folder is cleaned
    // so that driveOfFolder compares like with like.
    return {{QStringLiteral("/:"), QStringLiteral("/")}, {QStringLiteral("~:"), cleanFolder(QDir::homePath())}};
}

QString DriveListBox::driveOfFolder(const QString& folder)
{
    // QDir also counts paths beginning with ':' as absolute, so the leading-slash test limits this
    // to file-system paths.
    if (!QDir::isAbsolutePath(folder) || !folder.startsWith(u'/'))
        return {};
    const QString path = QDir::cleanPath(folder);
    const QString home = folderOfDrive(QStringLiteral("~:"));
    // When home is the root itself, every path would fall inside it, so the root drive is used
    // instead. Example with home "/home/x": "/home/x/docs" gives "~:", while "/home/xy" gives
    // "/:".
    if (home != u"/" && insideFolder(path, home))
        return QStringLiteral("~:");
    return QStringLiteral("/:");
}

QString DriveListBox::folderOfDrive(const QString& code)
{
    for (const DriveEntry& d : drives())
        if (d.code == code)
            return d.folder;
    return {};
}

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    relayFocus(this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    // The shown text joins code and folder, as "~: [/home/x]"; the item data holds the bare code
    // that Drive() returns and setDrive looks up.
    for (const DriveEntry& d : drives())
        addItem(d.code + QStringLiteral(" [") + d.folder + u']', d.code);
    setCurrentIndex(0);
    // Connected after the items are added, so filling the list emits no Change.
    // currentIndexChanged fires only on a real change, so setDrive with the current drive runs no
    // Change.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!Forms::ended())
            emit Change();
    });
}

QString DriveListBox::Drive() const { return currentData().toString(); }

bool DriveListBox::setDrive(const QString& drive)
{
    // Only the first two characters are matched, so "~: (/home/x)" finds "~:".
    const int i = findData(drive.left(2));
    if (i < 0)
        return false;
    setCurrentIndex(i);
    return true;
}

QString DriveListBox::List(int index) const { return itemText(index); }

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    relayFocus(this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    // Only a double click changes folder; a single click emits Click and leaves the path as it is.
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { openEntry(row(item)); });
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (!Forms::ended())
            emit Click();
    });
    setPath(QDir::homePath());
}

bool DirListBox::setPath(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    const QString path = cleanFolder(folder);
    // The comparison uses the cleaned path, so "/tmp/" after "/tmp" runs no Change. The list is
    // still refilled, so setting the same path works like Refresh.
    const bool changed = path != path_;
    path_ = path;
    fill();
    if (changed && !Forms::ended())
        emit Change();
    return true;
}

void DirListBox::openEntry(int index)
{
    // Rows and folders_ are filled in the same order, so a row number indexes folders_. row() of
    // no item gives -1, which falls outside the range and is ignored.
    if (index >= 0 && index < folders_.size())
        setPath(folders_.at(index));
}

void DirListBox::Refresh() { fill(); }

void DirListBox::fill()
{
    clear();
    folders_.clear();
    QStringList chain;
    // Climbs with cdUp until it fails at the root, prepending each folder so that the chain runs
    // from the root down. Example: "/home/x" gives "/", "/home", "/home/x".
    for (QDir d(path_);; ) {
        chain.prepend(d.absolutePath());
        if (!d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString& f : chain) {
        folders_ << f;
        // The root's fileName is empty, so it is shown as "/".
        const QString name = f == u"/" ? QStringLiteral("/") : QFileInfo(f).fileName();
        // Each level is indented two more spaces; after the loop, depth is the chain's length, so
        // subfolders sit one level below the current folder.
        addItem(QString(depth * 2, u' ') + name);
        ++depth;
    }
    setCurrentRow(int(folders_.size()) - 1);
    const QDir dir(path_);
    // Without QDir::Hidden, hidden folders are left out; "." and ".." are excluded, so openEntry
    // never lands on them.
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        folders_ << dir.absoluteFilePath(sub);
        addItem(QString(depth * 2, u' ') + sub);
    }
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent)
{
    relayFocus(this, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    relayKeys(this, [this](int& c, int s) { emit KeyDown(c, s); });
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (!Forms::ended())
            emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (!Forms::ended())
            emit DblClick();
    });
}

void FileListBox::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Only a plain Enter on a current item becomes Click; Enter with modifiers, or with no current
    // item, goes to QListWidget.
    if (enter && currentItem() && e->modifiers() == Qt::NoModifier) {
        e->accept();
        if (!Forms::ended())
            emit Click();
        return;
    }
    QListWidget::keyPressEvent(e);
}

void FileListBox::setPath(const QString& folder)
{
    // The folder is not checked here; a folder that does not exist yields an empty list.
    path_ = cleanFolder(folder);
    Refresh();
}

void FileListBox::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    Refresh();
}

QString FileListBox::FileName() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

QString FileListBox::List(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

void FileListBox::setListIndex(int index)
{
    // An out-of-range index clears the selection and raises no error and no Click.
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index);
    if (!Forms::ended())
        emit Click();
}

void FileListBox::Refresh()
{
    clear();
    if (path_.isEmpty())
        return;
    QStringList filters;
    // Example: "*.txt; *.lxa" gives "*.txt" and "*.lxa". An empty pattern leaves no filters, so no
    // file is listed.
    for (const QString& p : pattern_.split(u';', Qt::SkipEmptyParts))
        filters << p.trimmed();
    QStringList names;
    for (const QString& name : QDir(path_).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        for (const QString& f : filters) {
            // The wildcard must match the whole name, so "*.*" lists only names that contain a
            // dot. The break stops at the first match, so a file matching two patterns is listed
            // once.
            const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(f),
                                        QRegularExpression::CaseInsensitiveOption);
            if (re.match(name).hasMatch()) {
                names << name;
                break;
            }
        }
    }
    addItems(names);
}

}  // namespace platform
