#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "generic/model/VxGenModelHistoryNode.h"
#include "generic/model/VxGenObjectXml.h"

// A recorded change of one cell: its index and the value before and after.
class VxGenModelCellHistoryNode : public VxGenModelHistoryNode {
public:
    using Value = std::optional<int32_t>;

    static engine::RefPtr<VxGenModelCellHistoryNode> create(const std::string& dataType);
    static engine::RefPtr<VxGenModelCellHistoryNode> create(const std::string& dataType, int32_t cellIndex,
                                                            Value from, Value to, VxGenObjectXml* data);
    // A "default" entry (a change of the digit).
    static engine::RefPtr<VxGenModelCellHistoryNode> create(int32_t cellIndex, Value from, Value to,
                                                            VxGenObjectXml* data);

    virtual int32_t getCellIndex() const { return cellIndex_; }
    virtual Value getFromValue() const { return fromValue_; }
    virtual Value getToValue() const { return toValue_; }
    virtual VxGenObjectXml* getData() const { return data_.get(); }
    virtual bool init(const std::string& dataType, int32_t cellIndex, Value from, Value to, VxGenObjectXml* data);

    bool init(const std::string& dataType) override;
    bool initWithCoder(pugi::xml_node element, std::string* error) override;
    void encodeWithCoder(pugi::xml_node element) const override;
    const char* coderClassName() const override { return "CellHistoryNode"; }

    // A history allocates one entry per recorded change and frees them all at once when
    // it empties (the completing move, restart, show solution): freed blocks are kept for
    // the thread's next entries instead of going back to the allocator each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

private:
    VxGenModelCellHistoryNode() = default;

    int32_t cellIndex_ = INT32_MIN;
    Value fromValue_;
    Value toValue_;
    engine::RefPtr<VxGenObjectXml> data_;
};
