// The tag journal's size bound, with a bound of a few records: room for a
// new batch is made from the oldest ones, the running batch stays whole, and
// a batch that alone would pass the bound stops there with a reason.
#include "testutil.h"

#include "undo/tagjournal.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TagChange boundedChange(int i)
{
    TagChange c;
    c.path = QStringLiteral("/music/%1.mp3").arg(i, 4, 10, QLatin1Char('0'));
    c.oldSize = 5000;
    c.oldTail = QByteArray(128, char('a' + i % 26));
    c.newTail = QByteArray(128, char('A' + i % 26));
    c.inPlace = true;
    return c;
}

QString boundedHeader(int batch)
{
    return QStringLiteral("[18.12.2613:45:0%1/music/]").arg(batch);
}

class TagJournalBound : public ::testing::Test {
protected:
    // Writes a batch of the given changes; "" or the first reason one failed.
    QString batch(TagJournal& journal, int number, QList<int> changes)
    {
        if (journal.beginBatch(boundedHeader(number), 0, 100) != 0)
            return QStringLiteral("no header");
        QString error;
        for (int i : changes)
            if (error.isEmpty())
                error = journal.record(boundedChange(i));
        journal.endBatch();
        return error;
    }
    qint64 size() const { return QFileInfo(path).size(); }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("mp3quillbeck-tags.log"));
};

TEST_F(TagJournalBound, OldBatchesGiveWayAndABatchTooBigAloneStops)
{
    // Sizes of a header and of a record, taken from an unbounded journal.
    qint64 header = 0, record = 0;
    {
        TagJournal probe(dir.filePath(QStringLiteral("probe.log")));
        ASSERT_EQ(batch(probe, 0, {0}), QString());
        const qint64 one = QFileInfo(probe.path()).size(); // header + record
        ASSERT_EQ(batch(probe, 0, {1, 2}), QString());
        record = QFileInfo(probe.path()).size() - 2 * one;
        header = one - record;
        // The sums below count on a record being much larger than a header.
        ASSERT_GT(header, 0);
        ASSERT_GT(record, 2 * header);
    }
    // Two batches of two records fit; a third batch's second record does not.
    const qint64 bound = 3 * header + 5 * record + record / 2;
    TagJournal journal(path);
    journal.setMaxBytes(bound);
    ASSERT_EQ(batch(journal, 1, {1, 2}), QString());
    ASSERT_EQ(batch(journal, 2, {3, 4}), QString());
    ASSERT_EQ(journal.batches().size(), 2);
    ASSERT_EQ(batch(journal, 3, {5, 6}), QString());
    EXPECT_LE(size(), bound);
    QList<TagJournalBatch> kept = journal.batches();
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_NE(kept.first().header, boundedHeader(1)) << "the oldest batch stayed";
    EXPECT_EQ(kept.last().header, boundedHeader(3));
    EXPECT_EQ(kept.last().files, 2);

    // A batch that alone passes the bound keeps what it recorded and says
    // why it stopped.
    const QString error = batch(journal, 4, {7, 8, 9, 10, 11, 12, 13});
    EXPECT_TRUE(error.contains(QStringLiteral("bound"))) << error.toStdString();
    EXPECT_LE(size(), bound);
    kept = journal.batches();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.last().header, boundedHeader(4));
    EXPECT_EQ(kept.last().files, int((bound - header) / record));
}

} // namespace
