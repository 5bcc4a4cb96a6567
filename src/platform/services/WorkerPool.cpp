#include "platform/services/WorkerPool.hpp"

#include <algorithm>
#include <system_error>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

thread_local bool insidePiece = false;

int helpersForThisMachine() {
    // The cores this process may run on (a container or `taskset` may give
    // it fewer than the machine has), else the machine's.
    unsigned cores = std::thread::hardware_concurrency();
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return cores <= 1 ? 0 : static_cast<int>(std::min(cores, 8u)) - 1;
}

}  // namespace

WorkerPool::WorkerPool(int helpers) {
    // Where no thread can be made (a build without threads, as the
    // browser's), the pool works on the caller's thread alone.
    try {
        for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { serve(); });
    } catch (const std::system_error&) {
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(helpersForThisMachine());
    return pool;
}

void WorkerPool::run(int pieces, const std::function<void(int)>& piece) {
    if (pieces <= 0) return;
    std::unique_lock call(callMutex_, std::defer_lock);
    if (threads_.empty() || pieces == 1 || insidePiece || !call.try_lock()) {
        for (int i = 0; i < pieces; ++i) piece(i);
        return;
    }
    std::unique_lock lock(mutex_);
    piece_ = &piece;
    pieces_ = pieces;
    next_ = 0;
    unfinished_ = pieces;
    ++round_;
    wake_.notify_all();
    work(lock);
    done_.wait(lock, [this] { return unfinished_ == 0; });
    piece_ = nullptr;
}

// Takes pieces until none is left; entered and left with `lock` held.
void WorkerPool::work(std::unique_lock<std::mutex>& lock) {
    while (next_ < pieces_) {
        const int i = next_++;
        const std::function<void(int)>& piece = *piece_;
        lock.unlock();
        insidePiece = true;
        piece(i);
        insidePiece = false;
        lock.lock();
        if (--unfinished_ == 0) done_.notify_all();
    }
}

void WorkerPool::serve() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = 0;
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        work(lock);
    }
}

}  // namespace engine
