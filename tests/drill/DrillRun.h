// A practice run on the real drill screen for the drill's scenario tests: a handful of items in a
// fixture database, the screen opened on them, answers typed into the answer box and keys pressed with
// QTest, and what the panes, the current item and the records show afterwards.
//
//   LEXA3* f = runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{"りんご"}})}});
//   answer("apple");                      // types it and presses Enter in the answer box
//   EXPECT_EQ(message(), "○　正解です。『うろ覚え』にしました。『 りんご 』");
//   moveOn();                             // Enter in the answer pane, after the item's answers
#pragma once

#include "DrillFixture.h"
#include "drill/LEXA3.h"
#include "study/state/CurrentItem.h"
#include "study/state/DrillItems.h"
#include "study/state/DrillState.h"
#include "study/state/RepeatCounts.h"

#include <QTest>

// One meaning of a word record: its state, count and Japanese text.
struct Meaning {
    QString text;
    QString state = QStringLiteral("0");
    int count = 0;
};

// A word record: pronunciation | synonyms | meanings | comment.
inline QString wordRecord(const QString& pron, const QStringList& synonyms, const std::vector<Meaning>& meanings,
                          const QString& comment = {})
{
    QString out = pron + u'|';
    for (const QString& s : synonyms)
        out += s + u'^';
    out += u'|';
    for (const Meaning& m : meanings)
        out += m.state + QString::number(m.count).rightJustified(2, u'0') + m.text + u'^';
    return out + u'|' + comment;
}

// One answer part of a sentence record: its text, hint length, state and mark information.
struct Part {
    QString answer;
    int hint = 0;
    QString state = QStringLiteral("0");
    QString marks = QStringLiteral("00000000");
};

// A sentence record: question | parts | comment.
inline QString sentenceRecord(const QString& question, const std::vector<Part>& parts, const QString& comment = {})
{
    QString out = question + u'|';
    for (const Part& p : parts)
        out += QString::number(p.hint).rightJustified(2, u'0') + p.state
            + QString::number(p.answer.size()).rightJustified(3, u'0') + p.answer + p.marks + u'^';
    return out + u'|' + comment;
}

class DrillRun : public DrillFixture {
protected:
    void SetUp() override
    {
        DrillFixture::SetUp();
        repeatCounts.repeatWord = 1;
        repeatCounts.repeatSentence = 1;
    }

    // The drill screen on these rows of the 高校 word table, asked in order.
    LEXA3* runWords(const std::vector<WordRow>& rows)
    {
        createDb({.stdic = rows});
        practiceConditions.condMethod = "2";
        return run();
    }
    // The drill screen on these sentences of the 高校 range ("5....."), asked in order.
    LEXA3* runSentences(const std::vector<SentenceRow>& rows)
    {
        createDb({.bdic = rows});
        practiceConditions.condMethod = "4";
        return run();
    }
    // The drill screen on one word (headword) or sentence (number) and its record, asked first; a second
    // item follows, since a set needs two to start.
    LEXA3* runItem(bool sentence, const QString& english, const QString& record)
    {
        if (sentence)
            return runSentences({{english, "0", "00", record}, {"500002", "0", "00", sentenceRecord("彼は走る。", {{"He runs."}})}});
        return runWords({{english, "01", "0", "00", record}, {"zebra", "01", "0", "00", wordRecord("", {}, {{"しまうま"}})}});
    }
    // The drill screen on the database and conditions as they stand.
    LEXA3* run()
    {
        f = platform::Forms::get<LEXA3>();
        settle();
        EXPECT_TRUE(f->読み込み完了);
        dialogs->shown.clear();
        if (character())
            character()->clear();
        return f;
    }

    // Keys in the answer box, as the learner types them.
    void type(const QString& text) { QTest::keyClicks(f->Text2->editor(), text); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(f->Text2->editor(), k, m); }
    void enter() { key(Qt::Key_Return); }
    // Replaces the box's text by the typed answer and presses Enter.
    void answer(const QString& text)
    {
        f->Text2->setText({});
        type(text);
        enter();
    }
    // Puts the text into the box without keys (as a paste with the mouse does) and presses Enter.
    void paste(const QString& text)
    {
        f->Text2->setText(text);
        enter();
    }
    // Enter in the answer pane: moves on from the answers of a finished item.
    void moveOn() { QTest::keyClick(f->RichTextBox2, Qt::Key_Return); }

    QString message() const { return f->RichTextBox5->Text(); }
    QString answers() const { return f->RichTextBox2->Text(); }
    QString question() const { return f->RichTextBox4->Text(); }
    QString box() const { return f->Text2->Text(); }
    static int item() { return drillItems.curItem; }
    static int part() { return drillItems.POS1; }
    static QString record(int i = drillItems.curItem) { return drillItems.itemRecord[size_t(i)]; }
    // The memory states of the current item's sub-questions, in order ("01" ...).
    static QString states()
    {
        QString out;
        for (int i = 1; i <= CurrentItem::maxParts && !currentItem.記[size_t(i)].isEmpty(); ++i)
            out += currentItem.記[size_t(i)];
        return out;
    }
    QString activeControl() const
    {
        const std::pair<QWidget*, const char*> names[] = {{f->Text2, "Text2"},
                                                          {f->RichTextBox1, "RichTextBox1"},
                                                          {f->RichTextBox2, "RichTextBox2"},
                                                          {f->RichTextBox4, "RichTextBox4"},
                                                          {f->RichTextBox5, "RichTextBox5"}};
        for (const auto& [w, name] : names)
            if (f->ActiveControl() == w)
                return QString::fromLatin1(name);
        return QStringLiteral("other");
    }

    LEXA3* f = nullptr;
};
