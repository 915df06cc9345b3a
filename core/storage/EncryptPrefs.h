#pragma once
// Small settings and saved values kept enciphered in the plain preference store: the name becomes a
// fixed-vector cipher text (the same name, the same stored key), the value a random-vector cipher text
// followed by a two-character type mark. Reading damaged or foreign data gives the default and a log
// line; it never ends the game and never touches other entries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zendra {

class EncryptPrefs {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The resource holding the 16-byte key-name vector.
    static constexpr const char* ENCRYPTPREFS_SETTING_FILE = "encryptprefs";

    static constexpr const char* INT_POSTFIX = "!I";
    static constexpr const char* LONG_POSTFIX = "!L";
    static constexpr const char* FLOAT_POSTFIX = "!F";
    static constexpr const char* DOUBLE_POSTFIX = "!D";
    static constexpr const char* BOOL_POSTFIX = "!B";
    static constexpr const char* SHORT_POSTFIX = "!s";
    static constexpr const char* STRING_POSTFIX = "!S";

    // Each replaces any earlier value of any type under the name; saved to storage at Save() or quit.
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetLong(const std::string& key, std::int64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetDouble(const std::string& key, double value);
    static void SetBool(const std::string& key, bool value);
    static void SetShort(const std::string& key, std::int16_t value);
    static void SetString(const std::string& key, const std::string& value);

    // The stored value, or `defaultValue` when there is none, it has another type's mark, or it is
    // damaged (not Base64, not decipherable, shorter than its type).
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static double GetDouble(const std::string& key, double defaultValue = 0);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static std::int16_t GetShort(const std::string& key, std::int16_t defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // The text the plain store holds under the stored key of `key` ("" when none): it changes with every
    // write, so a caller that kept it knows whether the entry is still the one it wrote.
    static std::string StoredText(const std::string& key);

    // True when the plain store has an entry under the stored key, whatever its type mark.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    // Removes every entry of the plain store, the plain entries kept by others included.
    static void DeleteAll();
    // Writes the plain store to storage now; false when it could not.
    static bool Save();

    // Loads the key-name vector from its resource. The class does it on first use; a test that
    // changes the data folder calls it again. Without a 16-byte vector no stored key can be made:
    // reads give their defaults and writes are dropped, each with a log line.
    static void LoadVector();

    // The stored key of `key`, or none without a usable key-name vector.
    static std::optional<std::string> EncryptKey(const std::string& key);

    // The enciphered bytes of the stored text `encrypted` when it ends with `postfix` and the rest
    // is Base64; otherwise none.
    static std::optional<Bytes> GetEncryptedData(std::string_view encrypted, std::string_view postfix);
};

}  // namespace Zendra
