#include "config/inifile.h"
#include "testutil.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A first run without a settings file ends with a complete options section
// (never the proxy password), written at program end, and warns of nothing.
TEST(ProgramEnd, FirstRunLeavesTheCompleteOptionsSection)
{
    QTemporaryDir settings, shots, folder;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUILLBECK_GUI_PATH), {QStringLiteral("--settings-dir"), settings.path(),
                                                 QStringLiteral("--screenshots"), shots.path(),
                                                 QStringLiteral("--only"), QStringLiteral("main"), folder.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    // Without a language pack nothing tries to open a file without a name.
    const QByteArray err = p.readAllStandardError();
    EXPECT_FALSE(err.contains("No file name specified")) << err.constData();
    const IniDocument doc = SettingsFile(settings.filePath(QStringLiteral("mp3quillbeck.ini"))).load();
    const QStringList keys = doc.keys(QStringLiteral("options"));
    EXPECT_EQ(keys.size(), 46) << keys.join(QLatin1Char(',')).toStdString(); // FormVersion and 45 keys
    EXPECT_FALSE(keys.contains(QStringLiteral("Edit4_Text")));
    EXPECT_EQ(doc.readString(QStringLiteral("options"), QStringLiteral("showsplash_Checked")), QStringLiteral("True"));
}
