#include "lms/InformasiManager.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/GameManager.h"
#include "net/ServerCommandLine.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/RichText.h"

namespace kampus {
namespace {

// Rows of a scrolling list take the height their widget asks for, so a text entry is made as tall
// as its wrapped lines: the width of an average character of the screens' font is about half its
// size, and an over-estimate only leaves space below the text.
float wrappedTextHeight(const ui::Text& text) {
    const float charWidth = text.fontSize * 0.55f;
    const std::size_t perLine = std::max<std::size_t>(1, std::size_t(text.rect.w / charWidth));
    std::size_t lines = 0;
    const std::string shown = ui::shownText(text);
    std::string_view rest = shown;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // Code points, not bytes: continuation bytes of UTF-8 do not count.
        const auto glyphs = std::size_t(std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xc0) != 0x80; }));
        lines += std::max<std::size_t>(1, (glyphs + perLine - 1) / perLine);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return float(lines) * text.fontSize * 1.35f + 6;
}

std::string joinedTexts(const protocol::InformasiListResponse& list) {
    std::string joined;
    for (const auto& info : list.data) joined += info.text;
    return joined;
}

}  // namespace

double InformasiManager::RetryDelay(int failures) {
    if (failures <= 1) return 0;
    return std::min(kRefreshSeconds, std::pow(2.0, failures - 2));
}

void InformasiManager::Awake() { onServer_ = RunsAsSceneServer(engine()); }

void InformasiManager::Start() {
    if (!onServer_) StartRoutine(StartAfterDelay());
}

Routine InformasiManager::StartAfterDelay() {
    co_await Wait(kStartDelaySeconds);
    GetInformasiInit();
}

void InformasiManager::store(protocol::InformasiListResponse list) {
    informasiList = std::move(list);
    textures.assign(informasiList->data.size(), {});
    ++listVersion_;
}

void InformasiManager::GetInformasiInit() {
    Log::Info("geting informasi");
    Api::Post<protocol::InformasiListResponse>(domainSetting.ApiBase + protocol::kGetAllInformasiUrl,
                                               {{"user_id", engine().prefs().GetString("id")}})
        .Then(
            *this,
            [this](const protocol::InformasiListResponse& answer) {
                store(answer);
                StartRoutine(ShowWhenInWorld());
                StartRoutine(GetInforBerkala());
            },
            [this](const HttpError& e) {
                Log::Info("Error Getting informasi " + e.message);
                // The refresh cycle still starts: a later refresh may find the server up again.
                StartRoutine(GetInforBerkala());
            });
}

void InformasiManager::GetInformasiBerkala() {
    Log::Info("geting informasi ber");
    Api::Post<protocol::InformasiListResponse>(domainSetting.ApiBase + protocol::kGetAllInformasiLimitUrl,
                                               {{"user_id", engine().prefs().GetString("id")}})
        .Then(
            *this,
            [this](const protocol::InformasiListResponse& answer) {
                failedRefreshes_ = 0;
                const bool changed = isNew(informasiList.value_or(protocol::InformasiListResponse{}), answer);
                store(answer);
                if (changed) StartRoutine(ShowWhenInWorld());
                StartRoutine(GetInforBerkala());
            },
            [this](const HttpError& e) {
                Log::Info("Error Getting informasi " + e.message);
                StartRoutine(RetryBerkala(RetryDelay(++failedRefreshes_)));
            });
}

Routine InformasiManager::ShowWhenInWorld() {
    // Before the player joined, the window would lie under the connection screen, and closing it
    // could not give back controls that nobody holds yet.
    co_await WaitUntil([this] {
        const GameManager* game = GameManager::_instace.of(engine());
        return !game || game->_currentPlayer;
    });
    if (informasiList) ShowData(*informasiList);
}

Routine InformasiManager::GetInforBerkala() {
    co_await Wait(kRefreshSeconds);
    GetInformasiBerkala();
}

Routine InformasiManager::RetryBerkala(double delay) {
    // Never from inside the failure's own frame: at most one request per frame.
    if (delay <= 0) co_await NextFrame();
    else co_await Wait(delay);
    GetInformasiBerkala();
}

bool InformasiManager::isNew(const protocol::InformasiListResponse& old,
                             const protocol::InformasiListResponse& newinfo) const {
    const std::string before = joinedTexts(old), after = joinedTexts(newinfo);
    Log::Info(before + ":" + after);
    return before != after;
}

