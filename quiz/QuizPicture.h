// A picture of a quiz card (a question's or an option's) downloaded from the storage bucket. Until it
// arrives the view shows nothing; a failed download collapses it, and the rest of the card stays.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace kampus::quiz {

class QuizPicture : public Component {
public:
    ui::RawImage* view = nullptr;
    std::string path;  // relative to the bucket base

    // Shows the view and fetches `bucketBase` + `relativePath` into it.
    void Load(const std::string& bucketBase, const std::string& relativePath);

private:
    int load_ = 0;  // only the newest download fills the view
};

}  // namespace kampus::quiz
