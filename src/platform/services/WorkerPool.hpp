#pragma once
// A few threads kept for work that splits into independent pieces: the
// software rasteriser's bands of rows, a screenshot's bands of compressed
// rows. `run` hands the pieces out, does some itself on the calling thread
// and returns when every piece is done, so the caller sees the work as one
// ordinary call; what each piece does must not depend on which thread takes it.
//
//   WorkerPool& pool = WorkerPool::shared();
//   pool.run(bands, [&](int band) { drawRows(band); });
//
// A call made from inside a piece, or while another thread's call is running,
// does its pieces itself, one after another: never a deadlock, only less speed.
// A piece must not throw.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // `helpers` threads beside the caller's (0: every piece on the caller).
    explicit WorkerPool(int helpers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // One pool for the program, as many threads as the process has cores (at
    // most 8 in all, and none where no thread can be made).
    static WorkerPool& shared();
    // How work that only overlaps the start is given to std::async: on a
    // thread of its own where the shared pool has helpers, else deferred to
    // when it is asked for (the browser build, which makes no threads).
    static std::launch beside() { return shared().lanes() > 1 ? std::launch::async : std::launch::deferred; }

    // Threads that work on one call, the caller's included.
    int lanes() const { return static_cast<int>(threads_.size()) + 1; }

    // Calls `piece(i)` once for every i in [0, pieces), on any of the lanes,
    // and returns when all have returned.
    void run(int pieces, const std::function<void(int)>& piece);

private:
    void serve();
    void work(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> threads_;
    std::mutex callMutex_;  // one call at a time
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int)>* piece_ = nullptr;
    int pieces_ = 0, next_ = 0, unfinished_ = 0;
    std::uint64_t round_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
