/*
 * Passes page jobs from the main thread to one worker and brings the pictures back. submit files
 * the delivery in awaited_ and the job in jobs_; the worker puts results into done_, and pollFrame
 * matches them to awaited_ by ticket. mutex_ guards jobs_, done_ and stopping_.
 */
#include "platform/pdf/PdfRenderQueue.h"

#include <algorithm>
#include <chrono>

#include "platform/pdf/PageRaster.h"

namespace kampus::pdf {

PdfRenderQueue::PdfRenderQueue(Engine&)
    : self_(std::make_shared<PdfRenderQueue*>(this)), worker_([this] { work(); }) {}

PdfRenderQueue::~PdfRenderQueue() {
    *self_ = nullptr;
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot test its wait condition, miss the flag and then
        // sleep through the notify.
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

std::uint64_t PdfRenderQueue::submit(Job job, Delivery delivery) {
    const std::uint64_t ticket = nextTicket_++;
    awaited_.emplace(ticket, std::move(delivery));
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(ticket, std::move(job));
    }
    wake_.notify_one();
    return ticket;
}

void PdfRenderQueue::cancel(const std::vector<std::uint64_t>& tickets) {
    if (tickets.empty()) return;
    // This also covers pages already taken up or waiting in done_: pollFrame finds no entry and
    // discards the picture.
    for (std::uint64_t t : tickets) awaited_.erase(t);
    std::lock_guard lock(mutex_);
    std::erase_if(jobs_, [&](const auto& job) {
        return std::find(tickets.begin(), tickets.end(), job.first) != tickets.end();
    });
}

std::size_t PdfRenderQueue::queuedJobs() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
}

void PdfRenderQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        auto [ticket, job] = std::move(jobs_.front());
        jobs_.pop_front();
        // Rasterising runs unlocked, so submit and cancel do not wait for a page.
        lock.unlock();
        std::optional<render::PixelImage> picture;
        if (job.document) picture = rasterisePage(*job.document, job.index, job.width, job.height);
        // The document may be the last reference; let it go off the lock.
        job.document.reset();
        lock.lock();
        done_.push_back({ticket, std::move(picture)});
        finished_.notify_all();
    }
}

void PdfRenderQueue::pollFrame() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that deliveries run without the lock; one that calls submit would
        // otherwise lock mutex_ twice.
        finished.swap(done_);
    }
    for (Finished& f : finished) {
        auto it = awaited_.find(f.ticket);
        if (it == awaited_.end()) continue;  // cancelled while it was drawn
        Delivery delivery = std::move(it->second);
        // Erased before the call, since a delivery may change awaited_ and invalidate `it`.
        awaited_.erase(it);
        delivery(f.ticket, std::move(f.picture));
    }
}

void PdfRenderQueue::waitIo(int ms) {
    if (awaited_.empty()) return;
    std::unique_lock lock(mutex_);
    finished_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !done_.empty(); });
}

}  // namespace kampus::pdf
