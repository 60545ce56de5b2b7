// One running copy per settings folder: a second start hands its argument
// over and ends; the running copy reacts only when the option says so.
#include "app/startup.h"
#include "filelist/ui/filelistview.h"
#include "mainwindowfixture.h"
#include "platform/singleinstance.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <atomic>
#include <thread>

namespace {

class SingleInstanceTest : public MainWindowFixture {
protected:
    // Starts the program as a second copy and waits for it to end.
    int secondStart(const QString& argument)
    {
        QProcess p;
        p.start(QStringLiteral(QUILLBECK_GUI_PATH), {QStringLiteral("--settings-dir"), settings, argument});
        if (!p.waitForStarted(10000))
            return -2;
        // The answer arrives while this process's event loop runs.
        QSignalSpy finished(&p, &QProcess::finished);
        if (!finished.wait(30000)) {
            p.kill();
            p.waitForFinished();
            return -1;
        }
        return p.exitCode();
    }
};

} // namespace

TEST_F(SingleInstanceTest, SecondStartHandsItsFolderOverAndTheOptionDecidesTheReaction)
{
    QDir().mkpath(music + QStringLiteral("/Album"));
    for (bool programOnce : {true, false}) {
        platform::SingleInstance first(settings);
        ASSERT_EQ(first.start(QString()), platform::SingleInstance::Outcome::First);
        auto w = open(music);
        Options o;
        o.programOnce = programOnce;
        connectHandOver(first, *w, o);
        QSignalSpy handed(&first, &platform::SingleInstance::handedOver);

        // The second start always ends; only with the option on does the
        // running copy show the folder.
        EXPECT_EQ(secondStart(music + QStringLiteral("/Album")), 0);
        ASSERT_EQ(handed.count(), 1);
        EXPECT_EQ(handed.at(0).at(0).toString(), music + QStringLiteral("/Album"));
        EXPECT_EQ(handed.at(0).at(1).toUInt(), 0u);
        EXPECT_EQ(w->currentFolder(), programOnce ? music + QStringLiteral("/Album") : music) << programOnce;
    }
}

TEST_F(SingleInstanceTest, OtherSettingsFoldersRunTheirOwnCopy)
{
    platform::SingleInstance first(settings);
    ASSERT_EQ(first.start(QString()), platform::SingleInstance::Outcome::First);
    platform::SingleInstance other(settings + QStringLiteral("-other"));
    EXPECT_EQ(other.start(QString()), platform::SingleInstance::Outcome::First);
    EXPECT_NE(first.serverName(), other.serverName());
    EXPECT_TRUE(first.serverName().contains(QStringLiteral("mp3quillbeck")));
}

TEST_F(SingleInstanceTest, HandOverMessageCarriesCountAndBytes)
{
    // A stand-in for the running copy, answering as it does.
    const QString name = withBackslash(tmp.path()) + QStringLiteral("stand-in");
    QLocalServer server;
    ASSERT_TRUE(server.listen(name));
    QByteArray received;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, [&, s] {
            received += s->readAll();
            if (received.size() >= 12) {
                s->write(QByteArray("\x01\x00\x00\x00", 4));
                s->flush();
            }
        });
    });
    std::atomic<int> answer{-2};
    std::thread sender([&] { answer = platform::SingleInstance::send(name, QStringLiteral("Ä b"), 10000, nullptr); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer != -2; }, 15000));
    sender.join();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(received, QByteArray("\x00\x00\x00\x00\x04\x00\x00\x00", 8) + QStringLiteral("Ä b").toUtf8());

    // Nobody listening: the send fails at once with the system's reason.
    QString error;
    EXPECT_EQ(platform::SingleInstance::send(name + QStringLiteral("-none"), QString(), 500, &error), -1);
    EXPECT_FALSE(error.isEmpty());
}
