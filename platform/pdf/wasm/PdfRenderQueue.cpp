// The page queue without a worker thread (a page that is not cross-origin isolated has none): one
// queued page is drawn per frame, in pollFrame, and handed over at once, in the order asked for.
#include "platform/pdf/PdfRenderQueue.h"

#include <algorithm>

#include "platform/pdf/PageRaster.h"

namespace kampus::pdf {

PdfRenderQueue::PdfRenderQueue(Engine&) : self_(std::make_shared<PdfRenderQueue*>(this)) {}

PdfRenderQueue::~PdfRenderQueue() { *self_ = nullptr; }

std::uint64_t PdfRenderQueue::submit(Job job, Delivery delivery) {
    const std::uint64_t ticket = nextTicket_++;
    awaited_.emplace(ticket, std::move(delivery));
    jobs_.emplace_back(ticket, std::move(job));
    return ticket;
}

void PdfRenderQueue::cancel(const std::vector<std::uint64_t>& tickets) {
    for (std::uint64_t t : tickets) awaited_.erase(t);
    std::erase_if(jobs_, [&](const auto& job) { return std::find(tickets.begin(), tickets.end(), job.first) != tickets.end(); });
}

std::size_t PdfRenderQueue::queuedJobs() { return jobs_.size(); }

void PdfRenderQueue::work() {}

void PdfRenderQueue::pollFrame() {
    if (jobs_.empty()) return;
    auto [ticket, job] = std::move(jobs_.front());
    jobs_.pop_front();
    std::optional<render::PixelImage> picture;
    if (job.document) picture = rasterisePage(*job.document, job.index, job.width, job.height);
    auto it = awaited_.find(ticket);
    if (it == awaited_.end()) return;
    Delivery delivery = std::move(it->second);
    awaited_.erase(it);
    delivery(ticket, std::move(picture));
}

void PdfRenderQueue::waitIo(int) {}

}  // namespace kampus::pdf
