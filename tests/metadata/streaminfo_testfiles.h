#pragma once
// A temporary folder for the stream tests: small files written from bytes,
// copies of fixtures, and sparse large files.
#include "metadata/streaminfo.h"
#include "testutil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class StreamFiles {
public:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString folder() const { return dir_.path(); }

    QString write(const QString& name, const QByteArray& data) const
    {
        testutil::writeAll(path(name), data);
        return path(name);
    }
    QString copy(const QString& fixture, const QString& name) const
    {
        return write(name, testutil::readAll(testutil::dataPath(fixture)));
    }
    // size bytes, zeros (sparse on disk) but for data at offset.
    QString sparse(const QString& name, qint64 size, qint64 offset, const QByteArray& data) const
    {
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly) || !f.resize(size) || !f.seek(offset) || f.write(data) != data.size())
            return {};
        return path(name);
    }

private:
    QTemporaryDir dir_;
};

// The six texts in panel order: mpglabel, langlabel, khzlabel, bitlabel, sizelabel, encoder.
inline void expectPanel(const StreamPanel& p, const QStringList& texts)
{
    ASSERT_EQ(texts.size(), 6);
    const QString actual[] = {p.mpglabel, p.langlabel, p.khzlabel, p.bitlabel, p.sizelabel, p.encoder};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(actual[i].toStdString(), texts.at(i).toStdString()) << "text " << i;
}
