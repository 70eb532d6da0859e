// A store that passes statements to a real one and fails the Nth (counting those inside
// transactions), for tests that a flow leaves the data whole whichever statement fails.
#pragma once

#include <functional>

#include "api/store/Store.h"

namespace kampus::test {

// Passes statements to a real store and fails the Nth one (counting those inside transactions).
class FaultyStore final : public api::Store {
public:
    FaultyStore(api::Store& real, int failAt) : real_(real), failAt_(failAt) {}

    api::SqlRows run(std::string_view sql, const api::SqlParams& params) override {
        countOne();
        return real_.run(sql, params);
    }
    void transaction(const std::function<void(api::Sql&)>& body) override {
        real_.transaction([&](api::Sql& tx) {
            Counted counted{*this, tx};
            body(counted);
        });
    }
    api::SqlDialect dialect() const override { return real_.dialect(); }
    int calls() const { return calls_; }

private:
    struct Counted final : api::Sql {
        Counted(FaultyStore& owner, api::Sql& tx) : owner(owner), tx(tx) {}
        api::SqlRows run(std::string_view sql, const api::SqlParams& params) override {
            owner.countOne();
            return tx.run(sql, params);
        }
        FaultyStore& owner;
        api::Sql& tx;
    };
    void countOne() {
        if (++calls_ == failAt_) throw api::StoreError(api::StoreError::Kind::Unavailable, "injected failure");
    }

    api::Store& real_;
    int failAt_;
    int calls_ = 0;
};

}  // namespace kampus::test
