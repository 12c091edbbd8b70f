#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Ref.h"

// The object posted with every model notification: the notification's name, the board
// that posted it, the cell concerned (-1 when none) and the old and new values.
class VxGenModelUpdateNotification : public engine::Ref {
public:
    using Value = std::optional<int32_t>;

    VxGenModelUpdateNotification(std::string name, engine::Ref* sender, int32_t cellIndex, Value oldValue,
                                 Value newValue)
        : name_(std::move(name)), sender_(sender), cellIndex_(cellIndex), oldValue_(oldValue), newValue_(newValue) {}

    static engine::RefPtr<VxGenModelUpdateNotification> create(std::string name, engine::Ref* sender) {
        return engine::makeRef<VxGenModelUpdateNotification>(std::move(name), sender, -1, std::nullopt, std::nullopt);
    }
    static engine::RefPtr<VxGenModelUpdateNotification> create(std::string name, engine::Ref* sender,
                                                               int32_t cellIndex, Value oldValue, Value newValue) {
        return engine::makeRef<VxGenModelUpdateNotification>(std::move(name), sender, cellIndex, oldValue, newValue);
    }

    virtual const std::string& getName() const { return name_; }
    virtual engine::Ref* getSender() const { return sender_.get(); }
    virtual int32_t getCellIndex() const { return cellIndex_; }
    virtual Value getOldValue() const { return oldValue_; }
    virtual Value getNewValue() const { return newValue_; }

private:
    std::string name_;
    engine::RefPtr<engine::Ref> sender_;  // retained for the notification's life
    int32_t cellIndex_;
    Value oldValue_;
    Value newValue_;
};
