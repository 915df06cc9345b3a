/*
 * Stores typed values in the engine's plain PlayerPrefs with both name and value enciphered. A
 * name is enciphered under a fixed vector from a resource, so it gives the same stored name each
 * time; a value gets a fresh vector and is stored as Base64 followed by a postfix for its type.
 * Setters go through Write and getters through Read, and both ask EncryptKey for the stored name
 * first. They share one process-wide state with the vector and two caches, which are dropped when
 * the vector is loaded again or the cipher key string changes.
 */
#include "core/storage/EncryptPrefs.h"

#include <mutex>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/log/DebugEmpty.h"
#include "core/storage/AesEncryptor.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/text/Base64.h"

namespace Zendra {

namespace {

using Bytes = EncryptPrefs::Bytes;
using ByteView = AesEncryptor::ByteView;

struct VectorState {
    // Set once a load was tried, even if it failed: true with an empty `vector` means that the
    // file was missing, and Vector() does not try again.
    bool loaded = false;
    std::optional<Bytes> vector;
    // Each name's stored key, enciphered once under the cipher key it was made with: reads and writes
    // of the same name find it here. Held in memory only.
    std::unordered_map<std::string, std::string> storedKeys;
    // The key string `storedKeys` was filled under. The cipher sends no notice of a change, so
    // EncryptKey compares this at each call.
    std::string storedKeysCipherKey;
    // Per stored key, the stored text last written or read and the value it holds, so that a read of a
    // text known here needs no decipher. Checked against the plain store's text at each read, so a
    // change made past this class (a reload, a delete, another writer) is never missed. Held in memory
    // only, under the stored keys' mutex, and dropped with them.
    struct Known {
        std::string text;
        // Compared along with the text: without it, GetShort after SetInt would take the first two
        // of the four cached bytes as its value.
        std::string postfix;
        Bytes plain;
    };
    std::unordered_map<std::string, Known> known;
    // Guards both maps and storedKeysCipherKey. It is not recursive, so KnownValue, Remember,
    // LoadVector and EncryptKey must not be called while it is held.
    std::mutex storedKeysMutex;
};

VectorState& TheVector() {
    static VectorState s_state;
    return s_state;
}

// Loads on first use. The reference points into the shared state, so a later LoadVector changes
// what it shows.
const std::optional<Bytes>& Vector() {
    if (!TheVector().loaded) EncryptPrefs::LoadVector();
    return TheVector().vector;
}

bool EndsWith(std::string_view text, std::string_view postfix) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the postfix.
    return text.size() >= postfix.size() && text.substr(text.size() - postfix.size()) == postfix;
}

// The bytes a value is enciphered from.
template <class T>
Bytes PlainOf(const T& value) {
    // Text is copied byte for byte, without a terminator or length; a number becomes its
    // little-endian bytes, such as four for an int32.
    if constexpr (std::is_same_v<T, std::string_view>)
        return Bytes(value.begin(), value.end());
    else
        return AesEncryptor::ToBytes(value);
}

// The value of `plain`, as PlainOf made it.
template <class T>
std::optional<T> ValueOf(const Bytes& plain) {
    // Text comes back as std::string although PlainOf takes it as std::string_view, so the two
    // test for different types.
    if constexpr (std::is_same_v<T, std::string>)
        return std::string(plain.begin(), plain.end());
    else
        return AesEncryptor::FromBytes<T>(plain);
}

// The value `text` holds when it is the text last known for `storedKey` with `postfix`.
template <class T>
std::optional<T> KnownValue(const std::string& storedKey, const std::string& text, std::string_view postfix) {
    VectorState& state = TheVector();
    const std::lock_guard lock(state.storedKeysMutex);
    auto found = state.known.find(storedKey);
    if (found == state.known.end() || found->second.text != text || found->second.postfix != postfix)
        return std::nullopt;
    // Copied out while the lock is held, since a Remember on another thread may replace the entry.
    return ValueOf<T>(found->second.plain);
}

// Replaces any earlier entry, so a stored key has at most one known text. The postfix is copied
// because the caller passes only a view.
void Remember(const std::string& storedKey, std::string text, std::string_view postfix, Bytes plain) {
    VectorState& state = TheVector();
    const std::lock_guard lock(state.storedKeysMutex);
    state.known.insert_or_assign(storedKey,
                                 VectorState::Known{std::move(text), std::string(postfix), std::move(plain)});
}

template <class T>
void Write(const std::string& key, const T& value, const char* postfix) {
    // A failure here or in the cipher returns before the store is touched, so an earlier value
    // stays as it was.
    const std::optional<std::string> storedKey = EncryptPrefs::EncryptKey(key);
    if (!storedKey) return;
    Bytes plain = PlainOf(value);
    const AesResult<std::string> text = AesEncryptor::Encrypt(value);
    if (!text) {
        Debug::LogErrorFormat("EncryptPrefs.Set - can't encrypt the value of {0} : {1}", key,
                              ToString(text.error()));
        return;
    }
    // An int32 pads to 16 bytes and gets a 16-byte vector in front; those 32 bytes make 44 Base64
    // characters, and the postfix follows. The vector is new each time, so setting the same value
    // again gives another text.
    std::string stored = text.value() + postfix;
    // The store gets the text first, as the next step moves it into the cache.
    engine::PlayerPrefs::SetString(*storedKey, stored);
    Remember(*storedKey, std::move(stored), postfix, std::move(plain));
}

// Reads the entry of `key` with `decrypt`, the byte form of the type's decipher. Everything short of
// a well-formed entry of this type gives `defaultValue`; damage is logged, a missing entry or another
// type's entry is not.
template <class T, class Decrypt>
T Read(const std::string& key, T defaultValue, const char* postfix, Decrypt decrypt) {
    const std::optional<std::string> storedKey = EncryptPrefs::EncryptKey(key);
    if (!storedKey) return defaultValue;
    const std::string text = engine::PlayerPrefs::GetString(*storedKey, "");
    if (std::optional<T> known = KnownValue<T>(*storedKey, text, postfix)) return std::move(*known);
    const std::optional<Bytes> data = EncryptPrefs::GetEncryptedData(text, postfix);
    if (!data) {
        // No data can mean no entry, another type's entry or broken Base64. This test singles out
        // the last, the only one of the three that is logged.
        if (!text.empty() && EndsWith(text, postfix))
            Debug::LogErrorFormat("EncryptPrefs.Get - the value of {0} is not Base64; read as the default",
                                  key);
        return defaultValue;
    }
    // Fails when the data is too short for a vector, its padding does not check or its plaintext
    // is shorter than the type.
    const auto value = decrypt(ByteView(*data));
    if (!value) {
        Debug::LogErrorFormat("EncryptPrefs.Get - the value of {0} is damaged ({1}); read as the default",
                              key, ToString(value.error()));
        return defaultValue;
    }
    // PlainOf knows text only as std::string_view; a std::string would go to ToBytes, which takes
    // primitives only. Once remembered, the same text is answered by KnownValue at the next read.
    if constexpr (std::is_same_v<T, std::string>)
        Remember(*storedKey, text, postfix, PlainOf(std::string_view(value.value())));
    else
        Remember(*storedKey, text, postfix, PlainOf(value.value()));
    return value.value();
}

}  // namespace

