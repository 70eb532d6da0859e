/*
 * TestSimpan asks for confirmation with OKEE as the callback, and OKEE does nothing when OnOke is
 * unset.
 */
#include "quiz/BtnSimpanTest.h"

#include "lms/PostWrite.h"

namespace kampus {

void BtnSimpanTest::TestSimpan() {
    lms::Confirm(engine(), [this] { OKEE(); }, "Simpan Perubahan?",
                 "Perubahan terhadap " + what + " ini akan di simpan");
}

void BtnSimpanTest::OKEE() {
    if (OnOke) OnOke();
}

}  // namespace kampus
