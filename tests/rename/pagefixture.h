#pragma once
// An operation page, shown, against a stand-in for the main window, with a
// temporary folder for the files it works on. Each page's test derives from
// PageFixture<ItsPage> and adds the controls it reads.
#include "../pagehostdouble.h"
#include "../testutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

template <class Page>
class PageFixture : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    PageHostDouble host;
    std::unique_ptr<Page> page;

    void SetUp() override
    {
        testutil::windowSettingsFolder();
        page = std::make_unique<Page>(host);
        page->show();
    }
    template <class T> T* control(const char* name) const { return page->template findChild<T*>(QLatin1String(name)); }
    // A file of one byte in the temporary folder; its path.
    QString file(const QString& name)
    {
        const QString path = tmp.filePath(name);
        testutil::writeAll(path, "x");
        return path;
    }
};
