// Speed of the lesson-file maker: its start-up on 5,000 JTDIC and 15,000 STDIC headwords (a fifth of
// them idioms) up to the shown window, dump file included; look-ups of "a" (2,000 rows) and "in" (many
// idiom tails); a redraw of 30,000 entries; "重複除去" on 30,000 entries, half of them repeats; reading a
// 5 MB scan text into the pane and a click on a word in the middle of it.
#include "lesson_maker/LEXALesson1.h"
#include "platform/ScreenMetrics.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/files/Cp932.h"
#include "platform/files/ProgramPaths.h"
#include "platform/forms/Forms.h"
#include "study/database/StudyDb.h"
#include "support/BenchData.h"
#include "support/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QThread>

using namespace platform;

namespace {

const char* stems[] = {"able", "about", "act", "add", "after", "fall", "get", "hold", "in", "jump", "keep", "look",
                       "make", "nod", "open", "put", "quit", "run", "set", "take", "use", "view", "walk", "yield"};
const char* tails[] = {"in", "on", "up", "out of", "in front of", "at all", "by and by", "in time"};

// Headword i of a table: a fifth are idioms, the rest single words, all distinct and in no order.
QString headword(int i, const char* table)
{
    const QString stem = QString::fromLatin1(stems[(i * 7) % 24]);
    const QString word = QStringLiteral("%1%2%3").arg(stem, QString::fromLatin1(table)).arg(i);
    if (i % 5 == 0)
        return QStringLiteral("%1 %2").arg(word, QString::fromLatin1(tails[(i / 5) % 8]));
    return word;
}

struct BenchFolder {
    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    BenchFolder()
    {
        const QString program = dir.filePath(QStringLiteral("program"));
        QDir().mkpath(program + QStringLiteral("/LumoraPersonalData"));
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Lumora.ini"), program + QStringLiteral("/Lumora.ini"));
        ProgramPaths::overrideForTests(program, dir.filePath(QStringLiteral("user")));
        ProgramSettings::reload();
        ScreenMetrics::overrideForTests({1366, 768, 716, 746, 15, 15});
        Forms::setModalBlockingForTests(false);
        Forms::setProgramEndHandler([] {});
        int err = 0;
        auto db = DbEngine::CreateDatabase(program + QStringLiteral("/LumoraPersonalData/LexaDB000"),
                                           ProgramSettings::studyDbPassword(), err);
        if (!db)
            qFatal("cannot create the benchmark database: %d", err);
        DbEngine::executeSchema(*db, schema::createWordTable(JTDIC));
        DbEngine::executeSchema(*db, schema::createWordTable(STDIC));
        DbEngine::executeSchema(*db, schema::createSentenceTable());
        for (const auto& [table, rows] : {std::pair{JTDIC, 5000}, std::pair{STDIC, 15000}}) {
            const char* tag = table == JTDIC ? "j" : "s";
            fillBenchWordTable(*db, table, rows, [tag](long long i) { return headword(int(i), tag); });
        }
        db->Close();
    }
};

BenchFolder& folder()
{
    static BenchFolder f;
    return f;
}

// A scanned book of about 5 MB: paragraphs of a few lines each, lines of about 70 characters.
const QString& bigScanPath()
{
    static const QString path = [] {
        const QString p = folder().dir.filePath(QStringLiteral("scan5mb.txt"));
        const QStringList sentences{
            QStringLiteral("Last week my cousin and I decided to take part in a volunteer project near the river."),
            QStringLiteral("At first we were a little tired, because we had to get up early."),
            QStringLiteral("By the way, our uncle knows a lot about the history of the city."),
            QStringLiteral("In spite of the rain, we had a good time together at the festival."),
            QStringLiteral("It is important to protect the environment and to deal with pollution.")};
        QString text;
        text.reserve(5'300'000);
        int n = 0;
        while (text.size() < 5'000'000) {
            text += sentences.at(n % sentences.size());
            text += (++n % 4 == 0) ? QStringLiteral("\r\n\r\n") : QStringLiteral("\r\n");
        }
        if (!platform::writeCp932Text(p, text).ok())
            qFatal("cannot write the scan text");
        return p;
    }();
    return path;
}

void readBigScan(LEXALesson1* f)
{
    folder().dialogs->queueText(bigScanPath());
    f->menu1_Click();
    QCoreApplication::processEvents();
}

// Until the text shows; the pane then lays the rest out while the window idles, in steps whose
// longest is the longest the window does not answer (counters in ms, for the last read).
void BM_ReadScan5MB(benchmark::State& state)
{
    folder();
    bigScanPath();
    LEXALesson1* f = Forms::get<LEXALesson1>();
    f->Show();
    for (auto _ : state)
        readBigScan(f);
    state.counters["characters"] = double(f->RichTextBox1->textLength());
    QElapsedTimer all, step;
    all.start();
    qint64 longest = 0;
    const QAbstractTextDocumentLayout* layout = f->RichTextBox1->document()->documentLayout();
    for (QSizeF size, last(-1, -1); size != last || all.elapsed() < 200;) {
        last = size;
        step.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, step.elapsed());
        size = layout->documentSize();
        QThread::msleep(5);
    }
    state.counters["laid_out_ms"] = double(all.elapsed());
    state.counters["longest_step_ms"] = double(longest);
}
BENCHMARK(BM_ReadScan5MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// A click on "river" in the middle of the text, as the mouse gives it, up to the repainted grids.
void BM_ClickScan5MB(benchmark::State& state)
{
    folder();
    LEXALesson1* f = Forms::get<LEXALesson1>();
    f->Show();
    readBigScan(f);
    RichTextBox* pane = f->RichTextBox1;
    const QString text = pane->Text();
    const int at = int(text.indexOf(QStringLiteral("river"), text.size() / 2)) + 2;
    // The pane has laid the whole text out, as it has some seconds after a read.
    pane->document()->documentLayout()->blockBoundingRect(pane->document()->lastBlock());
    pane->setSelStart(at);
    pane->ensureCursorVisible();
    QCoreApplication::processEvents();
    const QPoint point = pane->cursorRect().center();
    for (auto _ : state) {
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }
    if (!f->Text1->Text().startsWith(QStringLiteral("river : ")))
        state.SkipWithError("the click did not look up river");
}
BENCHMARK(BM_ClickScan5MB)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartUp(benchmark::State& state)
{
    folder();
    int headwords = 0;
    for (auto _ : state) {
        LEXALesson1* f = Forms::get<LEXALesson1>();
        f->Show();
        headwords = f->index.headwordCount();
        state.PauseTiming();
        Forms::Unload(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    if (headwords != 20000)
        state.SkipWithError("the start-up did not read 20,000 headwords");
    state.counters["headwords"] = headwords;
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_LookUp(benchmark::State& state, const char* word)
{
    folder();
    LEXALesson1* f = Forms::get<LEXALesson1>();
    f->Show();
    for (auto _ : state)
        f->lookUpHeadwords(QString::fromLatin1(word));
    state.counters["headword_rows"] = f->headMatchCount;
    state.counters["idiom_rows"] = f->MSHFlexGrid3->Rows() - 6;
}
BENCHMARK_CAPTURE(BM_LookUp, a, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookUp, in, "in")->Unit(benchmark::kMillisecond);

void BM_ReDisp30000(benchmark::State& state)
{
    folder();
    LEXALesson1* f = Forms::get<LEXALesson1>();
    f->Show();
    QStringList entries;
    for (int i = 0; i < 30000; ++i)
        entries << headword(i, "r");
    for (auto _ : state) {
        state.PauseTiming();
        f->list.replace(entries);
        f->MSHFlexGrid1->setRows(2);
        state.ResumeTiming();
        f->ReDisp();
    }
}
BENCHMARK(BM_ReDisp30000)->Unit(benchmark::kMillisecond);

void BM_RemoveRepeats30000(benchmark::State& state)
{
    folder();
    LEXALesson1* f = Forms::get<LEXALesson1>();
    f->Show();
    QStringList entries;
    for (int i = 0; i < 30000; ++i)
        entries << headword(i % 15000, "e");
    for (auto _ : state) {
        state.PauseTiming();
        f->list.replace(entries);
        f->ReDisp();
        state.ResumeTiming();
        f->Command2_Click();  // the question answers Yes
    }
    if (f->entryCount() != 15000)
        state.SkipWithError("the repeats were not removed");
}
BENCHMARK(BM_RemoveRepeats30000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv, [] { Forms::resetForTests(); });
}
