#include "entry/MiniGameCheckAccount.h"

#include "core/AuthManager.h"

namespace kampus {

void MiniGameCheckAccount::Check() {
    const AuthManager* auth = AuthManager::instance.of(engine());
    const bool guest = !auth || auth->isGuest;
    // Anything missing for the account speech falls back to the guest one.
    PlayDialogSimple* speech = guest || !OKDialog ? GuestDialog : OKDialog;
    if (speech) speech->PlayDialog();
}

}  // namespace kampus
