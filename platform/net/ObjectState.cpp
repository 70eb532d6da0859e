/*
 * Turns an object's synchronised variables and spawn state into bytes and back. Nothing on the
 * wire names a variable: position in the behaviour and variable lists identifies it, so both sides
 * must hold the same lists in the same order. Both readers decode the input twice, first with
 * apply false and then with apply true, so that a variable that fails to decode is found before
 * any is changed. An empty result from writeFullState means failure, while from writeDirtyVars it
 * means that no entry was written.
 */
#include "platform/net/ObjectState.h"

#include "platform/net/Messages.h"
#include "platform/net/SessionAccess.h"
#include "platform/net/SyncVar.h"

namespace kampus::net {
namespace {

bool serializeByte(auto& s, std::uint8_t& b) { return serializeInt(s, b, std::uint8_t(0), std::uint8_t(255)); }

// One pass over a full state; `apply` false only checks it.
bool readFullPass(NetworkObject& object, std::span<const std::uint8_t> state, bool apply) {
    ReadStream s(state);
    const auto& behaviours = object.behaviours();
    std::uint8_t count = 0;
    // Values follow without names, so a differing number of behaviours would assign every later
    // byte to the wrong place; the state is refused instead.
    if (!serializeByte(s, count) || count != behaviours.size()) return false;
    for (NetworkBehaviour* b : behaviours) {
        const auto& vars = SessionAccess::syncVars(*b);
        std::uint8_t varCount = 0;
        if (!serializeByte(s, varCount) || varCount != vars.size()) return false;
        for (SyncVarBase* v : vars)
            if (!v->read(s, apply)) return false;
        std::vector<std::uint8_t> extra;
        if (!serializeBlob(s, extra, kMaxPayloadBytes)) return false;
        // Reading spawn state changes the behaviour directly, as there is no check-only form, so
        // it waits for the applying pass. The atEnd test refuses a behaviour that read less than
        // was sent.
        if (apply) {
            ReadStream es(extra);
            if (!SessionAccess::readSpawnState(*b, es) || !es.atEnd()) return false;
        }
    }
    return s.atEnd();
}

struct VarEntry {
    std::uint8_t behaviour = 0;
    std::uint8_t var = 0;
};

bool readVarsPass(NetworkObject& object, std::span<const std::uint8_t> values, bool apply) {
    ReadStream s(values);
    const auto& behaviours = object.behaviours();
    // The batch carries no entry count; entries run to the end of the bytes, and an empty batch is
    // valid.
    while (!s.atEnd()) {
        VarEntry e;
        if (!serializeByte(s, e.behaviour) || !serializeByte(s, e.var)) return false;
        // Indices come from the wire and must be checked before use. A bad one ends the batch,
        // because without knowing the variable there is no telling how long its value is.
        if (e.behaviour >= behaviours.size()) return false;
        const auto& vars = SessionAccess::syncVars(*behaviours[e.behaviour]);
        if (e.var >= vars.size() || !vars[e.var]->read(s, apply)) return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> writeFullState(NetworkObject& object) {
    std::vector<std::uint8_t> out;
    WriteStream s(out, kMaxPayloadBytes);
    std::uint8_t count = std::uint8_t(object.behaviours().size());
    bool ok = serializeByte(s, count);
    for (NetworkBehaviour* b : object.behaviours()) {
        const auto& vars = SessionAccess::syncVars(*b);
        std::uint8_t varCount = std::uint8_t(vars.size());
        ok = ok && serializeByte(s, varCount);
        // Dirty flags stay: the full state goes to one joining client, the pending change still has
        // to reach everybody else.
        for (SyncVarBase* v : vars) ok = ok && v->write(s);
        std::vector<std::uint8_t> extra;
        WriteStream es(extra, kMaxPayloadBytes);
        SessionAccess::writeSpawnState(*b, es);
        ok = ok && serializeBlob(s, extra, kMaxPayloadBytes);
    }
    // A valid state holds at least the count byte, so empty cannot be mistaken for one.
    if (!ok) out.clear();
    return out;
}

bool readFullState(NetworkObject& object, std::span<const std::uint8_t> state) {
    return readFullPass(object, state, false) && readFullPass(object, state, true);
}

std::vector<std::uint8_t> writeDirtyVars(NetworkObject& object) {
    std::vector<std::uint8_t> out;
    WriteStream s(out, kMaxPayloadBytes);
    for (NetworkBehaviour* b : object.behaviours()) {
        for (SyncVarBase* v : SessionAccess::syncVars(*b)) {
            if (!v->dirty()) continue;
            // The two index bytes may already be written when the value fails, so the cut goes
            // back to before the entry.
            const std::size_t mark = out.size();
            std::uint8_t bi = SessionAccess::index(*b), vi = v->index();
            // An entry that does not fit waits for the next batch rather than corrupting this one.
            if (!(serializeByte(s, bi) && serializeByte(s, vi) && v->write(s))) {
                out.resize(mark);
                continue;
            }
            // Cleared only once the whole entry is in; a variable that was cut out stays dirty.
            v->clearDirty();
        }
    }
    // Recomputed from the variables, so the object stays marked while any entry still waits.
    SessionAccess::syncDirty(object) = false;
    for (NetworkBehaviour* b : object.behaviours())
        for (SyncVarBase* v : SessionAccess::syncVars(*b))
            if (v->dirty()) SessionAccess::syncDirty(object) = true;
    return out;
}

bool readVars(NetworkObject& object, std::span<const std::uint8_t> values) {
    return readVarsPass(object, values, false) && readVarsPass(object, values, true);
}

}  // namespace kampus::net
