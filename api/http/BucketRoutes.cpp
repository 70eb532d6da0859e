/*
 * Serves files of a folder over HTTP with validators, single byte ranges and a cap on the size of
 * one answer. serveFolderFile() resolves the path, takes size, time and tag from one stat call,
 * and then decides in a fixed order: 404, 304, 416, whole file, part. The validator check precedes
 * the range check, so a client whose copy is current gets 304 even if it sent a Range header.
 * Nothing is cached between requests.
 */
#include "api/http/BucketRoutes.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "api/http/ByteRange.h"
#include "api/http/HttpDate.h"

namespace kampus::api {
namespace {

struct FileFacts {
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // Unix seconds
    std::string etag;
};

// A path that stat cannot read becomes nullopt, which the caller answers with 404.
std::optional<FileFacts> factsOf(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    FileFacts facts;
    facts.size = std::uint64_t(st.st_size);
    facts.modified = st.st_mtim.tv_sec;
    char tag[64];
    // Size and nanosecond time: a replaced file gets a new tag even within one second.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx%09lx\"", static_cast<unsigned long long>(st.st_size),
                  static_cast<unsigned long long>(st.st_mtim.tv_sec), static_cast<unsigned long>(st.st_mtim.tv_nsec));
    facts.etag = tag;
    return facts;
}

// If-None-Match: a list of tags or "*", compared weakly (a W/ prefix does not matter).
bool tagMatches(std::string_view header, const std::string& etag) {
    const std::string_view strong = std::string_view(etag);
    std::size_t at = 0;
    while (at < header.size()) {
        // Each pass takes the text up to the next comma, so `"a", W/"b"` yields the items `"a"`
        // and `"b"` once spaces and the weak prefix are gone.
        auto end = header.find(',', at);
        if (end == std::string_view::npos) end = header.size();
        auto item = header.substr(at, end - at);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (item.substr(0, 2) == "W/") item.remove_prefix(2);
        if (item == "*" || item == strong) return true;
        at = end + 1;
    }
    return false;
}

bool notModified(const httplib::Request& req, const FileFacts& facts) {
    // When If-None-Match is present it decides alone, and If-Modified-Since is not looked at; the
    // tag is the finer test, as the date has whole seconds only.
    if (req.has_header("If-None-Match")) return tagMatches(req.get_header_value("If-None-Match"), facts.etag);
    if (req.has_header("If-Modified-Since")) {
        const auto since = parseHttpDate(req.get_header_value("If-Modified-Since"));
        // An unreadable date counts as modified, so the file is sent.
        return since && facts.modified <= *since;
    }
    return false;
}

std::string readPart(const std::filesystem::path& file, ByteRange range) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(range.length(), '\0');
    in.seekg(std::streamoff(range.first));
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // The size came from an earlier stat. If the file has become shorter since, the promised
    // Content-Range and length would be false, so the read fails instead of sending padding.
    if (std::uint64_t(in.gcount()) != range.length()) throw std::runtime_error("bucket file shrank while read");
    return bytes;
}

}  // namespace

httplib::Response serveFolderFile(const PageRequest& r, std::string_view relative, const Bucket& folder,
                                  const FolderServing& serving) {
    httplib::Response res;
    const auto file = folder.resolve(relative);
    const auto facts = file ? factsOf(*file) : std::nullopt;
    if (!facts) {
        res.status = 404;
        res.set_content("Berkas tidak ditemukan.\n", "text/plain; charset=utf-8");
        return res;
    }
    res.set_header("ETag", facts->etag);
    res.set_header("Last-Modified", httpDate(facts->modified));
    res.set_header("Cache-Control", serving.cacheControl);
    res.set_header("Accept-Ranges", "bytes");
    res.set_header("X-Content-Type-Options", "nosniff");
    if (notModified(r.http, *facts)) {
        res.status = 304;
        return res;
    }
    RangeAsk ask;
    // A range of an older version of the file would splice two versions together.
    const bool sameVersion = !r.http.has_header("If-Range") || r.http.get_header_value("If-Range") == facts->etag;
    if (r.http.has_header("Range") && sameVersion) ask = parseRange(r.http.get_header_value("Range"), facts->size);
    if (ask.kind == RangeAsk::Kind::Unsatisfiable) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(facts->size));
        res.set_content("Rentang tidak tersedia.\n", "text/plain; charset=utf-8");
        return res;
    }
    if (ask.kind == RangeAsk::Kind::Whole && facts->size <= kMaxBucketAnswerBytes) {
        res.status = 200;
        // An empty file is answered apart, because size - 1 would wrap around to the largest
        // 64-bit number.
        res.set_content(facts->size ? readPart(*file, {0, facts->size - 1}) : std::string(), serving.contentType(*file));
        return res;
    }
    // Too large to hold whole: the first part goes out as a range, which tells the client the size.
    if (ask.kind == RangeAsk::Kind::Whole) ask = {RangeAsk::Kind::Part, {0, facts->size - 1}};
    ByteRange range = ask.range;
    // Both ends are inclusive, hence the - 1. A 100 MiB file asked for whole goes out as bytes
    // 0-67108863/104857600, and the client asks for the rest from 67108864.
    range.last = std::min(range.last, range.first + kMaxBucketAnswerBytes - 1);
    res.status = 206;
    res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" +
                                        std::to_string(facts->size));
    res.set_content(readPart(*file, range), serving.contentType(*file));
    return res;
}

void addBucketRoutes(Router& router, const Bucket& bucket, std::string_view prefix) {
    // The handler keeps a reference to the bucket, so the bucket must outlive the router.
    router.getUnder(std::string(prefix),
                    [&bucket](const PageRequest& r) { return serveFolderFile(r, r.rest, bucket, FolderServing{}); });
}

}  // namespace kampus::api
