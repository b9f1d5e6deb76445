// Qt's own texts in Japanese: the text boxes' context menu, the file dialog with its detail columns wide
// enough for what they show, and the print dialog with its options.
#include "platform/QtTranslations.h"
#include "platform/dialogs/Dialogs.h"
#include "support/WhenModalIsUp.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace platform;

namespace {

bool hasJapanese(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

}  // namespace

TEST(QtTranslations, TextBoxContextMenuIsJapanese)
{
    ASSERT_TRUE(installQtTranslations());
    EXPECT_TRUE(installQtTranslations());  // once per process: a second call changes nothing
    QLineEdit box;
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    ASSERT_EQ(texts.size(), 7);  // undo, redo, cut, copy, paste, delete, select all
    for (const QString& t : texts)
        EXPECT_TRUE(hasJapanese(t)) << t.toStdString();
}

TEST(QtTranslations, FileDialogIsJapaneseAndItsColumnsShowSizeAndType)
{
    ASSERT_TRUE(installQtTranslations());
    QTemporaryDir folder;
    QFile lesson(folder.filePath(QStringLiteral("lesson.lxa")));
    ASSERT_TRUE(lesson.open(QIODevice::WriteOnly));
    lesson.write(QByteArray(587, 'a'));
    lesson.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("lessons")));

    QStringList captions, cut, folderTypes;
    whenModalIsUp<QFileDialog>([&](QFileDialog* d) {
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty())
                captions << l->text();
        for (QAbstractButton* b : d->findChild<QDialogButtonBox*>()->buttons())
            captions << b->text();
        auto* view = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        const QAbstractItemModel* model = view->model();
        const auto cell = [&](int row, int column) { return model->index(row, column, view->rootIndex()).data().toString(); };
        // The folder is read in the background: wait for both rows and the file's size.
        const auto read = [&] { return model->rowCount(view->rootIndex()) == 2 && !cell(1, 1).isEmpty(); };
        for (int i = 0; i < 500 && !read(); ++i)
            QTest::qWait(10);
        QTest::qWait(50);
        // A cell draws its text three pixels in from either side.
        const QFontMetrics fm(view->font());
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            for (int column : {1, 2})
                if (view->columnWidth(column) < fm.horizontalAdvance(cell(row, column)) + 6)
                    cut << cell(row, column);
            if (cell(row, 0) == u"lessons")
                folderTypes << cell(row, 2);
        }
        // The dialog widened to show every column.
        if (view->header()->length() > view->viewport()->width())
            cut << QStringLiteral("columns past the dialog's edge");
        d->reject();
    });
    EXPECT_EQ(dialogs().OpenFile(QString(), folder.path(), QStringLiteral("Lumoraレッスンファイル (*.lxa)")), "");
    ASSERT_FALSE(captions.isEmpty());
    for (const QString& c : captions)
        EXPECT_TRUE(hasJapanese(c)) << c.toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u" / ").toStdString();
    EXPECT_EQ(folderTypes, QStringList{QStringLiteral("フォルダー")});
}

TEST(QtTranslations, PrintDialogIsJapaneseWithItsOptions)
{
    ASSERT_TRUE(installQtTranslations());
    QPrinter printer;
    QPrintDialog dialog(&printer);
    EXPECT_TRUE(hasJapanese(dialog.windowTitle())) << dialog.windowTitle().toStdString();
    // Every caption of the dialog and of its options (page range, copies, duplex, colour) that has a
    // word in it: a file name or a number is no caption.
    QStringList captions;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        captions << b->text();
    for (QLabel* l : dialog.findChildren<QLabel*>())
        captions << l->text();
    for (QGroupBox* g : dialog.findChildren<QGroupBox*>())
        captions << g->title();
    for (QTabWidget* t : dialog.findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            captions << t->tabText(i);
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2}"));
    int checked = 0;
    for (const QString& c : captions) {
        if (!hasJapanese(c) && (!c.contains(word) || c.contains(u'/')))
            continue;
        ++checked;
        EXPECT_TRUE(hasJapanese(c)) << c.toStdString();
    }
    EXPECT_GT(checked, 15);
}
