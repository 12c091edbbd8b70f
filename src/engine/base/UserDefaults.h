#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// The user-default store: typed values by key, persisted in "UserDefault.xml" in the
// writable directory after every change (atomically) and read back on the next start.
class UserDefaults {
public:
    static UserDefaults& shared();

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void remove(const std::string& key);

    // Path of the backing file in the current writable directory.
    static std::string filePath();
    // Forgets the values in memory and reads the file again (a new process start).
    void reload();
    // Writes the file now; false when it could not be written (the old file stays).
    bool flush() const;

private:
    UserDefaults();
    using Value = std::variant<bool, int, float, std::string>;
    void set(const std::string& key, Value v);
    const Value* find(const std::string& key) const;

    std::map<std::string, Value> values_;
    std::string loadedFrom_;
};

}  // namespace engine
