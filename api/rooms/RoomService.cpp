/*
 * Runs the life of a class room, from its creation by a lecturer to the end of its server. create
 * writes a session row and a room row and launches a server, which then calls registerServer with
 * the shared secret to publish its address and to keep the room alive. Students reach the room
 * through find, and the server reports who comes and goes through attendance. Most calls first
 * sweep out rooms that never started, fell silent or stood empty, all under mutex_. Ending a room
 * deletes its row, while the session and its attendance stay for the lecturer's history.
 */
#include "api/rooms/RoomService.h"

#include <sodium.h>

#include <cctype>

#include "api/auth/LoginRateLimiter.h"
#include "api/auth/Sodium.h"
#include "api/directory/ServerDirectory.h"
#include "api/learning/LearningRecords.h"
#include "api/rooms/RoomLauncher.h"
#include "platform/log/Log.h"

namespace kampus::api {

using protocol::kFailed;
using protocol::kSuccess;

namespace {

constexpr std::chrono::seconds kSilenceLimit{protocol::kServerHeartbeatTimeoutSeconds};
constexpr std::size_t kMaxNameLength = 200;
// How many codes create tries before it gives up when each one is already in use.
constexpr int kCodeDraws = 8;

// Codes are shown in capitals; typed ones may come in any case and with blanks around.
std::string normalisedCode(std::string_view typed) {
    // Blanks inside the text are dropped as well, so "ab 1c" becomes "AB1C". The cast matters
    // because toupper is undefined for negative char values.
    std::string code;
    for (char c : typed) {
        if (c != ' ' && c != '\t') code += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

// sodium_memcmp needs two buffers of the same length, hence the size test first. Its running time
// does not depend on where the texts differ.
bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// NULL marks something still open: a session that has not ended or an attendee who has not left.
std::optional<std::int64_t> optionalTime(const SqlRow& row, std::size_t column) {
    if (row.isNull(column)) return std::nullopt;
    return row.integer(column);
}

std::string waitMessage(std::chrono::seconds wait) {
    return "Too many wrong class room codes or passwords. Try again in " + std::to_string(wait.count()) +
           (wait.count() == 1 ? " second" : " seconds");
}

protocol::ClassRoomInfo noRoom(std::string message) {
    protocol::ClassRoomInfo info;
    info.result = kFailed;
    info.message = std::move(message);
    return info;
}

// The lock-out's account for guesses at one room.
std::string guessKey(std::string_view code) { return "room:" + normalisedCode(code); }

}  // namespace

// Serves for passwords as well as codes, and does not check that a code is unused; create does
// that. Typed codes are compared in capitals without blanks, so the alphabet must hold neither
// lower-case letters nor blanks, or a drawn code could not be matched.
std::string drawRoomCode() {
    ensureSodium();
    std::string code;
    for (std::size_t i = 0; i < kRoomCodeLength; ++i) {
        // randombytes_uniform picks evenly for any alphabet size, which a plain modulo would not.
        code += kRoomCodeAlphabet[randombytes_uniform(std::uint32_t(kRoomCodeAlphabet.size()))];
    }
    return code;
}

// A snapshot of one class_rooms row with its creator's name; later updates do not reach it. An
// empty port means the server has not registered yet.
struct RoomService::Room {
    std::int64_t id = 0, creatorId = 0, sessionId = 0;
    std::string creatorName, code, password, ip, port;
    std::int64_t createdAt = 0, lastHeardAt = 0, lastOccupiedAt = 0;
};

// An empty serverSecret turns off registerServer and attendance, which then refuse every call.
RoomService::RoomService(Store& store, const Clock& clock, LoginRateLimiter& limiter, RoomLauncher& launcher,
                         std::string serverSecret, RoomTimes times)
    : store_(store), clock_(clock), limiter_(limiter), launcher_(launcher), secret_(std::move(serverSecret)),
      times_(times) {}

// `where` is pasted into the SQL, so pass only a column name written in the code; the value itself
// is bound.
std::optional<RoomService::Room> RoomService::roomWhere(const char* where, const SqlValue& value) {
    const auto row = store_.runOne(
        "SELECT r.id, r.creator_id, r.session_id, u.username, r.meet_code, r.meet_password, r.ip, r.port,"
        " r.created_at, r.last_heard_at, r.last_occupied_at FROM class_rooms r JOIN users u ON u.id = r.creator_id"
        " WHERE r." + std::string(where) + " = ?",
        {value});
    if (!row) return std::nullopt;
    // Filled by position: the SELECT list and the fields of Room must keep the same order.
    return Room{row->integer(0), row->integer(1), row->integer(2), row->text(3), row->text(4),
                row->text(5),    row->text(6),    row->text(7),    row->integer(8), row->integer(9),
                row->integer(10)};
}

// True only for the call that really deleted the row, so that end acts once per room. The session
// and everyone still inside are closed in the same transaction with the same time, which leaves no
// open attendance behind a finished room.
bool RoomService::forget(const Room& room) {
    bool mine = false;
    const std::int64_t now = clock_.unixSeconds();
    store_.transaction([&](Sql& tx) {
        mine = !tx.run("DELETE FROM class_rooms WHERE id = ? RETURNING id", {room.id}).empty();
        if (!mine) return;
        tx.run("UPDATE room_sessions SET ended_at = ? WHERE id = ?", {now, room.sessionId});
        tx.run("UPDATE room_attendance SET left_at = ? WHERE session_id = ? AND left_at IS NULL", {now, room.sessionId});
    });
    return mine;
}

void RoomService::end(const Room& room, const char* why) {
    // The row goes before the server is stopped, so a room already forgotten causes no second
    // stop.
    if (!forget(room)) return;
    Log::Info("class room " + room.code + " ended: " + why);
    launcher_.stop(room.code);
}

// The caller must hold mutex_. Each room is read again in full before it is judged, and the first
// limit that applies decides the logged reason.
void RoomService::sweepLocked() {
    launcher_.reap();
    const std::int64_t now = clock_.unixSeconds();
    const auto rows = store_.run("SELECT creator_id FROM class_rooms");
    for (const auto& row : rows) {
        const auto room = roomWhere("creator_id", row.integer(0));
        if (!room) continue;
        // Limits are inclusive: with a startup time of 60 seconds, a room created at 1000 is ended
        // from 1060 on.
        if (room->port.empty() && now - room->createdAt >= times_.startup.count()) {
            end(*room, "its server did not register in time");
        } else if (!room->port.empty() && now - room->lastHeardAt >= kSilenceLimit.count()) {
            end(*room, "its server fell silent");
        } else if (now - room->lastOccupiedAt >= times_.idle.count()) {
            end(*room, "nobody was inside");
        }
    }
}

// Takes mutex_ itself; methods that already hold it call sweepLocked instead.
void RoomService::sweep() {
    std::lock_guard lock(mutex_);
    sweepLocked();
}

protocol::ServerResponds RoomService::create(const User& lecturer) {
    if (!lecturer.isLecturer()) return {kFailed, "Only lecturers can create a class room"};
    std::lock_guard lock(mutex_);
    // Sweeping first keeps an expired room from blocking its lecturer's new one.
    sweepLocked();
    if (roomWhere("creator_id", lecturer.id)) return {kFailed, "You already have a class room"};
    // The port is only known to be free at this moment, since the server binds it later. It goes
    // to the launcher and not into the row, where registerServer writes the port the server
    // reports.
    const int port = freeRoomServerPort();
    if (port == 0) return {kFailed, "No free port for the class room's server"};

    const std::int64_t now = clock_.unixSeconds();
    const std::string password = drawRoomCode();
    std::optional<Room> room;
    for (int draw = 0; draw < kCodeDraws && !room; ++draw) {
        const std::string code = drawRoomCode();
        try {
            store_.transaction([&](Sql& tx) {
                // The session comes first because the room row stores its id.
                const auto session = tx.runOne(
                    "INSERT INTO room_sessions (creator_id, meet_code, started_at) VALUES (?, ?, ?) RETURNING id",
                    {lecturer.id, code, now});
                tx.run("INSERT INTO class_rooms (creator_id, meet_code, meet_password, session_id, created_at,"
                       " last_heard_at, last_occupied_at) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {lecturer.id, code, password, session->integer(0), now, now, now});
            });
            room = roomWhere("creator_id", lecturer.id);
        } catch (const StoreError& e) {
            // Only a uniqueness conflict is handled here; other store errors go to the caller.
            if (e.kind() != StoreError::Kind::Unique) throw;
            // Either the code was taken (draw again) or the lecturer's room appeared meanwhile.
            if (roomWhere("creator_id", lecturer.id)) return {kFailed, "You already have a class room"};
        }
    }
    if (!room) return {kFailed, "No free class room code, try again"};
    // Success means the process was started, not that the server is up. Until it registers, the
    // room's port stays empty and the startup limit runs.
    if (!launcher_.launch(room->code, port)) {
        // A room that never was leaves no session behind either.
        store_.transaction([&](Sql& tx) {
            tx.run("DELETE FROM class_rooms WHERE id = ?", {room->id});
            tx.run("DELETE FROM room_sessions WHERE id = ?", {room->sessionId});
        });
        return {kFailed, "The class room's server could not be started"};
    }
    return {kSuccess, "Class room created; its server is starting"};
}

protocol::ServerResponds RoomService::remove(const User& lecturer) {
    std::lock_guard lock(mutex_);
    sweepLocked();
    const auto room = roomWhere("creator_id", lecturer.id);
    if (!room) return {kFailed, "You have no class room"};
    end(*room, "deleted by its lecturer");
    return {kSuccess, "Class room deleted"};
}

protocol::ClassRoomInfo RoomService::infoOf(const Room& room) {
    protocol::ClassRoomInfo info;
    info.result = kSuccess;
    // The result is a success even while the server starts, so callers must look at the port
    // before they connect.
    info.message = room.port.empty() ? "The class room's server is starting" : "The class room is ready";
    info.ip = room.ip;
    info.room_creator = room.creatorName;
    info.port = room.port;
    info.room_meet_code = room.code;
    info.room_meet_pw = room.password;
    return info;
}

protocol::ClassRoomInfo RoomService::mine(const User& lecturer) {
    std::lock_guard lock(mutex_);
    sweepLocked();
    const auto room = roomWhere("creator_id", lecturer.id);
    if (!room) return noRoom("You have no class room");
    return infoOf(*room);
}

// Returns the room, or nothing with `refusal` set. Guesses are counted per normalised code and
// address, so different spellings of one code share one count.
std::optional<RoomService::Room> RoomService::checkedRoom(std::string_view code, std::string_view password,
                                                          std::string_view address, std::string& refusal) {
    const std::string key = guessKey(code);
    // Tested before the lookup: during a wait even the right password is refused.
    if (const auto wait = limiter_.waitBefore(key, address); wait.count() > 0) {
        refusal = waitMessage(wait);
        return std::nullopt;
    }
    auto room = roomWhere("meet_code", normalisedCode(code));
    // An unknown code and a wrong password count alike and give the same message, so the answer
    // does not tell which codes exist.
    if (!room || !sameText(room->password, normalisedCode(password))) {
        limiter_.recordFailure(key, address);
        refusal = "Wrong class room code or password";
        return std::nullopt;
    }
    limiter_.recordSuccess(key);
    return room;
}

protocol::ClassRoomInfo RoomService::find(std::string_view code, std::string_view password, std::string_view address) {
    std::lock_guard lock(mutex_);
    sweepLocked();
    std::string refusal;
    const auto room = checkedRoom(code, password, address, refusal);
    if (!room) return noRoom(refusal);
    return infoOf(*room);
}

// Serves as first registration and as heartbeat: each accepted call renews last_heard_at, and a
// server must call again within kSilenceLimit to keep its room.
protocol::ServerResponds RoomService::registerServer(std::string_view code, std::string_view ip,
                                                     std::string_view port, std::string_view players,
                                                     std::string_view secret) {
    if (secret_.empty()) return {kFailed, "Server registration is not enabled"};
    if (!sharedSecretMatches(secret_, secret)) {
        Log::Warn("class room server registration refused: wrong secret");
        return {kFailed, "Wrong server secret"};
    }
    if (!isValidHost(ip)) return {kFailed, "Server address is not valid"};
    if (!isValidPort(port)) return {kFailed, "Server port is not valid"};
    // A missing player count is taken as 0; anything else must parse as a number.
    const auto count = players.empty() ? std::optional<std::int64_t>(0) : parseId(players);
    if (!count) return {kFailed, "Player count is not valid"};

    std::lock_guard lock(mutex_);
    // A server that calls too late has its room ended right here and is told that there is no such
    // class room.
    sweepLocked();
    const auto room = roomWhere("meet_code", normalisedCode(code));
    if (!room) return {kFailed, "No such class room"};
    const std::int64_t now = clock_.unixSeconds();
    const std::int64_t inside = *count;
    // An empty room proves the server alive but does not count as occupied. With 3 players at time
    // 500 both times become 500; with 0 players only last_heard_at does.
    store_.run("UPDATE class_rooms SET ip = ?, port = ?, players = ?, last_heard_at = ?,"
               " last_occupied_at = CASE WHEN ? > 0 THEN ? ELSE last_occupied_at END WHERE id = ?",
               {std::string(ip), std::string(port), inside, now, inside, now, room->id});
    // `room` was read before the update, so an empty port marks the first registration and the
    // line is logged once, not at each heartbeat.
    if (room->port.empty()) Log::Info("class room " + room->code + " ready at " + std::string(ip) + ":" + std::string(port));
    return {kSuccess, "Class room server registered"};
}

protocol::ServerResponds RoomService::attendance(std::string_view code, std::string_view event,
                                                 std::string_view userId, std::string_view name,
                                                 std::string_view secret) {
    if (secret_.empty()) return {kFailed, "Server registration is not enabled"};
    if (!sharedSecretMatches(secret_, secret)) {
        Log::Warn("class room attendance refused: wrong secret");
        return {kFailed, "Wrong server secret"};
    }
    const auto user = parseId(userId);
    if (!user) return {kFailed, "user_id is not valid"};
    // The limit counts bytes, so a name with multi-byte characters reaches it sooner.
    if (name.empty() || name.size() > kMaxNameLength) return {kFailed, "The name is missing or too long"};
    if (event != "join" && event != "leave") return {kFailed, "event must be join or leave"};

    std::lock_guard lock(mutex_);
    const auto room = roomWhere("meet_code", normalisedCode(code));
    if (!room) return {kFailed, "No such class room"};
    if (!store_.runOne("SELECT id FROM users WHERE id = ?", {*user})) return {kFailed, "No such account"};
    const std::int64_t now = clock_.unixSeconds();
    if (event == "join") {
        // The attendance row and the occupied time change together. A second join without a leave
        // adds another open row.
        store_.transaction([&](Sql& tx) {
            tx.run("INSERT INTO room_attendance (session_id, user_id, name, joined_at) VALUES (?, ?, ?, ?)",
                   {room->sessionId, *user, std::string(name), now});
            tx.run("UPDATE class_rooms SET last_occupied_at = ? WHERE id = ?", {now, room->id});
        });
        return {kSuccess, "Join recorded"};
    }
    // Closes only the newest open row of that account: with rows 7 and 9 open, the first leave
    // closes 9 and the next one 7. An empty result means no row was open.
    const auto closed = store_.run(
        "UPDATE room_attendance SET left_at = ? WHERE id = (SELECT MAX(id) FROM room_attendance"
        " WHERE session_id = ? AND user_id = ? AND left_at IS NULL) RETURNING id",
        {now, room->sessionId, *user});
    if (closed.empty()) return {kFailed, "That account is not in the class room"};
    // The idle time is counted from this departure, not from the join.
    store_.run("UPDATE class_rooms SET last_occupied_at = ? WHERE id = ?", {now, room->id});
    return {kSuccess, "Leave recorded"};
}

// An account that came in several times has one row per visit; the id settles the order of joins
// in the same second.
std::vector<AttendanceRow> RoomService::attendanceOf(std::int64_t sessionId) {
    std::vector<AttendanceRow> out;
    for (const auto& row : store_.run("SELECT user_id, name, joined_at, left_at FROM room_attendance"
                                      " WHERE session_id = ? ORDER BY joined_at, id",
                                      {sessionId})) {
        out.push_back({row.integer(0), row.text(1), row.integer(2), optionalTime(row, 3)});
    }
    return out;
}

// Newest first, including a session still running, which has no end time. Each session costs one
// more query for its attendance.
std::vector<RoomSession> RoomService::sessionsOf(std::int64_t lecturerId) {
    std::vector<RoomSession> out;
    for (const auto& row : store_.run("SELECT id, meet_code, started_at, ended_at FROM room_sessions"
                                      " WHERE creator_id = ? ORDER BY started_at DESC, id DESC",
                                      {lecturerId})) {
        out.push_back({row.integer(0), row.text(1), row.integer(2), optionalTime(row, 3), attendanceOf(row.integer(0))});
    }
    return out;
}

// The creator is part of the condition, so another lecturer's session looks the same as one that
// does not exist.
std::optional<RoomSession> RoomService::session(std::int64_t lecturerId, std::int64_t sessionId) {
    const auto row = store_.runOne("SELECT id, meet_code, started_at, ended_at FROM room_sessions"
                                   " WHERE id = ? AND creator_id = ?",
                                   {sessionId, lecturerId});
    if (!row) return std::nullopt;
    return RoomSession{row->integer(0), row->text(1), row->integer(2), optionalTime(*row, 3), attendanceOf(row->integer(0))};
}

}  // namespace kampus::api
