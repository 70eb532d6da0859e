// The announcement panel of a world scene: fetches the announcements a few seconds after the scene
// starts, refreshes them every 15 s, and opens itself when their texts changed or on a double I.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DomainSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/http/Promise.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "protocol/Informasi.h"

namespace kampus {

// An entry template: makes one hidden entry under the parent and returns its widget.
using InformasiTextTemplate = std::function<ui::Text&(GameObject& parent)>;
using InformasiImageTemplate = std::function<ui::RawImage&(GameObject& parent)>;

class InformasiManager : public Component {
public:
    std::optional<protocol::InformasiListResponse> informasiList;
    InformasiTextTemplate textTemplate;   // the announcement's text
    InformasiTextTemplate dateTemplate;   // its publication date
    InformasiImageTemplate imageTemplate; // its picture: the entry's width is the widest it is drawn
    GameObject* root = nullptr;           // holds the entries
    std::vector<GameObject*> textemp;
    std::vector<GameObject*> datetemp;
    std::vector<GameObject*> imagetemp;
    GameObject* panel = nullptr;
    std::int32_t pressCount = 0;
    float lastPressTime = 0;
    float maxTimeBetweenPresses = 0.5f;

    DomainSetting domainSetting = DomainSetting::fromSettings();
    // The downloaded picture of each record of `informasiList` (a texture key, empty until it
    // arrived): the records come from JSON and cannot carry it. Emptied whenever the list is replaced.
    std::vector<std::string> textures;

    void GetInformasiInit();
    void GetInformasiBerkala();
    Routine GetInforBerkala();
    bool isNew(const protocol::InformasiListResponse& old, const protocol::InformasiListResponse& newinfo) const;
    void ShowData(const protocol::InformasiListResponse& informasiListt);
    // Shows the announcement's picture in `rawImage`; `index` is its record's position in
    // `informasiList`, whose cache it uses, or kNotStored for a record of another list.
    void DownloadImage(const protocol::Informasi& info, std::size_t index, ui::RawImage& rawImage);
    static constexpr std::size_t kNotStored = std::size_t(-1);
    void OpenPanel();
    void Close();

    // The first fetch waits this long after the scene starts; a refresh follows its answer after
    // kRefreshSeconds.
    static constexpr double kStartDelaySeconds = 7;
    static constexpr double kRefreshSeconds = 15;
    // How long a failed refresh waits before it is posted again, after `failures` failures in a row:
    // the next frame, then 1, 2, 4, 8 and at most 15 s, so that a server that is down is not asked
    // every frame.
    static double RetryDelay(int failures);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Routine StartAfterDelay();
    Routine RetryBerkala(double delay);
    Routine ShowWhenInWorld();
    void store(protocol::InformasiListResponse list);
    bool hasAnnouncements() const { return informasiList && !informasiList->data.empty(); }
    void readKeyI();
    void clearEntries();
    void showPicture(ui::RawImage& rawImage, const std::string& key);

    bool onServer_ = false;  // the headless scene server: nothing of this runs there
    int failedRefreshes_ = 0;
    int listVersion_ = 0;  // counts replacements of informasiList: a picture of an older list is not cached
};

}  // namespace kampus
