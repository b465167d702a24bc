// A sound's audio output holds the device only while the sound plays, and plays on silently once
// its device and its sound server have gone.
#include "sound/PcmWave.h"
#include "sound/SoundOutput.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/types.h>

using namespace fw;

namespace {

// CTest sets it where its fixture gives the sound cases an audio output: there, none found is a
// failure; a run by hand without one skips.
bool OutputExpected()
{
    return qEnvironmentVariableIsSet("QUENDAL_EXPECT_AUDIO_OUTPUT");
}

// 0.12 s of silence: short enough for a sink to take at once.
PcmWave ShortWave()
{
    PcmWave wave;
    wave.sampleRate = 8000;
    wave.channels = 1;
    wave.bytesPerSample = 2;
    wave.samples = QByteArray(1920, '\0');
    return wave;
}

TEST(SoundOutputs, APlayIsOverOnlyOnceTheLastSampleHasSounded)
{
    struct Case {
        const char* name;
        QAudio::State state;
        bool sourceAtEnd;
        std::int64_t playedUs;
        bool over;
    };
    const Case cases[] = {
        { "every sample taken and sounded", QAudio::IdleState, true, 50000, true },
        { "taken, the device still sounding the last ones", QAudio::IdleState, true, 40000, false },
        { "not fed in time mid-way", QAudio::IdleState, false, 50000, false },
        { "still taking samples", QAudio::ActiveState, true, 50000, false },
        { "stopped already", QAudio::StoppedState, true, 50000, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayIsOver(c.state, c.sourceAtEnd, c.playedUs, 50000), c.over);
    }
}

// Needs an audio output, as a sound server's null sink gives one.
TEST(SoundOutputs, AShortSoundLetsTheDeviceGoWhenItEndsAndPlaysAgainFromTheStart)
{
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        if (OutputExpected())
            FAIL() << "no audio output";
        GTEST_SKIP() << "no audio output";
    }
    SoundOutput output(ShortWave());
    for (int play = 1; play <= 2; ++play) {
        SCOPED_TRACE(play);
        output.play();
        EXPECT_TRUE(output.holdsDevice());
        // A bound, not a measure: 0.12 s of samples.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !output.holdsDevice(); }, 10000));
    }
}

// Set for the process of its own in which the case below plays: the folder of the sound server
// that it makes go away.
constexpr const char* kGoingServer = "QUENDAL_GOING_SOUND_SERVER";

int Pactl(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("pactl"), arguments);
}

// The process's side: the server's one device goes while the end of a play is waited for, then
// the server itself, and the sound plays once more.
void PlayWhileTheDeviceAndTheServerGo(const QString& serverFolder)
{
    QFile pidFile(serverFolder + QStringLiteral("/runtime/pulse/pid"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t server = pid_t(pidFile.readAll().trimmed().toInt());
    ASSERT_GT(server, 0);
    ASSERT_FALSE(QMediaDevices::defaultAudioOutput().isNull());
    // The sink takes the samples of so short a sound at once, and idles while the device sounds
    // them: the device goes then, which stops the clock of the play before its end.
    SoundOutput output(ShortWave());
    output.play();
    ASSERT_TRUE(output.holdsDevice());
    QTest::qWait(50);
    ASSERT_EQ(Pactl({ QStringLiteral("unload-module"), QStringLiteral("module-null-sink") }), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return QMediaDevices::defaultAudioOutput().isNull(); }, 10000));
    ASSERT_EQ(::kill(server, SIGKILL), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !output.holdsDevice(); }, 10000));

    output.play();
    EXPECT_FALSE(output.holdsDevice());
    // Past what a play that waited for its end would have waited.
    QTest::qWait(300);
    EXPECT_FALSE(output.holdsDevice());
}

// A server of the case's own, stopped when the case ends, however it ends.
class PrivateSoundServer {
public:
    bool start()
    {
        return QProcess::execute(QStringLiteral("bash"),
                   { QStringLiteral(QUENDAL_NULL_SINK_SERVER), QStringLiteral("start"), m_folder.path() })
            == 0;
    }
    ~PrivateSoundServer()
    {
        QProcess::execute(QStringLiteral("bash"),
            { QStringLiteral(QUENDAL_NULL_SINK_SERVER), QStringLiteral("stop"), m_folder.path() });
    }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// The server goes while nothing else of the process may use it, so the case plays in a process of
// its own: the test program, with the case alone.
TEST(SoundOutputs, PlaysSilentlyOnceItsDeviceAndThenItsServerHaveGone)
{
    if (qEnvironmentVariableIsSet(kGoingServer)) {
        PlayWhileTheDeviceAndTheServerGo(qEnvironmentVariable(kGoingServer));
        return;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        if (OutputExpected())
            FAIL() << "no pulseaudio or pactl";
        GTEST_SKIP() << "no pulseaudio or pactl";
    }
    PrivateSoundServer server;
    ASSERT_TRUE(server.start());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kGoingServer), server.folder());
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + server.folder() + QStringLiteral("/runtime/pulse/native"));
    environment.insert(QStringLiteral("PULSE_COOKIE"), server.folder() + QStringLiteral("/home/.config/pulse/cookie"));
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    QProcess player;
    player.setProcessEnvironment(environment);
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name())) });
    // A bound, not a measure.
    ASSERT_TRUE(player.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(player.readAll());
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(player.exitCode(), 0) << output.toStdString();
}

}