void InformasiManager::clearEntries() {
    for (auto* list : {&textemp, &datetemp, &imagetemp}) {
        for (GameObject* entry : *list) entry->Destroy();
        list->clear();
    }
}

void InformasiManager::ShowData(const protocol::InformasiListResponse& informasiListt) {
    GameManager* game = GameManager::_instace.of(engine());
    if ((game && game->_playerDisableControl) || !panel || panel->activeSelf()) return;
    panel->SetActive(true);
    if (game) game->DisableLikeGalery();
    clearEntries();
    if (!root || !textTemplate || !dateTemplate || !imageTemplate) return;

    // Pictures are cached per record of the stored list; another list's pictures are not.
    const bool stored = informasiList && &informasiListt == &*informasiList;
    for (std::size_t i = 0; i < informasiListt.data.size(); ++i) {
        const protocol::Informasi& info = informasiListt.data[i];
        Log::Info(info.text);
        ui::Text& text = textTemplate(*root);
        text.text = info.text;
        text.rect.h = wrappedTextHeight(text);
        text.gameObject().SetActive(true);
        textemp.push_back(&text.gameObject());

        ui::Text& date = dateTemplate(*root);
        date.text = "Tanggal diterbitkan:" + info.datetimeadded;
        date.gameObject().SetActive(true);
        datetemp.push_back(&date.gameObject());

        ui::RawImage& image = imageTemplate(*root);
        DownloadImage(info, stored ? i : kNotStored, image);
        image.gameObject().SetActive(true);
        imagetemp.push_back(&image.gameObject());
    }
}

void InformasiManager::showPicture(ui::RawImage& rawImage, const std::string& key) {
    const render::PixelImage* picture = engine().service<render::TextureCache>().find(key);
    if (!picture) return;
    rawImage.texture = key;
    rawImage.color = ui::Color::rgb(0xffffff);
    // At its own size in pixels, made smaller (in its proportions) only where it would not fit the
    // entry's width.
    const float w = float(picture->width), h = float(picture->height);
    const float fit = rawImage.rect.w > 0 && w > rawImage.rect.w ? rawImage.rect.w / w : 1.f;
    rawImage.rect.w = w * fit;
    rawImage.rect.h = h * fit;
}

void InformasiManager::DownloadImage(const protocol::Informasi& info, std::size_t index, ui::RawImage& rawImage) {
    const bool cached = index != kNotStored && informasiList && index < textures.size();
    if (cached && !textures[index].empty()) return showPicture(rawImage, textures[index]);
    if (info.linkfoto.empty()) {
        // No picture: asking the bucket's root for one would only fetch its index.
        rawImage.rect.w = rawImage.rect.h = 0;
        return;
    }

    const int version = listVersion_;
    const std::string address = domainSetting.BucketBase + info.linkfoto;
    // One key per position in the stored list: a new list's pictures take the old ones' places
    // instead of piling up.
    const std::string key = cached ? "informasi/picture/" + std::to_string(index) : "informasi/" + address;
    Http::GetBytes(address)
        .Then(
            rawImage,
            [this, &rawImage, cached, index, version, key](const std::vector<std::uint8_t>& bytes) {
                if (!engine().service<render::TextureCache>().registerEncoded(key, bytes)) {
                    rawImage.rect.w = rawImage.rect.h = 0;
                    Log::Info("Error downloading image: the answer is no picture");
                    return;
                }
                if (cached && version == listVersion_) textures[index] = key;
                showPicture(rawImage, key);
            },
            [&rawImage](const HttpError& e) {
                rawImage.rect.w = rawImage.rect.h = 0;
                Log::Info("Error downloading image: " + e.message);
            });
}

void InformasiManager::OpenPanel() {
    if (hasAnnouncements()) ShowData(*informasiList);
}

void InformasiManager::Close() {
    if (panel) panel->SetActive(false);
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
}

void InformasiManager::Update() {
    if (!onServer_) readKeyI();
}

void InformasiManager::readKeyI() {
    const Input& input = engine().input();
    // Before the first answer there is nothing to show; an I typed into a text field is text.
    if (!informasiList || input.textFocus() || !input.GetKeyDown(Key::I)) return;
    const float now = float(engine().time().time);
    pressCount = now - lastPressTime <= maxTimeBetweenPresses ? pressCount + 1 : 1;
    lastPressTime = now;
    if (pressCount == 2) {
        OpenPanel();
        pressCount = 0;
    }
}

}  // namespace kampus
