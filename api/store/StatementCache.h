// Prepared statements of one connection, keyed by their SQL text: each query is compiled once per
// connection and reused for every request after that.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace kampus::api {

template <class Handle, class Release>
class StatementCache {
public:
    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache() { clear(); }

    // The handle prepared for `sql`, or a value-initialised Handle when there is none yet.
    Handle find(std::string_view sql) const {
        auto it = map_.find(sql);
        return it == map_.end() ? Handle{} : it->second;
    }

    void add(std::string_view sql, Handle handle) { map_.emplace(std::string(sql), handle); }

    std::size_t size() const { return map_.size(); }

    void clear() {
        for (auto& [sql, handle] : map_) Release{}(handle);
        map_.clear();
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Handle, Hash, std::equal_to<>> map_;
};

}  // namespace kampus::api
