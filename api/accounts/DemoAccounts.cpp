/*
 * Creates a fixed set of accounts through AccountService and reports each outcome as text on the
 * caller's stream. seedDemoAccounts walks the table from demoAccounts, skips entries whose e-mail
 * is already found, and gives the others either the supplied password or one from randomPassword.
 */
#include "api/accounts/DemoAccounts.h"

#include <sodium.h>

#include "api/auth/Sodium.h"

namespace kampus::api {

const std::vector<DemoAccount>& demoAccounts() {
    static const std::vector<DemoAccount> accounts = {
        {"dosen@demo.kampus.test", "dosen", "Dosen Demo", "198001012005011001", "Dosen"},
        {"murid1@demo.kampus.test", "murid1", "Murid Satu", "2024000001", "Murid"},
        {"murid2@demo.kampus.test", "murid2", "Murid Dua", "2024000002", "Murid"},
    };
    return accounts;
}

std::string randomPassword(std::size_t length) {
    ensureSodium();
    static constexpr std::string_view alphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string out;
    // randombytes_uniform draws an index from 0 to 54 without modulo bias. With 55 characters, 16
    // draws give about 92 bits.
    for (std::size_t i = 0; i < length; ++i) out += alphabet[randombytes_uniform(uint32_t(alphabet.size()))];
    return out;
}

void seedDemoAccounts(AccountService& accounts, const std::optional<std::string>& password, std::ostream& out) {
    out << "demo accounts:\n";
    bool anyExisting = false;
    for (const auto& demo : demoAccounts()) {
        // An existing account is left untouched, its password included, even when `password` is
        // set.
        if (accounts.findByEmail(demo.email)) {
            out << "  " << demo.role << "  " << demo.email << "  (already there)\n";
            anyExisting = true;
            continue;
        }
        // Drawn inside the loop, so each account gets its own random password.
        const std::string chosen = password ? *password : randomPassword();
        auto problem = accounts.createAccount(
            NewAccount{demo.email, chosen, demo.username, demo.nipNis, demo.fullName, demo.role}, NipNis::Required);
        if (problem) {
            out << "  " << demo.role << "  " << demo.email << "  not created: " << *problem << "\n";
        } else if (password) {
            // Names the variable instead of printing its value, which keeps the operator's
            // password out of the output.
            out << "  " << demo.role << "  " << demo.email << "  password: the value of KAMPUS_DEMO_PASSWORD\n";
        } else {
            out << "  " << demo.role << "  " << demo.email << "  password: " << chosen << "\n";
        }
    }
    if (anyExisting) {
        out << "  passwords of existing accounts were shown when they were created;"
               " set a new one with: kampus-api user passwd --email E --password P --data DIR\n";
    }
    out.flush();
}

}  // namespace kampus::api