void EncryptPrefs::LoadVector() {
    VectorState& state = TheVector();
    // Set before the load, so a missing file is not looked for again at each access; only another
    // call of LoadVector does that.
    state.loaded = true;
    {
        // Stored names depend on the vector, so those made under the former one must go. The block
        // ends the lock before the resource is read.
        const std::lock_guard lock(state.storedKeysMutex);
        state.storedKeys.clear();
        state.known.clear();
    }
    std::optional<Bytes> bytes = engine::Resources::LoadBytes(ENCRYPTPREFS_SETTING_FILE);
    if (!bytes) {
        Debug::LogError(std::string("failed load setting file : ") + ENCRYPTPREFS_SETTING_FILE);
        // The former vector is not kept: until a later load succeeds, EncryptKey gives none, so
        // values are not written and reads return their defaults.
        state.vector.reset();
        return;
    }
    // A vector of the wrong size is logged but still kept. The cipher then refuses it with
    // InvalidIVLength, so EncryptKey gives none for each name.
    if (bytes->size() != static_cast<std::size_t>(AesEncryptor::IvLength))
        Debug::LogErrorFormat("EncryptPrefs - setting file {0} holds {1} bytes, not {2}",
                              ENCRYPTPREFS_SETTING_FILE, bytes->size(), AesEncryptor::IvLength);
    state.vector = std::move(bytes);
}

// Gives the name an entry has in the plain store. The type plays no part in it, so SetInt and
// SetString with the same key write the same entry, and the later one wins.
std::optional<std::string> EncryptPrefs::EncryptKey(const std::string& key) {
    // Fetched before the lock is taken: on first use this runs LoadVector, which locks the same
    // mutex.
    const std::optional<Bytes>& vector = Vector();
    if (!vector) {
        Debug::LogErrorFormat("EncryptPrefs - no key-name vector; {0} is not read or written", key);
        return std::nullopt;
    }
    VectorState& state = TheVector();
    std::string cipherKey = AesEncryptor::keyString();
    const std::lock_guard lock(state.storedKeysMutex);
    // Another key string can give each name a different stored name, so both caches start afresh.
    // Nothing in the plain store is renamed or enciphered again.
    if (cipherKey != state.storedKeysCipherKey) {
        state.storedKeys.clear();
        state.known.clear();
        state.storedKeysCipherKey = std::move(cipherKey);
    }
    if (auto known = state.storedKeys.find(key); known != state.storedKeys.end()) return known->second;
    AesResult<std::string> storedKey = AesEncryptor::EncryptIV(key, *vector);
    if (!storedKey) {
        Debug::LogErrorFormat("EncryptPrefs - can't encrypt the key {0} : {1}", key,
                              ToString(storedKey.error()));
        return std::nullopt;
    }
    // Only successes are cached; a name that failed is tried and logged again at the next call.
    state.storedKeys.emplace(key, storedKey.value());
    return storedKey.value();
}

