/*
 * Gives each undo test two temporary folders: one holds the files to rename, the other the
 * settings and the undo log. Keeping them apart means that log writes don't show up when two
 * snapshots of the tree are compared. Tests work on the log object directly or run the command
 * line program on the same settings folder.
 */
#pragma once
// A temporary tree to rename in, a log beside it, and a snapshot of the tree
// (every path with its contents) to compare before and after.
#include "config/appfolder.h"
#include "config/options.h"
#include "undo/renameobserver.h"
#include "undo/undolog.h"

#include "../testutil.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace undotest {

// relative path -> contents; folders map to "<dir>".
using Snapshot = QMap<QString, QByteArray>;

// Hidden and system entries are included so that a stray temporary file left by an operation makes
// the comparison fail. Keys are relative to root, and a file containing just "<dir>" would look
// the same as a folder.
inline Snapshot snapshot(const QString& root)
{
    Snapshot s;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        s.insert(rel, it.fileInfo().isDir() ? QByteArray("<dir>") : testutil::readAll(path));
    }
    return s;
}

// Readable in a failure message: one "path=contents" a line.
inline std::string dump(const Snapshot& s)
{
    std::string out;
    for (auto it = s.begin(); it != s.end(); ++it)
        out += it.key().toStdString() + '=' + it.value().toStdString() + '\n';
    return out;
}

inline std::string dump(const QStringList& l)
{
    return l.join(QLatin1Char('\n')).toStdString();
}

// Notes the calls as text in the order they arrive, so a test can compare the whole sequence at
// once.
struct RecordingObserver : RenameObserver {
    QStringList calls;
    void renamed(const QString& o, const QString& n) override { calls << QStringLiteral("renamed ") + o + QStringLiteral(" -> ") + n; }
    void restored(const QString& f, const QString& t) override { calls << QStringLiteral("restored ") + f + QStringLiteral(" -> ") + t; }
};

class UndoFixture : public ::testing::Test {
protected:
    QTemporaryDir tree;
    QTemporaryDir settings;
    // Its initializer uses settings.path(), so it must stay declared after settings.
    UndoLog log{settings.path() + QStringLiteral("/mp3quillbeck.log")};
    Options options;

    QString p(const QString& rel) const { return tree.path() + QLatin1Char('/') + rel; }
    void file(const QString& rel, const QByteArray& data = "x") const { testutil::writeAll(p(rel), data); }
    void folder(const QString& rel) const { QDir().mkpath(p(rel)); }
    bool exists(const QString& rel) const { return QFileInfo::exists(p(rel)); }
    // mp3quillbeck-cli with this fixture's settings and undo log.
    testutil::CliResult cli(const QStringList& args, const QByteArray& input = {}) const
    {
        return testutil::runCliIn(settings.path(), args, input);
    }
    QStringList logLines() const
    {
        QString text = QString::fromUtf8(testutil::readAll(log.path()));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Text ending in CRLF splits into one empty string too many: "a\r\nb\r\n" gives a, b and
        // "". Only that one is dropped, so further blank lines at the end still show.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    void writeLog(const QStringList& lines) const
    {
        // Writes the file only; a log object that has already read its headers needs
        // loadUndoHeaders afterwards. An empty list still writes one CRLF.
        testutil::writeAll(log.path(), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }
};

} // namespace undotest
