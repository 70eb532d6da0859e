#include "lms/CardIDHelper.h"

namespace kampus {

void CardIDHelper::Onclick() {
    // Copies: a listener may rebuild the list and destroy this card while the events run.
    const std::int32_t first = id, second = id2;
    const std::string data = data1;
    Onlicked.Invoke(first);
    Onlicked2.Invoke(first, second);
    OnClicked3.Invoke(data);
}

}  // namespace kampus
