// The engine's page-rendering worker: one thread per engine that rasterises queued pages in the order
// they were asked for, and hands each picture back on the main thread in pollFrame. One worker is
// enough (a user turns one page at a time) and keeps poppler's work serial; it lives with the engine,
// so replacing or destroying a renderer never waits for a thread.
//
// Reached as engine.service<PdfRenderQueue>(); PdfPageRenderer is its only client.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/render/PixelImage.h"

namespace kampus::pdf {

class PdfRenderQueue : public EngineService {
public:
    struct Job {
        std::shared_ptr<const PdfDocument> document;
        int index = 0, width = 0, height = 0;
    };
    // Runs on the main thread with the job's ticket and its picture, or none when the page could not
    // be rendered.
    using Delivery = std::function<void(std::uint64_t ticket, std::optional<render::PixelImage>)>;

    explicit PdfRenderQueue(Engine& engine);
    // Drops what is queued and waits for the page being rasterised, if any.
    ~PdfRenderQueue() override;
    PdfRenderQueue(const PdfRenderQueue&) = delete;
    PdfRenderQueue& operator=(const PdfRenderQueue&) = delete;

    // Queues a page; returns its ticket (tickets never repeat within an engine).
    std::uint64_t submit(Job job, Delivery delivery);
    // Forgets these tickets: a queued page is dropped, a page being drawn is discarded when done.
    void cancel(const std::vector<std::uint64_t>& tickets);

    // Jobs not yet taken up by the worker.
    std::size_t queuedJobs();

    // Set to null when the queue ends, so that a renderer outliving its engine knows.
    std::shared_ptr<PdfRenderQueue* const> liveness() const { return self_; }

    void pollFrame() override;
    // Blocks up to `ms` for a finished page while any is awaited.
    void waitIo(int ms) override;

private:
    struct Finished {
        std::uint64_t ticket;
        std::optional<render::PixelImage> picture;
    };
    void work();

    std::shared_ptr<PdfRenderQueue*> self_;
    std::uint64_t nextTicket_ = 1;
    std::unordered_map<std::uint64_t, Delivery> awaited_;  // main thread only

    std::mutex mutex_;
    std::condition_variable wake_;      // the worker: a job or the end
    std::condition_variable finished_;  // waitIo: a finished page
    std::deque<std::pair<std::uint64_t, Job>> jobs_;
    std::vector<Finished> done_;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once everything above exists
};

}  // namespace kampus::pdf
