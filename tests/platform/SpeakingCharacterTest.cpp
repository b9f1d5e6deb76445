// The character host, the character file and the voice modes.
#include "platform/files/ProgramPaths.h"
#include "platform/speech/AgentHost.h"
#include "platform/speech/CharacterFile.h"
#include "platform/speech/RecordingCharacter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

// Voice choice by text-to-speech mode: each English or Japanese mode must give its two-letter
// voice code.
TEST(SpeakingCharacter, VoiceFollowsModeWithoutRegardToCase)
{
    EXPECT_EQ(voiceForMode(ttsmode::English), u"en");
    EXPECT_EQ(voiceForMode(ttsmode::Japanese), u"ja");
    // The braced mode ID written with mixed-case letters must still give ja, so the match on mode
    // IDs ignores letter case.
    EXPECT_EQ(voiceForMode(QStringLiteral("{a778e060-a936-11D1-b17b-0020afed142e}")), u"ja");
    // An ID that matches no known mode falls back to the English voice rather than failing.
    EXPECT_EQ(voiceForMode(QStringLiteral("{unknown}")), u"en");
}

TEST(SpeakingCharacter, ShippedFileHoldsTheFigure)
{
    CharacterFrames c;
    QString reason;
    // Reads the character file that sits beside the test executable; on failure the reason filled
    // in by readCharacterFile is printed with the assertion.
    ASSERT_TRUE(readCharacterFile(QCoreApplication::applicationDirPath() + QStringLiteral("/PEEDY.acs"), c, reason))
        << reason.toStdString();
    EXPECT_EQ(c.name, u"peedy");
    // A usable figure needs at least two frames, and each of the three named animations must map
    // to a non-empty entry.
    EXPECT_GE(c.frames.size(), 2);
    for (const char* anim : {"Idle", "Speak", "Greet"})
        EXPECT_FALSE(c.animations.value(QString::fromLatin1(anim)).isEmpty()) << anim;
}

TEST(SpeakingCharacter, BrokenFilesAreRefusedWithAReason)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.acs"));
    // A valid file is first generated and written so its bytes can serve as the source of the
    // truncated case below.
    ASSERT_TRUE(writeCharacterFile(good, drawLumoraCharacter(QStringLiteral("peedy"))));
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();

    // Three ways a file can be unreadable: no bytes at all, a short header that is not this
    // format, and the first half of a valid file.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty", QByteArray()},
        {"other format", QByteArrayLiteral("ACS\x01\x02\x03")},
        {"cut short", bytes.left(bytes.size() / 2)},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.content);
        f.close();
        CharacterFrames frames;
        QString reason;
        EXPECT_FALSE(readCharacterFile(path, frames, reason)) << c.name;
        // A refusal must always come with a non-empty reason, so callers can show why the file was
        // rejected.
        EXPECT_FALSE(reason.isEmpty()) << c.name;
    }
}

// SetUp points both program directories at an empty temporary directory, so the host finds only
// files a test writes there; TearDown unloads every character from the shared host before clearing
// the override, so no loaded character leaks into the next test.
class CharacterHost : public ::testing::Test {
protected:
    void SetUp() override { ProgramPaths::overrideForTests(dir.path(), dir.path()); }
    void TearDown() override
    {
        AgentHost::instance().unloadAll();
        ProgramPaths::clearOverride();
    }
    QTemporaryDir dir;
};

TEST_F(CharacterHost, MissingFileGivesTheMessageAndNoCharacter)
{
    const QString message = AgentHost::instance().Load(QStringLiteral("peedy"), QStringLiteral("\\PEEDY.acs"));
    // The message is the shipped path that the backslash-led name resolves to, followed by ": not
    // found".
    EXPECT_EQ(message, ProgramPaths::shipped(QStringLiteral("\\PEEDY.acs")) + QStringLiteral(": not found"));
    EXPECT_EQ(AgentHost::instance().Characters(QStringLiteral("peedy")), nullptr);
}

TEST_F(CharacterHost, DamagedFileIsReportedAndNotLoaded)
{
    // The file exists where the host looks, but its content is plain text rather than a character.
    QFile f(dir.filePath(QStringLiteral("PEEDY.acs")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a character");
    f.close();
    const QString message = AgentHost::instance().Load(QStringLiteral("peedy"), QStringLiteral("\\PEEDY.acs"));
    EXPECT_TRUE(message.endsWith(QStringLiteral("not a character file"))) << message.toStdString();
    EXPECT_EQ(AgentHost::instance().Characters(QStringLiteral("peedy")), nullptr);
}

TEST_F(CharacterHost, LoadedCharacterIsFoundByNameWithAnyCase)
{
    // A generated character is written under the name the host will look for, so Load has a real
    // file to read.
    ASSERT_TRUE(writeCharacterFile(dir.filePath(QStringLiteral("PEEDY.acs")), drawLumoraCharacter(QStringLiteral("peedy"))));
    // Load reports success with an empty message.
    EXPECT_EQ(AgentHost::instance().Load(QStringLiteral("peedy"), QStringLiteral("\\PEEDY.acs")), QString());
    // Loaded as "peedy" but looked up as "Peedy", so the name lookup ignores case, while the
    // character keeps the name it was loaded with.
    AgentCharacter* c = AgentHost::instance().Characters(QStringLiteral("Peedy"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name(), u"peedy");
    c->setTTSModeID(ttsmode::Japanese);
    c->setLanguageID(japaneseLanguageID);
    c->setBalloonFontSize(24);
    c->Show();
    c->MoveTo(100, 50, 0);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->TTSModeID(), ttsmode::Japanese);
    // After setting japaneseLanguageID, the getter reports the numeric ID 1041.
    EXPECT_EQ(c->LanguageID(), 1041);
    EXPECT_EQ(c->balloonFontSize(), 24);
    c->Hide();
}

TEST_F(CharacterHost, ScopedRecordingAgentHandsOutTheDouble)
{
    // While this object lives, Load succeeds even though no file was written to the directory, and
    // the host hands out a recording double instead of a real character.
    ScopedRecordingAgent agent;
    EXPECT_EQ(AgentHost::instance().Load(QStringLiteral("peedy"), QStringLiteral("\\PEEDY.acs")), QString());
    RecordingCharacter* c = agent.character();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(AgentHost::instance().Characters(QStringLiteral("peedy")), c);
    c->setTTSModeID(ttsmode::Japanese);
    c->Speak(QStringLiteral("こんにちは"));
    c->Stop();
    // Exactly one speak call is recorded, and it captures the mode that was set before speaking;
    // Stop is recorded as the last operation.
    ASSERT_EQ(c->speakCalls().size(), 1);
    EXPECT_EQ(c->speakCalls()[0].ttsModeID, ttsmode::Japanese);
    EXPECT_EQ(c->calls.last().op, u"Stop");
}