// Cuts off the postfix and decodes the rest, giving the vector followed by the ciphertext: 44
// characters before the postfix become 32 bytes.
std::optional<Bytes> EncryptPrefs::GetEncryptedData(std::string_view encrypted, std::string_view postfix) {
    if (encrypted.empty() || !EndsWith(encrypted, postfix)) return std::nullopt;
    return engine::Base64::Decode(encrypted.substr(0, encrypted.size() - postfix.size()));
}

// The argument type decides how many bytes are enciphered, and the postfix must be the one GetInt
// passes. Changing a postfix makes existing entries of that type read as the default.
void EncryptPrefs::SetInt(const std::string& key, std::int32_t value) {
    Write(key, value, INT_POSTFIX);
}
void EncryptPrefs::SetLong(const std::string& key, std::int64_t value) {
    Write(key, value, LONG_POSTFIX);
}
void EncryptPrefs::SetFloat(const std::string& key, float value) {
    Write(key, value, FLOAT_POSTFIX);
}
void EncryptPrefs::SetDouble(const std::string& key, double value) {
    Write(key, value, DOUBLE_POSTFIX);
}
void EncryptPrefs::SetBool(const std::string& key, bool value) {
    Write(key, value, BOOL_POSTFIX);
}
void EncryptPrefs::SetShort(const std::string& key, std::int16_t value) {
    Write(key, value, SHORT_POSTFIX);
}
// Passed as a view because PlainOf takes only that type as text.
void EncryptPrefs::SetString(const std::string& key, const std::string& value) {
    Write(key, std::string_view(value), STRING_POSTFIX);
}

// The lambda picks the byte overload: DecryptInt also has a text overload, so its bare name could
// not be passed to the template.
std::int32_t EncryptPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
    return Read(key, defaultValue, INT_POSTFIX,
                [](ByteView bytes) { return AesEncryptor::DecryptInt(bytes); });
}
std::int64_t EncryptPrefs::GetLong(const std::string& key, std::int64_t defaultValue) {
    return Read(key, defaultValue, LONG_POSTFIX,
                [](ByteView bytes) { return AesEncryptor::DecryptLong(bytes); });
}
float EncryptPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Read(key, defaultValue, FLOAT_POSTFIX,
                [](ByteView bytes) { return AesEncryptor::DecryptFloat(bytes); });
}
double EncryptPrefs::GetDouble(const std::string& key, double defaultValue) {
    return Read(key, defaultValue, DOUBLE_POSTFIX,
                [](ByteView bytes) { return AesEncryptor::DecryptDouble(bytes); });
}
bool EncryptPrefs::GetBool(const std::string& key, bool defaultValue) {
    return Read(key, defaultValue, BOOL_POSTFIX,
                [](ByteView bytes) { return AesEncryptor::DecryptBool(bytes); });
}
std::int16_t EncryptPrefs::GetShort(const std::string& key, std::int16_t defaultValue) {
    return Read(key, defaultValue, SHORT_POSTFIX,
                [](ByteView bytes) { return AesEncryptor::DecryptShort(bytes); });
}
// The default's type makes T std::string, which ValueOf and the end of Read test for.
std::string EncryptPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Read(key, defaultValue, STRING_POSTFIX,
                [](ByteView bytes) { return AesEncryptor::DecryptString(bytes); });
}

// The enciphered text with its postfix, not the value. It is empty both when there is no entry and
// when the name can't be enciphered.
std::string EncryptPrefs::StoredText(const std::string& key) {
    const std::optional<std::string> storedKey = EncryptKey(key);
    return storedKey ? engine::PlayerPrefs::GetString(*storedKey, "") : std::string();
}

// True for an entry of any type, so a getter of another type may still return its default.
bool EncryptPrefs::HasKey(const std::string& key) {
    const std::optional<std::string> storedKey = EncryptKey(key);
    return storedKey && engine::PlayerPrefs::HasKey(*storedKey);
}

// Leaves the cached value in place; a later read compares it with the store's text and finds no
// match.
void EncryptPrefs::DeleteKey(const std::string& key) {
    if (const std::optional<std::string> storedKey = EncryptKey(key))
        engine::PlayerPrefs::DeleteKey(*storedKey);
}

// Needs no stored name, so it works without the vector. Cached names stay valid, as they depend
// only on the vector and the cipher key.
void EncryptPrefs::DeleteAll() {
    engine::PlayerPrefs::DeleteAll();
}

// No setter or delete here calls it, so the caller picks the moment and gets the store's own
// result.
bool EncryptPrefs::Save() {
    return engine::PlayerPrefs::Save();
}

}  // namespace Zendra
