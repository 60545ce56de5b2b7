#include "metadata/tagbatch.h"

#include "metadata/id3v1.h"
#include "platform/rawfile.h"

#include <QThread>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Files per unit of work, and how many units may be read ahead of the one
// in use: enough to keep the readers busy, little enough to bound memory.
constexpr qsizetype kChunk = 64;
constexpr qsizetype kWindow = 32;

void readOne(const QString& path, TagReading& r)
{
    r.error.clear();
    r.hasId3v1 = readTag(path, r.tag, &r.error);
}

class OrderedReader {
public:
    explicit OrderedReader(const QStringList& paths)
        : paths_(paths)
        , chunks_((paths.size() + kChunk - 1) / kChunk)
        , slots_(size_t(kWindow))
        , done_(size_t(kWindow), -1)
    {
        for (auto& s : slots_)
            s.resize(kChunk);
    }

    // A reading thread: takes the next chunk while it is inside the window.
    void work()
    {
        const platform::FolderHandleScope folders;
        for (;;) {
            qsizetype chunk;
            {
                std::unique_lock lock(mutex_);
                readerWake_.wait(lock, [&] { return stop_ || next_ >= chunks_ || next_ < used_ + kWindow; });
                if (stop_ || next_ >= chunks_)
                    return;
                chunk = next_++;
            }
            std::vector<TagReading>& slot = slots_[slotOf(chunk)];
            for (qsizetype i = 0; i < countOf(chunk); ++i)
                readOne(paths_.at(chunk * kChunk + i), slot[size_t(i)]);
            {
                const std::lock_guard lock(mutex_);
                done_[slotOf(chunk)] = chunk;
            }
            userWake_.notify_one();
        }
    }

    // The calling thread: hands on each chunk once it has been read.
    void consume(const std::function<void(qsizetype, const TagReading&)>& use)
    {
        for (qsizetype chunk = 0; chunk < chunks_; ++chunk) {
            const size_t at = slotOf(chunk);
            {
                std::unique_lock lock(mutex_);
                userWake_.wait(lock, [&] { return done_[at] == chunk; });
            }
            for (qsizetype i = 0; i < countOf(chunk); ++i)
                use(chunk * kChunk + i, slots_[at][size_t(i)]);
            {
                const std::lock_guard lock(mutex_);
                used_ = chunk + 1;
            }
            readerWake_.notify_all();
        }
    }

    // Lets the readers go should the caller leave before the last chunk
    // (an exception thrown by the user of the records).
    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        readerWake_.notify_all();
    }

private:
    static size_t slotOf(qsizetype chunk) { return size_t(chunk % kWindow); }
    qsizetype countOf(qsizetype chunk) const { return qMin(kChunk, paths_.size() - chunk * kChunk); }

    const QStringList& paths_;
    const qsizetype chunks_;
    std::vector<std::vector<TagReading>> slots_;
    std::vector<qsizetype> done_; // per slot: the chunk it holds, once read
    std::mutex mutex_;
    std::condition_variable readerWake_;
    std::condition_variable userWake_;
    qsizetype next_ = 0; // the next chunk to read
    qsizetype used_ = 0; // chunks handed on so far
    bool stop_ = false;
};

} // namespace

void readTagsInOrder(const QStringList& paths, const std::function<void(qsizetype, const TagReading&)>& consume,
                     int threads)
{
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    // One reader and the caller take turns rather than work side by side:
    // then reading in place is faster.
    if (threads <= 1 || paths.size() <= kChunk) {
        const platform::FolderHandleScope folders;
        TagReading r;
        for (qsizetype i = 0; i < paths.size(); ++i) {
            readOne(paths.at(i), r);
            consume(i, r);
        }
        return;
    }
    OrderedReader reader(paths);
    std::vector<std::jthread> readers;
    for (int t = 0; t < threads; ++t)
        readers.emplace_back([&reader] { reader.work(); });
    struct StopOnExit {
        OrderedReader& r;
        ~StopOnExit() { r.stop(); }
    } stopOnExit{reader};
    reader.consume(consume);
}
