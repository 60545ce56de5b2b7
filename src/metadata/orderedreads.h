#pragma once
// Reading something of many files at once. Opening and reading a file is
// nearly all system time, so worker threads read ahead while the caller's
// thread uses each result, in list order, as it arrives.
#include "platform/rawfile.h"

#include <QStringList>
#include <QThread>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace orderedreads {

// Files per unit of work, and how many units may be read ahead of the one
// in use: enough to keep the readers busy, little enough to bound memory.
inline constexpr qsizetype kChunk = 64;
inline constexpr qsizetype kWindow = 32;

template <typename Result>
class OrderedReader {
public:
    using Read = std::function<void(const QString&, Result&)>;
    using Use = std::function<void(qsizetype, const Result&)>;

    OrderedReader(const QStringList& paths, const Read& read)
        : paths_(paths)
        , read_(read)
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
            std::vector<Result>& slot = slots_[slotOf(chunk)];
            for (qsizetype i = 0; i < countOf(chunk); ++i)
                read_(paths_.at(chunk * kChunk + i), slot[size_t(i)]);
            {
                const std::lock_guard lock(mutex_);
                done_[slotOf(chunk)] = chunk;
            }
            userWake_.notify_one();
        }
    }

    // The calling thread: hands on each chunk once it has been read.
    void consume(const Use& use)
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
    // (an exception thrown by the user of the results).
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
    const Read& read_;
    const qsizetype chunks_;
    std::vector<std::vector<Result>> slots_;
    std::vector<qsizetype> done_; // per slot: the chunk it holds, once read
    std::mutex mutex_;
    std::condition_variable readerWake_;
    std::condition_variable userWake_;
    qsizetype next_ = 0; // the next chunk to read
    qsizetype used_ = 0; // chunks handed on so far
    bool stop_ = false;
};

} // namespace orderedreads

// Calls read(path, result) for every path on reading threads and then
// use(index, result) on the calling thread, in the order of paths. threads
// caps the reading threads; 0 uses one per core. Only reads: the folders of
// the files must not be renamed meanwhile (see platform::FolderHandleScope).
template <typename Result>
void readInOrder(const QStringList& paths, const typename orderedreads::OrderedReader<Result>::Read& read,
                 const typename orderedreads::OrderedReader<Result>::Use& use, int threads = 0)
{
    if (threads <= 0)
        threads = QThread::idealThreadCount();
    // One reader and the caller take turns rather than work side by side:
    // then reading in place is faster.
    if (threads <= 1 || paths.size() <= orderedreads::kChunk) {
        const platform::FolderHandleScope folders;
        Result r;
        for (qsizetype i = 0; i < paths.size(); ++i) {
            read(paths.at(i), r);
            use(i, r);
        }
        return;
    }
    orderedreads::OrderedReader<Result> reader(paths, read);
    std::vector<std::jthread> readers;
    for (int t = 0; t < threads; ++t)
        readers.emplace_back([&reader] { reader.work(); });
    struct StopOnExit {
        orderedreads::OrderedReader<Result>& r;
        ~StopOnExit() { r.stop(); }
    } stopOnExit{reader};
    reader.consume(use);
}
