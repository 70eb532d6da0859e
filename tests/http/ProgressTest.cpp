/*
 * Downloads multi-megabyte answers and watches the progress callback tied to an owner component.
 * Reports must rise strictly, end at the full size and stop before the answer settles; once the
 * owner is destroyed they cease, while the transfer itself still completes.
 */
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "tests/http/HttpFixture.h"

namespace kampus::test {
namespace {

struct ProgressCase {
    const char* name;
    bool chunked;
};

class DownloadProgress : public HttpTest, public ::testing::WithParamInterface<ProgressCase> {};

// A download reports a growing count before its answer arrives, ending at the whole size; its
// length is known unless the answer is sent in chunks.
TEST_P(DownloadProgress, GrowsToTheWholeSizeBeforeTheAnswer) {
    const std::string body(3 << 20, 'p');
    CannedAnswer answer = CannedAnswer::of(200, body, "application/pdf");
    if (GetParam().chunked) answer = std::move(answer).sentChunked();
    server.answer("/merapin/materi.pdf", answer);
    auto& owner = engine.CreateObject("Viewer").AddComponent<ui::Text>();

    std::vector<TransferProgress> seen;
    bool reportedAfterSettling = false;
    std::shared_ptr<Outcome<std::vector<std::uint8_t>>> out;
    // out is still null while GetBytes and collect run, so the callback tests the pointer before
    // asking whether the call settled.
    out = collect(Http::GetBytes(server.url("/merapin/materi.pdf"), owner, [&](const TransferProgress& p) {
        if (out && out->settled()) reportedAfterSettling = true;
        seen.push_back(p);
    }));
    ASSERT_TRUE(pumpUntil(engine, [&] { return out->settled(); }));
    ASSERT_TRUE(out->value) << out->error->message;
    EXPECT_EQ(out->value->size(), body.size());

    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(reportedAfterSettling);
    // Strictly greater: a repeated count fails as well as a falling one.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].received, seen[i - 1].received);
    EXPECT_EQ(seen.back().received, body.size());
    // A total of 0 means the length is unknown; for the answer with a length it is 3 << 20, or
    // 3145728 bytes.
    EXPECT_EQ(seen.back().total, GetParam().chunked ? 0u : body.size());
}

INSTANTIATE_TEST_SUITE_P(Answers, DownloadProgress,
                         ::testing::Values(ProgressCase{"with_length", false}, ProgressCase{"chunked", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, ProgressStopsWithItsOwnerWhileTheDownloadGoesOn) {
    // Held until a second request comes, so that nothing arrives before the owner is gone.
    server.answer("/merapin/besar.pdf",
                  CannedAnswer::of(200, std::string(2 << 20, 'q'), "application/pdf").heldUntilRequests(2));
    auto& owner = engine.CreateObject("Viewer").AddComponent<ui::Text>();
    int reports = 0;
    auto out = collect(Http::GetBytes(server.url("/merapin/besar.pdf"), owner, [&](const TransferProgress&) { ++reports; }));
    owner.gameObject().Destroy();
    // This frame runs after Destroy and before the second request, while the first answer is still
    // held back.
    engine.Frame(0);
    // This call makes the second request that releases the held answers; it has no progress
    // callback, so reports counts the first call alone.
    auto second = collect(Http::GetBytes(server.url("/merapin/besar.pdf")));
    ASSERT_TRUE(pumpUntil(engine, [&] { return out->settled() && second->settled(); }));
    EXPECT_TRUE(out->value) << "the transfer itself completes";
    EXPECT_EQ(reports, 0) << "nobody is told once the owner is gone";
}

}  // namespace
}  // namespace kampus::test
