/*
 * Builds the fake bucket and the client that reads from it. PngOfSize makes real PNG bytes, which
 * PictureServer keeps as members and serves from handlers that run on the server's thread.
 * PictureClient then points the session service's roots at that server.
 */
#include "tests/quiz/PictureServer.h"

#include <fstream>
#include <iterator>

namespace kampus::test {

// Writes a uniform picture with the renderer's own PNG writer and reads the file back as bytes.
// The result is empty if writing failed.
std::string PngOfSize(const TempDir& dir, int width, int height) {
    render::PixelImage picture;
    picture.width = width;
    picture.height = height;
    // Four bytes a pixel: 300 x 120 takes 144000.
    picture.rgba.assign(std::size_t(width) * std::size_t(height) * 4, 180);
    const std::string file = (dir.path() / ("picture-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string();
    if (!render::writePng(file, picture)) return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The pictures are declared before the server, so they are complete before a handler can read
// them.
PictureServer::PictureServer(const TempDir& dir)
    : wide(PngOfSize(dir, 1200, 90)),
      narrow(PngOfSize(dir, 300, 120)),
      tall(PngOfSize(dir, 400, 600)),
      server(std::map<std::string, FakeRoute>{
          {"wide.png", [this](const FakeForm&) { return FakeReply{200, wide}; }},
          {"narrow.png", [this](const FakeForm&) { return FakeReply{200, narrow}; }},
          {"tall.png", [this](const FakeForm&) { return FakeReply{200, tall}; }},
          {"text.png", [](const FakeForm&) { return FakeReply{200, "this is no picture"}; }},
          {"broken.png", [](const FakeForm&) { return FakeReply{500, "down"}; }},
          {"slow.png",
           [this](const FakeForm&) {
               // Blocks this answer until letSlowGo. The shared future stays ready afterwards, so
               // later requests pass straight through.
               slowReleased.wait();
               return FakeReply{200, wide};
           }},
          {"flaky.png",
           [this](const FakeForm&) { return flakyWorks ? FakeReply{200, narrow} : FakeReply{503, "busy"}; }},
      }) {}

// A request still held would keep the server's thread from stopping.
PictureServer::~PictureServer() { letSlowGo(); }

PictureClient::PictureClient() {
    // Made current before the first object is created on it.
    engine.MakeCurrent();
    auth = &engine.CreateObject("AuthManager").AddComponent<AuthManager>();
    const std::string root = bucket.server.root();
    auth->domainSetting = DomainSetting::forRoots({root, root, root});
    engine.Frame(0);
}

}  // namespace kampus::test
