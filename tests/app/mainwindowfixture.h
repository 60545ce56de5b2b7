#pragma once
// A main window over a temporary settings folder and a music folder.
#include "app/renamer.h"
#include "config/appfolder.h"
#include "testutil.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = withBackslash(tmp.path()) + QStringLiteral("settings");
        music = withBackslash(tmp.path()) + QStringLiteral("music");
        setAppFolder(settings);
        QDir().mkpath(music);
    }

    QString ini() const { return withBackslash(settings) + QStringLiteral("mp3quillbeck.ini"); }

    // Start-up as the program does it: create, restore, show on folder.
    std::unique_ptr<TQuillbeck> open(const QString& folder, const Options& options = Options())
    {
        auto w = std::make_unique<TQuillbeck>(options);
        w->restoreForm();
        w->setStartArgument(folder);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    QTemporaryDir tmp;
    QString settings;
    QString music;
};
