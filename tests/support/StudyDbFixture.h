// Study databases for tests: a file in a temporary folder, made with the real study-database
// password, with the tables JTDIC, STDIC and BDIC (and any specialist tables) holding the rows given.
//
//   #include "support/StudyDbFixture.h"
//   StudyDbFixture fx;
//   fx.create({.jtdic = {{"apple", "01", "2"}, {"book"}},
//              .bdic = {{"012345", "1", "03", "question|answer|"}, {courseRowKey, "1"}},
//              .specialist = {{"Medicine", {{"aorta"}}}}});
//   std::shared_ptr<platform::Database> db = fx.open();   // through openPersonalDb
//
// A field given as an invalid QVariant is stored as Null; texts are stored as they stand.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

struct WordRow {
    QString headword;                      // 英語
    QVariant level = QStringLiteral("01");  // レベル
    QVariant state = QStringLiteral("0");   // 記憶
    QVariant count = QStringLiteral("00");  // 回数
    QVariant record = QString();           // 発同日コ (a wordRecord)
    QVariant readAloud = QVariant();       // 読上
};

struct SentenceRow {
    QString number;                        // 文番
    QVariant state = QStringLiteral("0");   // 記憶
    QVariant count = QStringLiteral("00");  // 回数
    QVariant record = QString();           // 問正コ (a sentenceRecord or a control row's record)
    QVariant readAloud = QVariant();       // 読上
};

struct StudyDbContent {
    std::vector<WordRow> jtdic = {};
    std::vector<WordRow> stdic = {};
    std::vector<SentenceRow> bdic = {};
    std::vector<std::pair<QString, std::vector<WordRow>>> specialist = {};  // created after BDIC, in this order
};

class StudyDbFixture {
public:
    StudyDbFixture();
    QString folder() const { return dir_.path(); }
    // The database file: folder() + "/LexaDBtest.mdb" unless another name is given to create().
    QString path() const { return path_; }
    // Makes the file (failing the running test when it cannot). Tables: JTDIC, STDIC, BDIC, then the
    // specialist tables. An empty password makes a plain, unencrypted file.
    bool create(const StudyDbContent& content = {}, const QString& fileName = QStringLiteral("LexaDBtest.mdb"));
    bool createWithPassword(const StudyDbContent& content, const QString& password, const QString& fileName);
    // Opens the file with openPersonalDb; nullptr (and a test failure) when it does not open.
    std::shared_ptr<platform::Database> open() const;
    // Rows of a table in index order, read back through a fresh connection.
    std::vector<WordRow> wordRows(const QString& table) const;
    std::vector<SentenceRow> sentenceRows() const;

private:
    QTemporaryDir dir_;
    QString path_;
};

// Adds rows to an open table (index 英語 or 文番 need not be set).
void addWordRows(platform::Database& db, const QString& table, const std::vector<WordRow>& rows);
void addSentenceRows(platform::Database& db, const std::vector<SentenceRow>& rows);

// Holds an exclusive lock on a database file through a second engine connection, as another program
// writing to it would: while it lives, the file cannot be opened or read.
class ExclusiveDbLock {
public:
    ExclusiveDbLock(const QString& path, const QString& password);
    ~ExclusiveDbLock();
    ExclusiveDbLock(const ExclusiveDbLock&) = delete;
    ExclusiveDbLock& operator=(const ExclusiveDbLock&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
