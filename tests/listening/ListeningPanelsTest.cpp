// The listening screen's two panels on a fixture practice set: the automatic end (its dialog from the
// menu, the countdown on a fake clock, the cancel, the end and what the drill does then) and the
// recording panel (its states, the save to "lumora-N.mp3" with the real encoder and stand-ins, and a
// recording left paused when the screen closes).
#include "StandInEncoder.h"
#include "drill/DrillRun.h"
#include "listening/AutoEnd.h"
#include "listening/LEXAEJ.h"
#include "listening/RecordingSave.h"

#include "platform/Clock.h"
#include "platform/Settings.h"
#include "platform/audio/Mp3Encoder.h"
#include "platform/audio/WaveRecorder.h"
#include "platform/files/DesktopFolder.h"
#include "platform/forms/Forms.h"
#include "platform/power/Power.h"
#include "study/state/AutoEndSettings.h"
#include "support/TestFiles.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPalette>
#include <QTest>

using namespace platform;

namespace {

const QString marker(QChar(0xE000));

std::vector<WordRow> fiveWords()
{
    std::vector<WordRow> rows;
    for (const char* w : {"apple", "bird", "cat", "dog", "egg"})
        rows.push_back({w, "01", "0", "00", wordRecord("", {}, {{marker + QStringLiteral("ことば")}})});
    return rows;
}

class ListeningPanels : public DrillRun {
protected:
    void SetUp() override
    {
        DrillRun::SetUp();
        listeningPlayState = {};
        autoEndSettings = {};
        desk = tmp.filePath(QStringLiteral("デスク トップ"));
        QDir().mkpath(desk);
        overrideDesktopFolderForTests(desk);
        // The recorder's temporary files go to a folder of this test alone.
        savedTmp = qgetenv("TMPDIR");
        QDir().mkpath(tmp.filePath(QStringLiteral("tmp")));
        qputenv("TMPDIR", tmp.filePath(QStringLiteral("tmp")).toLocal8Bit());
    }
    void TearDown() override
    {
        closeAllWaveDevices();
        Mp3Conversion::waitForRunningConversions();
        Clock::clearFixedForTests();
        overrideDesktopFolderForTests({});
        qputenv("TMPDIR", savedTmp);
        DrillRun::TearDown();
    }

    // The screen shown over a drill on five words (a database made afresh each time).
    LEXAEJ* open()
    {
        QFile::remove(fx.path());
        runWords(fiveWords());
        e = Forms::get<LEXAEJ>();
        e->Show();
        dialogs->shown.clear();
        return e;
    }
    // One English phase and its Japanese phase.
    void playRecord()
    {
        e->ejTimer1_Timer();
        e->ejTimer1_Timer();
    }
    // The dialog from the menu, with `act` run in it.
    void autoEnd(const std::function<void(AutoEnd*)>& act)
    {
        modals->queue<AutoEnd>([act](AutoEnd* d) { act(d); });
        e->menu1->action()->trigger();
    }
    QStringList deskFiles() const { return QDir(desk).entryList(QDir::Files, QDir::Name); }
    void feed(int samples, qint16 level = 8000)
    {
        std::vector<qint16> s(size_t(samples), level);
        source.feed(s.data(), qsizetype(s.size()));
    }
    // Waits for the conversion of the last save to end (the event loop runs meanwhile).
    bool waitForSaved()
    {
        QElapsedTimer t;
        t.start();
        while (Mp3Conversion::anyRunning() && t.elapsed() < 30000)
            QTest::qWait(20);
        QTest::qWait(20);
        return !Mp3Conversion::anyRunning();
    }
    std::tuple<bool, bool, bool> buttons() const
    {
        return {e->Command20->isEnabled(), e->Command21->isEnabled(), e->Command22->isEnabled()};
    }
    void useStandIn(const QString& body) { useStandInEncoder(tmp.filePath(QStringLiteral("stand-in-lame")), body); }

