// A save button that asks first: "Simpan Perubahan?" naming what is saved, and only a confirmation
// runs the action the layout bound to it.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"

namespace kampus {

class BtnSimpanTest : public Component {
public:
    std::string what;              // what is saved, as the question names it
    std::function<void()> OnOke;   // the save itself

    void TestSimpan();
    void OKEE();
};

}  // namespace kampus
