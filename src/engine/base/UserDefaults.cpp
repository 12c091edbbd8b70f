/*
 * Holds typed settings in a map and mirrors them to an XML file. Loading replaces the whole map,
 * and each change through a setter or a successful removal rewrites the whole file. The typed
 * getters all go through one lookup and fall back to the caller's default when the key is absent
 * or holds another type. The shared instance compares the path it loaded from with the current one
 * and reloads when they differ.
 */
#include "engine/base/UserDefaults.h"

#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kTag = "UserDefaults";
}  // namespace

UserDefaults& UserDefaults::shared() {
    static UserDefaults instance;
    // The writable directory may be set by the host after first use: follow it.
    if (instance.loadedFrom_ != filePath()) instance.reload();
    return instance;
}

UserDefaults::UserDefaults() { reload(); }

std::string UserDefaults::filePath() { return FileUtils::writablePath() + kFileName; }

void UserDefaults::reload() {
    // Cleared first, so a missing or malformed file leaves an empty store and not the values of
    // the previous directory.
    values_.clear();
    // Recorded before the read can fail; otherwise shared() would try to load a missing file again
    // on every call.
    loadedFrom_ = filePath();
    auto text = FileUtils::readFile(loadedFrom_);
    if (!text) return;
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) {
        ENGINE_LOGW(kTag, "%s is not readable; starting with defaults", loadedFrom_.c_str());
        return;
    }
    // Without the root element this loop simply runs zero times. If a key occurs twice, the later
    // entry wins.
    for (auto e : doc.child("userDefaults").children("entry")) {
        std::string key = e.attribute("key").as_string();
        std::string type = e.attribute("type").as_string();
        const char* v = e.attribute("value").as_string();
        if (key.empty()) continue;
        // Text with a missing or unknown type is kept as a string, so the entry is not lost on the
        // next flush.
        if (type == "bool") values_[key] = e.attribute("value").as_bool();
        else if (type == "int") values_[key] = e.attribute("value").as_int();
        else if (type == "float") values_[key] = e.attribute("value").as_float();
        else values_[key] = std::string(v);
    }
}

bool UserDefaults::flush() const {
    pugi::xml_document doc;
    auto root = doc.append_child("userDefaults");
    // The map is sorted by key, so equal contents give the same entry order whatever the order of
    // the set calls.
    for (const auto& [key, value] : values_) {
        auto e = root.append_child("entry");
        e.append_attribute("key") = key.c_str();
        // Writes the type name that reload() matches on; the two lists must stay in step. An int 5
        // becomes type "int" and value "5", and comes back as an int.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    e.append_attribute("type") = "bool";
                    e.append_attribute("value") = v;
                } else if constexpr (std::is_same_v<T, int>) {
                    e.append_attribute("type") = "int";
                    e.append_attribute("value") = v;
                } else if constexpr (std::is_same_v<T, float>) {
                    e.append_attribute("type") = "float";
                    e.append_attribute("value") = v;
                } else {
                    e.append_attribute("type") = "string";
                    e.append_attribute("value") = v.c_str();
                }
            },
            value);
    }
    std::ostringstream out;
    doc.save(out, "\t");
    // The directory may not exist yet on a first run. Its result is not checked here, since the
    // write below reports failure itself.
    FileUtils::createDirectories(FileUtils::writablePath());
    std::string error;
    if (!FileUtils::writeFileAtomically(filePath(), out.str(), &error)) {
        ENGINE_LOGW(kTag, "%s", error.c_str());
        return false;
    }
    return true;
}

const UserDefaults::Value* UserDefaults::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void UserDefaults::set(const std::string& key, Value v) {
    // The value changes in memory first, so it stays readable in this process even when the write
    // fails; flush() logs that failure.
    values_[key] = std::move(v);
    flush();
}

bool UserDefaults::getBool(const std::string& key, bool d) const {
    const Value* v = find(key);
    // The stored type must match exactly, with no conversion: after setInt("x", 3), getFloat("x",
    // 1.5f) returns 1.5. The other getters follow the same rule.
    return v && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : d;
}
int UserDefaults::getInt(const std::string& key, int d) const {
    const Value* v = find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : d;
}
float UserDefaults::getFloat(const std::string& key, float d) const {
    const Value* v = find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : d;
}
std::string UserDefaults::getString(const std::string& key, const std::string& d) const {
    const Value* v = find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : d;
}

void UserDefaults::setBool(const std::string& key, bool value) { set(key, value); }
void UserDefaults::setInt(const std::string& key, int value) { set(key, value); }
void UserDefaults::setFloat(const std::string& key, float value) { set(key, value); }
void UserDefaults::setString(const std::string& key, const std::string& value) { set(key, value); }
bool UserDefaults::hasKey(const std::string& key) const { return find(key) != nullptr; }
void UserDefaults::remove(const std::string& key) {
    // Removing an unknown key does not touch the disk.
    if (values_.erase(key)) flush();
}

}  // namespace engine