    LEXAEJ* e = nullptr;
    QString desk;
    QByteArray savedTmp;
    ManualWaveSource source;
    ScopedWaveSource useSource{source};
    ScopedRecordingPower power;
};

TEST_F(ListeningPanels, RecordsUntilTheLimitThenClosesAtTheNextCountdownTick)
{
    open();
    playRecord();  // before the menu: not counted
    autoEnd([&](AutoEnd* d) {
        EXPECT_EQ(e->playedCount, 0);
        EXPECT_FALSE(e->menu2->Enabled());
        playRecord();  // while the dialog is open: counted
        QTest::mouseClick(d->Text4->editor(), Qt::LeftButton);
        d->UpDown5->pressDown();
        d->UpDown5->pressDown();  // a window of 6
        d->Command1->setValue(true);
    });
    EXPECT_EQ(autoEndSettings.autoEndAction, QStringLiteral("REnd"));
    EXPECT_EQ(autoEndSettings.repeatRecordCount, 6);
    EXPECT_TRUE(e->Frame1->isVisible());
    EXPECT_TRUE(e->ejTimer2->Enabled());
    EXPECT_EQ(e->ejTimer2->Interval(), 5000);
    EXPECT_FALSE(e->menu1->Enabled());
    EXPECT_FALSE(e->menu2->Enabled());
    EXPECT_EQ(e->Command5->Caption(), QStringLiteral("あと 4 レコードでLumora終了"));

    QStringList played;
    for (int i = 0; i < 4; ++i) {
        playRecord();
        played << e->Text1->Text();
        e->ejTimer2_Timer();
        ASSERT_EQ(Forms::isLoaded<LEXAEJ>(), i < 3) << i;
        if (i < 3) {
            EXPECT_EQ(e->Command5->Caption(), QStringLiteral("あと %1 レコードでLumora終了").arg(3 - i));
        }
    }
    EXPECT_EQ(played, QStringList({"3／5", "4／5", "5／5", "1／5"}));
    EXPECT_EQ(autoEndSettings.autoEndAction, QStringLiteral("REnd"));  // left for the drill
}

TEST_F(ListeningPanels, MinutesEndAtTheFirstTickAtTheLimitAndLongLimitsDoNotEndEarly)
{
    const QDateTime start(QDate(2026, 12, 14), QTime(20, 0, 0));
    const struct {
        int presses;  // of the minutes arrow from the standard 2
        int minutes;
    } cases[] = {{0, 2}, {120, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        Clock::setFixedForTests(start);
        open();
        autoEnd([&](AutoEnd* d) {
            QTest::mouseClick(d->Text1->editor(), Qt::LeftButton);
            for (int i = 0; i < c.presses; ++i)
                d->UpDown1->pressUp();
            d->Command1->setValue(true);
        });
        EXPECT_EQ(autoEndSettings.autoEndAction, QStringLiteral("MShut"));
        EXPECT_EQ(e->StartTime, start);
        EXPECT_EQ(e->Command5->Caption(), QStringLiteral("あと %1.0 分でシャットダウン").arg(c.minutes));
        Clock::setFixedForTests(start.addSecs(c.minutes * 60 - 1));
        e->ejTimer2_Timer();
        ASSERT_TRUE(Forms::isLoaded<LEXAEJ>());
        EXPECT_EQ(e->Command5->Caption(), QStringLiteral("あと 0.0 分でシャットダウン"));
        Clock::setFixedForTests(start.addSecs(c.minutes * 60));
        e->ejTimer2_Timer();
        EXPECT_FALSE(Forms::isLoaded<LEXAEJ>());
        EXPECT_EQ(power.recorder.powerOffs, 0);  // the drill's end powers off, not the screen
        settle();
        Forms::resetForTests();
        autoEndSettings = {};
    }
}

TEST_F(ListeningPanels, CancelGoesBackToThePlayAndTheMenuCountsAgain)
{
    const QDateTime start(QDate(2026, 12, 14), QTime(20, 0, 0));
    Clock::setFixedForTests(start);
    open();
    autoEnd([](AutoEnd* d) { d->UpDown2->pressUp(); d->Command1->setValue(true); });
    playRecord();
    e->Command4->setValue(true);
    EXPECT_TRUE(autoEndSettings.autoEndAction.isEmpty());
    EXPECT_FALSE(e->Frame1->isVisible());
    EXPECT_FALSE(e->ejTimer2->Enabled());
    EXPECT_TRUE(e->menu1->Enabled());
    EXPECT_TRUE(e->menu2->Enabled());

    // A new start counts from the menu again and the minutes from the new "実行".
    Clock::setFixedForTests(start.addSecs(600));
    autoEnd([&](AutoEnd* d) {
        EXPECT_EQ(e->playedCount, 0);
        d->UpDown2->pressUp();
        d->Command1->setValue(true);
    });
    EXPECT_EQ(e->StartTime, start.addSecs(600));
    EXPECT_EQ(e->Command5->Caption(), QStringLiteral("あと 5.0 分でLumora終了"));
    // Closing the dialog by its close box changes nothing but the recording menu.
    e->Command4->setValue(true);
    autoEnd([](AutoEnd* d) { d->close(); });
    EXPECT_TRUE(e->menu2->Enabled());
    EXPECT_TRUE(autoEndSettings.autoEndAction.isEmpty());
    EXPECT_FALSE(e->Frame1->isVisible());
}

TEST_F(ListeningPanels, ALimitMetInsideABoxClosesTheScreenAfterIt)
{
    open();
    // "実行" meeting the limit at once: the screen stays while the dialog is open.
    autoEnd([&](AutoEnd* d) {
        for (int i = 0; i < 5; ++i)
            playRecord();
        QTest::mouseClick(d->Text3->editor(), Qt::LeftButton);
        d->Command1->setValue(true);
        EXPECT_TRUE(Forms::isLoaded<LEXAEJ>());
        EXPECT_FALSE(e->unloading());
    });
    EXPECT_TRUE(!Forms::isLoaded<LEXAEJ>() || e->unloading());
    settle();
    Forms::resetForTests();

    // The countdown coming due during the data check's messages.
    autoEndSettings = {};
    QFile::remove(fx.path());
    runWords({{"apple", "01", "0", "00", wordRecord("", {}, {{marker + QStringLiteral("りんご"), "7"}})},
              {"bird", "01", "0", "00", wordRecord("", {}, {{marker + QStringLiteral("とり")}})}});
    e = Forms::get<LEXAEJ>();
    e->Show();
    autoEnd([](AutoEnd* d) { QTest::mouseClick(d->Text4->editor(), Qt::LeftButton); d->Command1->setValue(true); });
    e->playedCount = 5;
    QStringList seen;
    dialogs->onShown = [&](const ScriptedDialogs::Shown& box) {
        seen << box.prompt;
        e->ejTimer2_Timer();
        EXPECT_FALSE(e->unloading()) << box.prompt.toStdString();
    };
    e->ejTimer1_Timer();
    dialogs->onShown = nullptr;
    EXPECT_EQ(seen, QStringList({"Stop39000", "Stop3A"}));
    EXPECT_TRUE(Forms::isLoaded<LEXAEJ>());
    QTest::qWait(10);
    EXPECT_FALSE(Forms::isLoaded<LEXAEJ>());
}

TEST_F(ListeningPanels, RecordPauseResumeAndSaveMakeLumora1Mp3)
{
    if (!QFileInfo(mp3EncoderProgram()).isExecutable())
        GTEST_SKIP() << "lame is not installed";
    writeFile(desk + QStringLiteral("/lumora-1.mp3"), "learner's own");
    open();
    e->menu2->action()->trigger();
    EXPECT_TRUE(e->Frame2->isVisible());
    EXPECT_NEAR(e->Frame2->Left(), 200, 15);
    EXPECT_NEAR(e->Frame2->Top(), e->RichTextBoxEJ1->Top() + 100, 15);
    EXPECT_FALSE(e->menu1->Enabled());
    EXPECT_FALSE(e->menu2->Enabled());
    EXPECT_EQ(buttons(), std::make_tuple(true, false, false));
    EXPECT_EQ(e->Command25->Caption(), QString());
    expectEveryTextFits(*e->Frame2, "recording panel");  // it lies over the English box by design

    e->Command20->setValue(true);
    EXPECT_EQ(e->Command25->Caption(), QStringLiteral("録音しています"));
    EXPECT_EQ(e->Command25->BackColor(), QColor(255, 192, 255));
    EXPECT_EQ(buttons(), std::make_tuple(false, true, true));
    feed(22050);
    e->Command21->setValue(true);
    EXPECT_EQ(e->Command25->Caption(), QStringLiteral("録音中断中です"));
    EXPECT_EQ(buttons(), std::make_tuple(true, false, true));
    feed(22050, 30000);  // paused: not recorded
    e->Command20->setValue(true);
    feed(11025);
    e->Command22->setValue(true);
    EXPECT_EQ(e->Command25->Caption(), QStringLiteral("保存中です #2"));
    EXPECT_EQ(e->Command25->BackColor(), QColor(255, 255, 0));
    EXPECT_EQ(buttons(), std::make_tuple(false, false, false));
    ASSERT_TRUE(waitForSaved());
    EXPECT_EQ(e->Command25->Caption(), QStringLiteral("保存しました #2"));
    EXPECT_EQ(buttons(), std::make_tuple(true, false, false));
    EXPECT_EQ(deskFiles(), QStringList({"lumora-1.mp3", "lumora-2.mp3"}));
    EXPECT_EQ(readFile(desk + QStringLiteral("/lumora-1.mp3")), "learner's own");
    EXPECT_FALSE(e->recorderOpen);
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // "録音中止" closes the panel and gives both menus back.
    e->Command26->setValue(true);
    EXPECT_FALSE(e->Frame2->isVisible());
    EXPECT_TRUE(e->menu1->Enabled());
    EXPECT_TRUE(e->menu2->Enabled());
}

TEST_F(ListeningPanels, ARecordingLeftOpenPausesWithTheScreenAndIsSavedAtTheNextOpening)
{
    useStandIn(QStringLiteral("cp \"$last\" \"$last.mp3\""));
    open();
    e->menu2->action()->trigger();
    e->Command20->setValue(true);
    feed(22050);
    e->Command1->setValue(true);  // "戻る": the drill's speech is not recorded
    settle();
    feed(44100, 30000);
    QString status;
    mciSendString(QStringLiteral("status xxxx mode"), &status);
    EXPECT_EQ(status, QStringLiteral("stopped"));

    e = Forms::get<LEXAEJ>();
    EXPECT_FALSE(e->Frame2->isVisible());
    e->menu2->action()->trigger();
    EXPECT_EQ(e->Command25->Caption(), QStringLiteral("録音中断中です"));
    EXPECT_EQ(buttons(), std::make_tuple(true, false, true));
    e->Command22->setValue(true);
    ASSERT_TRUE(waitForSaved());
    EXPECT_EQ(deskFiles(), QStringList({"lumora-1.mp3"}));
    // One second of the bus at 22050 Hz: one second at 44100 Hz, 16-bit mono, after a 44-byte header.
    EXPECT_EQ(QFileInfo(desk + QStringLiteral("/lumora-1.mp3")).size(), 44 + 88200);

    // Numbering goes on over openings: start, then "録音中止" writes nothing; the next save is #2.
    e->Command20->setValue(true);
    feed(100);
    e->Command26->setValue(true);
    EXPECT_EQ(deskFiles(), QStringList({"lumora-1.mp3"}));
    e->Command1->setValue(true);
    settle();
    e = Forms::get<LEXAEJ>();
    e->menu2->action()->trigger();
    e->Command20->setValue(true);
    feed(100);
    e->Command22->setValue(true);
    ASSERT_TRUE(waitForSaved());
    EXPECT_EQ(deskFiles(), QStringList({"lumora-1.mp3", "lumora-2.mp3"}));

    // "録音中止" clicked just before "保存" and waiting: the save finds nothing to save and says nothing.
    e->Command20->setValue(true);
    feed(100);
    dialogs->shown.clear();
    QMetaObject::invokeMethod(e, [this] { e->Command26->setValue(true); }, Qt::QueuedConnection);
    e->Command22->setValue(true);
    ASSERT_TRUE(waitForSaved());
    EXPECT_EQ(deskFiles(), QStringList({"lumora-1.mp3", "lumora-2.mp3"}));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_FALSE(e->Frame2->isVisible());
    EXPECT_EQ(e->saveCount, 2);
}

TEST_F(ListeningPanels, EncoderAndSaveFailuresKeepTheRecording)
{
    const struct {
        const char* name;
        const char* standIn;  // nullptr: no program there
        const char* message;
    } cases[] = {
        {"missing", nullptr, "ShellExecuteEx Error"},
        {"exit 1", "exit 1", "mp3 に変換できませんでした。録音は lumora-1.wav としてデスクトップに残してあります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.standIn)
            useStandIn(QString::fromUtf8(c.standIn));
        else
            UserSettings::setValue(QStringLiteral("encoder/mp3_program"), tmp.filePath(QStringLiteral("none/lame")));
        open();
        e->menu2->action()->trigger();
        e->Command20->setValue(true);
        feed(2205);
        e->Command22->setValue(true);
        ASSERT_TRUE(waitForSaved());
        EXPECT_EQ(dialogs->messages(), QStringList({QString::fromUtf8(c.message)}));
        EXPECT_EQ(deskFiles(), QStringList({"lumora-1.wav"}));
        // The panel is ready again, never "保存しました".
        EXPECT_EQ(e->Command25->Caption(), QString());
        EXPECT_EQ(buttons(), std::make_tuple(true, false, false));
        QFile::remove(desk + QStringLiteral("/lumora-1.wav"));
        e->Command26->setValue(true);
        settle();
        Forms::resetForTests();
        listeningPlayState = {};
    }

    // A save that writes nothing: reported, the recording stays paused for another try.
    useStandIn(QStringLiteral("cp \"$last\" \"$last.mp3\""));
    open();
    e->menu2->action()->trigger();
    e->Command20->setValue(true);
    feed(2205);
    QDir(desk).removeRecursively();
    dialogs->shown.clear();
    e->Command22->setValue(true);
    EXPECT_EQ(dialogs->messages(), QStringList({"録音を lumora-1.wav に保存できませんでした。"}));
    EXPECT_EQ(e->Command25->Caption(), QStringLiteral("録音中断中です"));
    EXPECT_EQ(buttons(), std::make_tuple(true, false, true));
    EXPECT_TRUE(e->recorderOpen);
    EXPECT_EQ(e->saveCount, 0);
    QDir().mkpath(desk);
    e->Command22->setValue(true);
    ASSERT_TRUE(waitForSaved());
    EXPECT_EQ(deskFiles(), QStringList({"lumora-1.mp3"}));

    // A device that cannot be opened is told, not shown as recording.
    ASSERT_EQ(mciSendString(QStringLiteral("open new type waveaudio alias xxxx")), 0);  // taken elsewhere
    dialogs->shown.clear();
    e->Command20->setValue(true);
    EXPECT_EQ(dialogs->messages(), QStringList({"録音を始められませんでした。"}));
    EXPECT_EQ(e->Command25->Caption(), QStringLiteral("保存しました #1"));
    EXPECT_EQ(buttons(), std::make_tuple(true, false, false));
    EXPECT_FALSE(e->recorderOpen);
}

}  // namespace
