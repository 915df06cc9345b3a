#pragma once
// The plain preference store: int, float and string values by key, kept in memory and written to the
// file "prefs.dat" in the persistent-data folder on Save. Safe from any thread.
//
// A key holds one value of one type; reading it with another type's getter gives the default. The file is
// read at the first use (and again when the persistent-data folder changes). Save replaces it atomically,
// so a crash during a save leaves the last saved state; a damaged file is set aside as
// "prefs.dat.damaged" (or "prefs.dat.damaged.1", ".2", ... when that name is taken, so an earlier one is
// kept), logged as an error, and the store starts empty. A file that cannot be read at all (too many open
// files, an I/O error, no permission) is not taken for an empty one: it is kept, read again at each later
// use, and Save refuses to replace it until it has read; values set meanwhile go over the file's then.
#include <functional>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.dat";
    static constexpr const char* DAMAGED_FILE_NAME = "prefs.dat.damaged";

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // The key holds the string `produce` makes, made only when the store next needs it (its save, or a
    // read of the key): for a value that changes often and costs to encode, such as a set of boards, so
    // that it is encoded once per save however often it changed. `produce` runs without the store's lock
    // held (it may take locks of its own) and on whichever thread saves or reads; a later set or delete
    // of the key drops it, and so does DeleteAll or Reload.
    static void SetStringSource(const std::string& key, std::function<std::string()> produce);

    // True when the key holds a value of any type.
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every value to the file now. False (and an error log line) when it could not be written or
    // the file could not be read; the file on disk is then the one of the last successful save.
    static bool Save();

    // Drops the values in memory, saved or not, and reads the file again, as a new process would (tests).
    static void Reload();
};

}  // namespace engine
